// Settings file: sections of keys with text values, kept in a plain text file
// ("[Section]" lines followed by "key=value" lines). Every line that a write does not
// change stays as it was, byte for byte: comments, blank lines, a byte order mark, lines
// before the first section and each line's own line end (CR LF, LF or CR).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Classes.h"
#include "platform/Limits.h"

class TIniFile {
public:
    // Opens the file, creating an empty one through the safe save when it is missing (a file
    // that appears meanwhile is read, never emptied). Raises EIniFileError
    // "Cannot open ini-file <name>: <reason>." when it can be neither read nor created, or
    // is no regular file, or is over kMaxSettingsFileBytes or kMaxSettingsFileLines; the file
    // is then left as it is.
    explicit TIniFile(const std::string &fileName);
    // Settings that are no file: every key absent; a write raises "Write Error.".
    TIniFile() = default;
    // The lines and the index refer to this object's own bytes: moved, never copied.
    TIniFile(TIniFile &&) = default;
    TIniFile &operator=(TIniFile &&) = default;
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const std::string &FileName() const { return fileName_; }

    // The stored text (at most kMaxSettingsValueBytes, never a split character), or def when
    // absent.
    // Blanks around keys, values and section names are not part of them; of a key stored
    // twice the last one counts.
    std::string ReadString(const std::string &section, const std::string &key, const std::string &def) const;
    // The stored text taken as an integer (leading digits; none gives 0), not 0 meaning True;
    // def when absent. Never raises.
    bool ReadBool(const std::string &section, const std::string &key, bool def) const;
    // Stores the text (line breaks made blanks, cut to kMaxSettingsValueBytes) and writes the
    // file at once through SafeSaveFile. Raises EIniFileError "Write Error." when the file cannot be
    // written; the file on disk and what this object reads then stay as they were.
    void WriteString(const std::string &section, const std::string &key, const std::string &value);
    void WriteBool(const std::string &section, const std::string &key, bool value);
    // Removes the key; an absent key is no error.
    void DeleteKey(const std::string &section, const std::string &key);

    // Between BeginUpdate and EndUpdate, writes and deletions change only what the object
    // holds; EndUpdate then writes the file once, and raises "Write Error." as a single
    // write does (what this object reads then goes back to what the file holds). The file
    // on disk is thus never left with part of the changes.
    void BeginUpdate();
    void EndUpdate();

private:
    // A line: its text as a view, into the file's bytes as read or into a text this object
    // made for a write, and its line end. Neither ever changes or goes while the object lives,
    // so that a line or a name in the index may refer to them without a copy.
    struct Line {
        std::string_view text; // as in the file, without its line end
        uint8_t end = 0;       // the line end: an index into kLineEnds
        bool repeated = false; // a key that an earlier line of a section of its name holds too
    };
    // A list, so that the index below stays valid while lines come and go.
    using Lines = std::list<Line>;
    using LineAt = Lines::iterator;
    // What a line holds: a section header, a key, or neither, and its name (and value) as
    // parts of its text. The first line of the file may start with a byte order mark.
    enum class Kind { Other, Section, Key };
    static Kind Classify(const Line &line, bool first, std::string_view &name,
                         std::string_view *value = nullptr);
    Kind Classify(LineAt at, std::string_view &name) const;
    bool Holds(LineAt at, Kind kind, std::string_view name) const;
    // Where the headers and keys of each section name lie, so that no read or write searches
    // the whole file: whatever a file repeats, each costs about as much as the lines it
    // changes. Deleting a key that a section holds more than once is the exception: that
    // looks at every line once.
    struct SectionLines {
        LineAt last;                                       // its last header or key
        std::unordered_map<std::string_view, LineAt> keys; // each key's last copy
    };
    void BuildIndex();
    // The line that holds the key (its last copy), or null.
    const LineAt *LastCopy(std::string_view section, std::string_view key) const;
    // Every line that holds the key in a section of that name, in file order.
    std::vector<LineAt> Copies(std::string_view section, std::string_view key, LineAt last);
    // The value of the key's last copy; false when the key is absent.
    bool Read(const std::string &section, const std::string &key, std::string_view &value) const;
    // Writes the file, unless updating; a failed write undoes the changes it was to write.
    void Save();
    void Undo();
    // A text for a line, kept while the object lives.
    std::string_view Keep(std::string text);
    // A new line before the given one, and a line end added to a last line, as changes.
    LineAt Add(LineAt before, std::string text);
    void SetEnd(LineAt at);
    bool Parse();

    std::string fileName_;
    TFileBytes bytes_;             // the file as read
    std::list<std::string> texts_; // the texts of lines written since
    Lines lines_;
    std::unordered_map<std::string_view, SectionLines> index_;
    uint8_t lineEnd_ = 1; // for new lines: the file's first line end, else LF
    bool updating_ = false;
    bool pending_ = false;
    // What changed since the file was last written, so that a failed write can put it back
    // without a copy of every line.
    struct Change {
        enum class What { Text, End, Added, Removed } what;
        LineAt at;
        LineAt before;        // Removed: the line it stood before
        std::string_view old; // Text: what the line held
        uint8_t oldEnd = 0;   // End: the line end it had
    };
    std::vector<Change> changes_;
    Lines removed_; // the lines removed since, kept for undo
};
