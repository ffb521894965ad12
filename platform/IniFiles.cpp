#include "platform/IniFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "platform/SafeSave.h"
#include "platform/SysUtils.h"

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

bool IsComment(const std::string &trimmed)
{
    return !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#');
}

// Line breaks in a key or value would split its line: they are stored as blanks.
std::string OneLine(const std::string &s)
{
    std::string out = s;
    for (char &c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

} // namespace

TIniFile::TIniFile(const std::string &fileName) : fileName_(fileName)
{
    const auto refuse = [&](const std::string &reason) {
        throw EIniFileError("Cannot open ini-file " + fileName + ": " + reason + ".");
    };
    // Looked at before it is opened: opening a named pipe would wait for a writer.
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0) {
        if (errno != ENOENT)
            refuse(std::strerror(errno));
        std::FILE *created = std::fopen(fileName.c_str(), "wb");
        if (!created)
            refuse(std::strerror(errno));
        std::fclose(created);
        return;
    }
    if (S_ISDIR(st.st_mode))
        refuse("it is a directory");
    if (!S_ISREG(st.st_mode))
        refuse("it is not a regular file");
    if (st.st_size > MaxFileSize)
        refuse("it is larger than 64 MiB");
    std::FILE *f = std::fopen(fileName.c_str(), "rb");
    if (!f)
        refuse(std::strerror(errno));
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        if (static_cast<long>(text.size()) > MaxFileSize)
            break;
    }
    const int readError = std::ferror(f) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(f);
    if (readError)
        refuse(std::strerror(readError));
    if (static_cast<long>(text.size()) > MaxFileSize) // it grew while it was read
        refuse("it is larger than 64 MiB");
    if (!parse(text))
        refuse("it holds more than " + std::to_string(MaxLines) + " lines");
}

// Splits at CR LF, LF and CR, keeping each line's end with it; false when there are more
// than MaxLines lines.
bool TIniFile::parse(const std::string &text)
{
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<long>(lines_.size()) >= MaxLines)
            return false;
        const size_t j = text.find_first_of("\r\n", i);
        if (j == std::string::npos) {
            lines_.push_back({text.substr(i), ""});
            break;
        }
        const size_t endLength = text.compare(j, 2, "\r\n") == 0 ? 2 : 1;
        lines_.push_back({text.substr(i, j - i), text.substr(j, endLength)});
        i = j + endLength;
    }
    if (!lines_.empty() && !lines_[0].end.empty())
        lineEnd_ = lines_[0].end;
    return true;
}

TIniFile::Kind TIniFile::classify(size_t i, std::string &name, std::string *value) const
{
    const std::string &raw = lines_[i].text;
    const bool bom = i == 0 && raw.compare(0, 3, kByteOrderMark) == 0;
    const std::string line = Trim(bom ? raw.substr(3) : raw);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        name = Trim(line.substr(1, line.size() - 2));
        return Kind::Section;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || IsComment(line))
        return Kind::Other;
    name = Trim(line.substr(0, eq));
    if (value)
        *value = Trim(line.substr(eq + 1));
    return Kind::Key;
}

size_t TIniFile::find(const std::string &section, const std::string &key) const
{
    size_t found = std::string::npos;
    bool inSection = false;
    std::string name;
    for (size_t i = 0; i < lines_.size(); ++i) {
        switch (classify(i, name)) {
        case Kind::Section:
            inSection = name == section;
            break;
        case Kind::Key:
            if (inSection && name == key)
                found = i;
            break;
        case Kind::Other:
            break;
        }
    }
    return found;
}

std::string TIniFile::ReadString(const std::string &section, const std::string &key,
                                 const std::string &def) const
{
    const size_t i = find(section, key);
    if (i == std::string::npos)
        return def;
    std::string name, value;
    classify(i, name, &value);
    return Utf8Left(value, 254);
}

bool TIniFile::ReadBool(const std::string &section, const std::string &key, bool def) const
{
    const size_t i = find(section, key);
    if (i == std::string::npos)
        return def;
    std::string name, value;
    classify(i, name, &value);
    return std::atol(value.c_str()) != 0;
}

void TIniFile::WriteString(const std::string &section, const std::string &key, const std::string &value)
{
    std::vector<Line> previous;
    if (!updating_)
        previous = lines_;
    const std::string line = OneLine(key) + "=" + Utf8Left(OneLine(value), 254);
    const size_t i = find(section, key);
    if (i != std::string::npos) {
        lines_[i].text = line;
    } else {
        // A new key goes behind the last key or header of the last section of that name;
        // a new section at the end of the file, after a blank line.
        size_t after = std::string::npos;
        bool inSection = false;
        std::string name;
        for (size_t k = 0; k < lines_.size(); ++k) {
            const Kind kind = classify(k, name);
            if (kind == Kind::Section)
                inSection = name == section;
            if (inSection && kind != Kind::Other)
                after = k;
        }
        if (after == std::string::npos) {
            if (!lines_.empty() && lines_.back().end.empty())
                lines_.back().end = lineEnd_;
            if (!lines_.empty() && !Trim(lines_.back().text).empty())
                lines_.push_back({"", lineEnd_});
            lines_.push_back({"[" + OneLine(section) + "]", lineEnd_});
            after = lines_.size() - 1;
        }
        if (lines_[after].end.empty())
            lines_[after].end = lineEnd_;
        lines_.insert(lines_.begin() + long(after + 1), Line{line, lineEnd_});
    }
    save(std::move(previous));
}

void TIniFile::WriteBool(const std::string &section, const std::string &key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const std::string &section, const std::string &key)
{
    std::vector<Line> previous;
    if (!updating_)
        previous = lines_;
    bool removed = false;
    for (size_t i; (i = find(section, key)) != std::string::npos; removed = true)
        lines_.erase(lines_.begin() + long(i));
    if (removed)
        save(std::move(previous));
}

// Writes the whole file; when that fails, the lines go back to what the file holds.
void TIniFile::save(std::vector<Line> previous)
{
    if (updating_) {
        pending_ = true;
        return;
    }
    std::string text;
    for (const Line &l : lines_)
        text += l.text + l.end;
    try {
        if (fileName_.empty())
            throw EStreamError("no file");
        SafeSaveFile(fileName_, text.data(), text.size());
    } catch (const EStreamError &) {
        lines_ = std::move(previous);
        throw EIniFileError("Write Error.");
    }
}

void TIniFile::BeginUpdate()
{
    if (!updating_)
        beforeUpdate_ = lines_;
    updating_ = true;
}

void TIniFile::EndUpdate()
{
    updating_ = false;
    if (pending_) {
        pending_ = false;
        save(std::move(beforeUpdate_));
    }
    beforeUpdate_.clear();
}
