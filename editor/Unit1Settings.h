// The settings file of the main window: its name, the keys read when the window is created
// and shown, and every key written back when it closes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TIniFile;

// The settings file for a program started under programName: the name with everything from
// the last full stop of its file-name part replaced by ".INI" (".INI" appended when it has
// none), made into a full path against the current directory. When no file can be created
// in that directory, the same file name in the user's configuration directory instead.
std::string SettingsFileName(const std::string &programName);

// A key whose stored value could not be used: "Section/Key" and, for a number outside the
// key's range, what it holds ("9, outside 1 to 4"); Holds is empty for text that is no number.
struct TBadSetting {
    TBadSetting(std::string key, std::string holds = {}) : Key(std::move(key)), Holds(std::move(holds)) {}
    std::string Key;
    std::string Holds;
    bool operator==(const TBadSetting &) const = default;
};
// Each read of an unusable value falls back to the key's default and notes the key here, so
// that the user can be told once.
using TBadSettings = std::vector<TBadSetting>;

// An integer key: the stored text (def when absent) converted; def when it is no number.
int32_t ReadIntSetting(const TIniFile &ini, const std::string &section, const std::string &key,
                       const std::string &def, TBadSettings &bad);
// A real key; the present value is the default.
double ReadRealSetting(const TIniFile &ini, const std::string &section, const std::string &key,
                       double present, TBadSettings &bad);

// The page settings and default font, read when the main window is created: into the page
// geometry and default font globals, and the measuring unit into measurementsInInch.
void ReadCreateSettings(const TIniFile &ini, bool &measurementsInInch, TBadSettings &bad);

// Where the main window and the tool palette stand, and the palette's docking state.
struct TWindowPlaces {
    int32_t Left = 0;
    int32_t Bottom = 0;
    int32_t ToolsLeft = 100;
    int32_t ToolsBottom = 100;
    int32_t Dock = 1;
};

// Every key, in the order of the file: page settings (the old layout's keys deleted), default
// font, window position, tool palette. Written to the file once, as a whole; raises
// "Write Error." when that fails, leaving the old file as it was.
void WriteCloseSettings(TIniFile &ini, bool measurementsInInch, const TWindowPlaces &places);

// The text that tells the user which keys held no valid number and which held a number
// outside their range.
std::string BadSettingsMessage(const std::string &fileName, const TBadSettings &bad);
// The text that tells the user that the settings file could not be used, and why.
std::string UnusableSettingsMessage(const std::string &reason);
