// Settings file: sections of keys with text values, kept in a plain text file
// ("[Section]" lines followed by "key=value" lines).
#pragma once

#include <string>
#include <utility>
#include <vector>

class TIniFile {
public:
    // Opens the file, creating an empty one when it is missing.
    // Raises EIniFileError "Cannot open ini-file." when it can be neither read nor created.
    explicit TIniFile(const std::string &fileName);

    const std::string &FileName() const { return fileName_; }

    // The stored text (at most 254 bytes, never a split character), or def when absent.
    std::string ReadString(const std::string &section, const std::string &key, const std::string &def) const;
    // The stored text taken as an integer (leading digits; none gives 0), not 0 meaning True;
    // def when absent. Never raises.
    bool ReadBool(const std::string &section, const std::string &key, bool def) const;
    // Stores the text and writes the file at once. Raises EIniFileError "Write Error." when
    // the file cannot be written; the file on disk then keeps its previous contents.
    void WriteString(const std::string &section, const std::string &key, const std::string &value);
    void WriteBool(const std::string &section, const std::string &key, bool value);
    // Removes the key; an absent key is no error.
    void DeleteKey(const std::string &section, const std::string &key);

    // Between BeginUpdate and EndUpdate, writes and deletions change only what the object
    // holds; EndUpdate then writes the file once, and raises "Write Error." as a single
    // write does. The file on disk is thus never left with part of the changes.
    void BeginUpdate();
    void EndUpdate();

    // Largest settings file read; anything bigger is refused as damaged.
    static constexpr long MaxFileSize = 1 << 20;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    const std::string *find(const std::string &section, const std::string &key) const;
    void save();
    void parse(const std::string &text);

    std::string fileName_;
    std::vector<Section> sections_;
    bool updating_ = false;
    bool pending_ = false;
};
