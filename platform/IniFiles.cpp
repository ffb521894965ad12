#include "platform/IniFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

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
    if (!lines_.empty() && !lines_.front().end.empty())
        lineEnd_ = lines_.front().end;
    buildIndex();
    return true;
}

TIniFile::Kind TIniFile::classify(const Line &l, bool first, std::string &name, std::string *value)
{
    const std::string &raw = l.text;
    const bool bom = first && raw.compare(0, 3, kByteOrderMark) == 0;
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

bool TIniFile::holds(LineAt at, Kind kind, const std::string &name) const
{
    std::string held;
    return classify(*at, at == lines_.begin(), held) == kind && held == name;
}

// A key belongs to the section whose header came last before it.
void TIniFile::buildIndex()
{
    index_.clear();
    SectionLines *current = nullptr;
    std::string name;
    for (LineAt at = lines_.begin(); at != lines_.end(); ++at) {
        switch (classify(*at, at == lines_.begin(), name)) {
        case Kind::Section:
            current = &index_[name];
            current->entries.push_back(at);
            break;
        case Kind::Key:
            if (current) {
                current->entries.push_back(at);
                current->keys[name].push_back(at);
            }
            break;
        case Kind::Other:
            break;
        }
    }
}

const TIniFile::LineAt *TIniFile::lastCopy(const std::string &section, const std::string &key) const
{
    const auto s = index_.find(section);
    if (s == index_.end())
        return nullptr;
    const auto k = s->second.keys.find(key);
    return k == s->second.keys.end() || k->second.empty() ? nullptr : &k->second.back();
}

bool TIniFile::read(const std::string &section, const std::string &key, std::string &value) const
{
    const LineAt *at = lastCopy(section, key);
    if (!at)
        return false;
    std::string name;
    classify(**at, *at == lines_.begin(), name, &value);
    return true;
}

std::string TIniFile::ReadString(const std::string &section, const std::string &key,
                                 const std::string &def) const
{
    std::string value;
    return read(section, key, value) ? Utf8Left(value, 254) : def;
}

bool TIniFile::ReadBool(const std::string &section, const std::string &key, bool def) const
{
    std::string value;
    return read(section, key, value) ? std::atol(value.c_str()) != 0 : def;
}

void TIniFile::WriteString(const std::string &section, const std::string &key, const std::string &value)
{
    const std::string line = OneLine(key) + "=" + Utf8Left(OneLine(value), 254);
    if (const LineAt *last = lastCopy(section, key)) {
        const LineAt at = *last;
        changes_.push_back({Change::What::Text, at, {}, at->text});
        at->text = line;
        if (!holds(at, Kind::Key, key)) // a key that does not read back as itself
            buildIndex();
        save();
        return;
    }
    // A new key goes behind the last key or header of the last section of that name;
    // a new section at the end of the file, after a blank line.
    const auto s = index_.find(section);
    LineAt after;
    bool indexed = true;
    if (s == index_.end()) {
        if (!lines_.empty() && lines_.back().end.empty())
            setEnd(std::prev(lines_.end()));
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            add(lines_.end(), "");
        after = add(lines_.end(), "[" + OneLine(section) + "]");
        indexed = holds(after, Kind::Section, section);
        if (indexed)
            index_[section].entries.push_back(after);
    } else {
        after = s->second.entries.back();
    }
    if (after->end.empty())
        setEnd(after);
    const LineAt added = add(std::next(after), line);
    if (indexed && holds(added, Kind::Key, key)) {
        SectionLines &lines = index_[section];
        lines.entries.push_back(added);
        lines.keys[key].push_back(added);
    } else {
        buildIndex();
    }
    save();
}

TIniFile::LineAt TIniFile::add(LineAt before, const std::string &text)
{
    const LineAt at = lines_.insert(before, Line{text, lineEnd_});
    changes_.push_back({Change::What::Added, at, {}, {}});
    return at;
}

void TIniFile::setEnd(LineAt at)
{
    changes_.push_back({Change::What::End, at, {}, at->end});
    at->end = lineEnd_;
}

void TIniFile::WriteBool(const std::string &section, const std::string &key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const std::string &section, const std::string &key)
{
    const auto s = index_.find(section);
    if (s == index_.end())
        return;
    const auto k = s->second.keys.find(key);
    if (k == s->second.keys.end() || k->second.empty())
        return;
    // Every copy at once, in one pass over the section's lines.
    std::unordered_set<const Line *> gone;
    for (const LineAt at : k->second)
        gone.insert(&*at);
    std::vector<LineAt> &entries = s->second.entries;
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](LineAt at) { return gone.count(&*at) != 0; }),
        entries.end());
    for (const LineAt at : k->second) {
        changes_.push_back({Change::What::Removed, at, std::next(at), {}});
        removed_.splice(removed_.end(), lines_, at);
    }
    s->second.keys.erase(k);
    save();
}

// Writes the whole file; when that fails, the lines go back to what the file holds.
void TIniFile::save()
{
    if (updating_) {
        pending_ = true;
        return;
    }
    std::string text;
    size_t size = 0;
    for (const Line &l : lines_)
        size += l.text.size() + l.end.size();
    text.reserve(size);
    for (const Line &l : lines_)
        text.append(l.text).append(l.end);
    try {
        if (fileName_.empty())
            throw EStreamError("no file");
        SafeSaveFile(fileName_, text.data(), text.size());
    } catch (const EStreamError &) {
        undo();
        throw EIniFileError("Write Error.");
    }
    changes_.clear();
    removed_.clear();
}

// Puts every change back, the last first, so that each finds the lines as it left them.
void TIniFile::undo()
{
    for (auto c = changes_.rbegin(); c != changes_.rend(); ++c) {
        switch (c->what) {
        case Change::What::Text:
            c->at->text = c->old;
            break;
        case Change::What::End:
            c->at->end = c->old;
            break;
        case Change::What::Added:
            lines_.erase(c->at);
            break;
        case Change::What::Removed:
            lines_.splice(c->before, removed_, c->at);
            break;
        }
    }
    changes_.clear();
    removed_.clear();
    buildIndex();
}

void TIniFile::BeginUpdate()
{
    updating_ = true;
}

void TIniFile::EndUpdate()
{
    updating_ = false;
    if (pending_) {
        pending_ = false;
        save();
    }
}
