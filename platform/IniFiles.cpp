#include "platform/IniFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "platform/Classes.h"
#include "platform/SafeSave.h"
#include "platform/SysUtils.h"

namespace {

const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The line ends a line may have; Line::end is an index into it.
constexpr std::string_view kLineEnds[] = {"", "\n", "\r", "\r\n"};

bool IsComment(std::string_view trimmed)
{
    return !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#');
}

// As Trim, without a copy.
std::string_view TrimView(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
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

// Why a file is refused, from the error number its read raised.
std::string RefusalReason(int error)
{
    switch (error) {
    case EISDIR:
        return "it is a directory";
    case EINVAL:
        return "it is not a regular file";
    case EFBIG:
        return "it is larger than " + std::to_string(kMaxSettingsFileBytes >> 20) + " MiB";
    default:
        return std::strerror(error);
    }
}

// Reads the whole settings file into bytes; the system's error number when that fails, else 0.
int ReadSettingsBytes(const std::string &fileName, TFileBytes &bytes)
{
    try {
        bytes = ReadFileBytes(fileName, kMaxSettingsFileBytes);
        return 0;
    } catch (const EStreamError &e) {
        return e.OSError != 0 ? e.OSError : EIO;
    }
}

} // namespace

TIniFile::TIniFile(const std::string &fileName) : fileName_(fileName)
{
    const auto refuse = [&](const std::string &reason) {
        throw EIniFileError("Cannot open ini-file " + fileName + ": " + reason + ".");
    };
    int error = ReadSettingsBytes(fileName, bytes_);
    if (error == ENOENT) {
        // A missing file is made, empty, through the safe save, which makes it only where no
        // file is: one that someone else made meanwhile is read as it is, never emptied.
        try {
            SafeSaveFile(fileName, "", 0, TSaveMode::New);
            return;
        } catch (const EStreamError &e) {
            if (e.OSError != EEXIST)
                refuse(std::strerror(e.OSError));
        }
        error = ReadSettingsBytes(fileName, bytes_);
    }
    if (error != 0)
        refuse(RefusalReason(error));
    if (!Parse())
        refuse("it holds more than " + std::to_string(kMaxSettingsFileLines) + " lines");
}

// Splits the bytes at CR LF, LF and CR, keeping each line's end with it; false when there
// are more than kMaxSettingsFileLines lines.
bool TIniFile::Parse()
{
    const char *p = bytes_.Text().data();
    const char *const stop = p + bytes_.Size;
    while (p < stop) {
        if (lines_.size() >= size_t(kMaxSettingsFileLines))
            return false;
        const char *q = p;
        while (q < stop && *q != '\n' && *q != '\r')
            ++q;
        Line line{std::string_view(p, size_t(q - p))};
        if (q < stop)
            line.end = *q == '\n' ? 1 : q + 1 < stop && q[1] == '\n' ? 3 : 2;
        lines_.push_back(line);
        p = q + kLineEnds[line.end].size();
        if (line.end == 0)
            break;
    }
    if (!lines_.empty() && lines_.front().end != 0)
        lineEnd_ = lines_.front().end;
    BuildIndex();
    return true;
}

TIniFile::Kind TIniFile::Classify(const Line &l, bool first, std::string_view &name, std::string_view *value)
{
    std::string_view line = l.text;
    if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    line = TrimView(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        name = TrimView(line.substr(1, line.size() - 2));
        return Kind::Section;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || IsComment(line))
        return Kind::Other;
    name = TrimView(line.substr(0, eq));
    if (value)
        *value = TrimView(line.substr(eq + 1));
    return Kind::Key;
}

TIniFile::Kind TIniFile::Classify(LineAt at, std::string_view &name) const
{
    return Classify(*at, at == lines_.begin(), name);
}

bool TIniFile::Holds(LineAt at, Kind kind, std::string_view name) const
{
    std::string_view held;
    return Classify(at, held) == kind && held == name;
}

// A key belongs to the section whose header came last before it.
void TIniFile::BuildIndex()
{
    index_.clear();
    // Each section's keys counted first, so that its table is made once at its size.
    std::unordered_map<std::string_view, size_t> counts;
    size_t *count = nullptr;
    std::string_view name;
    for (LineAt at = lines_.begin(); at != lines_.end(); ++at) {
        const Kind kind = Classify(at, name);
        if (kind == Kind::Section)
            count = &counts[name];
        else if (kind == Kind::Key && count)
            ++*count;
    }
    SectionLines *current = nullptr;
    for (LineAt at = lines_.begin(); at != lines_.end(); ++at) {
        at->repeated = false;
        switch (Classify(at, name)) {
        case Kind::Section:
            current = &index_[name];
            if (current->keys.empty())
                current->keys.reserve(counts[name]);
            current->last = at;
            break;
        case Kind::Key:
            if (current) {
                current->last = at;
                const auto [k, added] = current->keys.try_emplace(name, at);
                if (!added) {
                    at->repeated = true;
                    k->second = at;
                }
            }
            break;
        case Kind::Other:
            break;
        }
    }
}

const TIniFile::LineAt *TIniFile::LastCopy(std::string_view section, std::string_view key) const
{
    const auto s = index_.find(section);
    if (s == index_.end())
        return nullptr;
    const auto k = s->second.keys.find(key);
    return k == s->second.keys.end() ? nullptr : &k->second;
}

std::vector<TIniFile::LineAt> TIniFile::Copies(std::string_view section, std::string_view key, LineAt last)
{
    if (!last->repeated)
        return {last};
    std::vector<LineAt> found;
    bool inSection = false;
    std::string_view name;
    for (LineAt at = lines_.begin(); at != lines_.end(); ++at) {
        switch (Classify(at, name)) {
        case Kind::Section:
            inSection = name == section;
            break;
        case Kind::Key:
            if (inSection && name == key)
                found.push_back(at);
            break;
        case Kind::Other:
            break;
        }
    }
    return found;
}

bool TIniFile::Read(const std::string &section, const std::string &key, std::string_view &value) const
{
    const LineAt *at = LastCopy(section, key);
    if (!at)
        return false;
    std::string_view name;
    Classify(**at, *at == lines_.begin(), name, &value);
    return true;
}

std::string TIniFile::ReadString(const std::string &section, const std::string &key,
                                 const std::string &def) const
{
    std::string_view value;
    return Read(section, key, value) ? Utf8Left(std::string(value), kMaxSettingsValueBytes) : def;
}

bool TIniFile::ReadBool(const std::string &section, const std::string &key, bool def) const
{
    std::string_view value;
    return Read(section, key, value) ? std::atol(std::string(value).c_str()) != 0 : def;
}

void TIniFile::WriteString(const std::string &section, const std::string &key, const std::string &value)
{
    std::string line = OneLine(key) + "=" + Utf8Left(OneLine(value), kMaxSettingsValueBytes);
    if (const LineAt *last = LastCopy(section, key)) {
        const LineAt at = *last;
        changes_.push_back({Change::What::Text, at, {}, at->text});
        at->text = Keep(std::move(line));
        if (!Holds(at, Kind::Key, key)) // a key that does not read back as itself
            BuildIndex();
        Save();
        return;
    }
    // A new key goes behind the last key or header of the last section of that name;
    // a new section at the end of the file, after a blank line.
    auto s = index_.find(section);
    LineAt after;
    if (s == index_.end()) {
        if (!lines_.empty() && lines_.back().end == 0)
            SetEnd(std::prev(lines_.end()));
        if (!lines_.empty() && !TrimView(lines_.back().text).empty())
            Add(lines_.end(), "");
        after = Add(lines_.end(), "[" + OneLine(section) + "]");
        std::string_view name;
        if (Classify(after, name) == Kind::Section && name == section) {
            s = index_.try_emplace(name).first;
            s->second.last = after;
        }
    } else {
        after = s->second.last;
    }
    if (after->end == 0)
        SetEnd(after);
    const LineAt added = Add(std::next(after), std::move(line));
    std::string_view name;
    if (s != index_.end() && Classify(added, name) == Kind::Key && name == key) {
        s->second.last = added;
        s->second.keys.emplace(name, added);
    } else {
        BuildIndex();
    }
    Save();
}

std::string_view TIniFile::Keep(std::string text)
{
    texts_.push_back(std::move(text));
    return texts_.back();
}

TIniFile::LineAt TIniFile::Add(LineAt before, std::string text)
{
    const LineAt at = lines_.insert(before, Line{Keep(std::move(text)), lineEnd_});
    changes_.push_back({Change::What::Added, at, {}, {}});
    return at;
}

void TIniFile::SetEnd(LineAt at)
{
    changes_.push_back({Change::What::End, at, {}, {}, at->end});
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
    if (k == s->second.keys.end())
        return;
    const LineAt last = k->second;
    const LineAt next = std::next(last);
    for (const LineAt at : Copies(section, key, last)) {
        changes_.push_back({Change::What::Removed, at, std::next(at), {}});
        removed_.splice(removed_.end(), lines_, at);
    }
    s->second.keys.erase(k);
    // The section's last entry went: the one before it is the first header or key met going
    // back, as the header of its section comes before it.
    if (s->second.last == last) {
        std::string_view name;
        LineAt at = next;
        do
            --at;
        while (Classify(at, name) == Kind::Other);
        s->second.last = at;
    }
    Save();
}

// Writes the whole file; when that fails, the lines go back to what the file holds.
void TIniFile::Save()
{
    if (updating_) {
        pending_ = true;
        return;
    }
    try {
        if (fileName_.empty())
            throw EStreamError("no file");
        SafeSaveFileWith(fileName_, [&](const TSaveSink &put) {
            // Lines that stand in the file's bytes as read, each followed by its own line
            // end, go out as one piece while they follow each other there.
            const std::string_view bytes = bytes_.Text();
            const auto from = reinterpret_cast<std::uintptr_t>(bytes.data());
            const char *run = nullptr;
            size_t runSize = 0;
            for (const Line &l : lines_) {
                const std::string_view end = kLineEnds[l.end];
                const char *p = l.text.data();
                const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p) - from; // wraps when before
                const bool asRead = at <= bytes.size() && bytes.size() - at >= l.text.size() + end.size() &&
                    std::string_view(p + l.text.size(), end.size()) == end;
                if (asRead && run && run + runSize == p) {
                    runSize += l.text.size() + end.size();
                    continue;
                }
                if (runSize != 0)
                    put(run, runSize);
                run = nullptr;
                runSize = 0;
                if (asRead) {
                    run = p;
                    runSize = l.text.size() + end.size();
                } else {
                    put(l.text.data(), l.text.size());
                    put(end.data(), end.size());
                }
            }
            if (runSize != 0)
                put(run, runSize);
        });
    } catch (const EStreamError &) {
        Undo();
        throw EIniFileError("Write Error.");
    }
    changes_.clear();
    removed_.clear();
}

// Puts every change back, the last first, so that each finds the lines as it left them.
void TIniFile::Undo()
{
    for (auto c = changes_.rbegin(); c != changes_.rend(); ++c) {
        switch (c->what) {
        case Change::What::Text:
            c->at->text = c->old;
            break;
        case Change::What::End:
            c->at->end = c->oldEnd;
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
    BuildIndex();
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
        Save();
    }
}
