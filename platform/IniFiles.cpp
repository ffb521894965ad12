#include "platform/IniFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/SysUtils.h"

TIniFile::TIniFile(const std::string &fileName) : fileName_(fileName)
{
    std::FILE *f = std::fopen(fileName.c_str(), "rb");
    if (!f) {
        if (FileExists(fileName))
            throw EIniFileError("Cannot open ini-file.");
        f = std::fopen(fileName.c_str(), "wb+");
        if (!f)
            throw EIniFileError("Cannot open ini-file.");
    }
    std::string text;
    char buf[4096];
    size_t n;
    bool tooBig = false;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        if (static_cast<long>(text.size()) > MaxFileSize) {
            tooBig = true;
            break;
        }
    }
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (tooBig || readError)
        throw EIniFileError("Cannot open ini-file.");
    parse(text);
}

void TIniFile::parse(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    Section *current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            std::string name = line.substr(1, line.size() - 2);
            current = nullptr;
            for (auto &s : sections_)
                if (s.name == name)
                    current = &s;
            if (!current) {
                sections_.push_back({name, {}});
                current = &sections_.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (!current || eq == std::string::npos)
            continue; // not a key line: ignored
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        bool replaced = false;
        for (auto &kv : current->keys)
            if (kv.first == key) {
                kv.second = value;
                replaced = true;
            }
        if (!replaced)
            current->keys.emplace_back(key, value);
    }
}

const std::string *TIniFile::find(const std::string &section, const std::string &key) const
{
    for (const auto &s : sections_)
        if (s.name == section)
            for (const auto &kv : s.keys)
                if (kv.first == key)
                    return &kv.second;
    return nullptr;
}

std::string TIniFile::ReadString(const std::string &section, const std::string &key, const std::string &def) const
{
    const std::string *v = find(section, key);
    return v ? Utf8Left(*v, 254) : def;
}

bool TIniFile::ReadBool(const std::string &section, const std::string &key, bool def) const
{
    const std::string *v = find(section, key);
    if (!v)
        return def;
    return std::atol(v->c_str()) != 0;
}

static std::string oneLine(const std::string &s)
{
    std::string out = s;
    for (char &c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

void TIniFile::WriteString(const std::string &section, const std::string &key, const std::string &value)
{
    std::string k = oneLine(key), v = oneLine(value);
    Section *sec = nullptr;
    for (auto &s : sections_)
        if (s.name == section)
            sec = &s;
    if (!sec) {
        sections_.push_back({oneLine(section), {}});
        sec = &sections_.back();
    }
    bool found = false;
    for (auto &kv : sec->keys)
        if (kv.first == k) {
            kv.second = v;
            found = true;
        }
    if (!found)
        sec->keys.emplace_back(k, v);
    save();
}

void TIniFile::WriteBool(const std::string &section, const std::string &key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const std::string &section, const std::string &key)
{
    for (auto &s : sections_)
        if (s.name == section)
            for (auto it = s.keys.begin(); it != s.keys.end(); ++it)
                if (it->first == key) {
                    s.keys.erase(it);
                    save();
                    return;
                }
}

// Writes the whole file beside the old one and renames it over, so that a failed write
// leaves the previous file whole.
void TIniFile::save()
{
    if (updating_) {
        pending_ = true;
        return;
    }
    std::string text;
    for (const auto &s : sections_) {
        text += "[" + s.name + "]\n";
        for (const auto &kv : s.keys)
            text += kv.first + "=" + kv.second + "\n";
        text += "\n";
    }
    std::string tmp = fileName_ + ".tmp";
    std::FILE *f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok || std::rename(tmp.c_str(), fileName_.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw EIniFileError("Write Error.");
    }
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
