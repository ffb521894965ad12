/*
 * Reads and writes the program's settings file: the label slots and insert geometry of the page,
 * the default font, and the window and toolbar places. Every number read goes through
 * ReadIntSetting or ReadRealSetting. When the stored text is not a number, they use the default
 * and record the key in a TBadSettings list, which BadSettingsMessage turns into one text.
 * WriteCloseSettings always writes the numbered slot layout under DataVersion 1, so a file it has
 * written is read through the numbered branch afterwards.
 */
#include "editor/Unit1Settings.h"

#include "objects/Unit10.h"
#include "platform/Graphics.h"
#include "platform/IniFiles.h"
#include "platform/Params.h"
#include "platform/SysUtils.h"

namespace {

const char *const kPage = "PageSettings";
const char *const kFont = "Defaultfont";
const char *const kWindow = "WindowPos";
const char *const kTools = "ToolBar";

// The insert geometry keys, each with its global, in the order they are read and written.
struct TRealKey {
    const char *key;
    double *value;
};
// One table serves both reading and writing, so an entry added here is both read and written under
// the same key.
const TRealKey kInsertKeys[] = {
    {"InsertFrontLeft", &InsertFrontLeft},     {"InsertFrontTop", &InsertFrontTop},
    {"InsertFrontHeight", &InsertFrontHeight}, {"InsertFrontWidth", &InsertFrontWidth},
    {"InsertBackLeft", &InsertBackLeft},       {"InsertBackTop", &InsertBackTop},
    {"InsertBackWidth", &InsertBackWidth},     {"InsertBackFlapWidth", &InsertBackFlapWidth},
};

// The text after the last '/', or the whole path when it has none: "/a/b/X.INI" gives "X.INI".
std::string FileNamePart(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string SettingsFileName(const std::string &programName)
{
    // Only the file-name part's full stop counts: program files have no extension here,
    // while their directories ("./", "my.projects/") often hold a full stop.
    const size_t slash = programName.rfind('/');
    const size_t dot = programName.rfind('.');
    std::string name = programName;
    // The extension is cut only when the last dot comes after the last slash. So "prog.exe" gives
    // "prog.INI", while in "./vardel" the dot sits before the slash and the result is
    // "./vardel.INI".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    name += ".INI";
    const std::string full = ExpandFileName(name);
    // The user's config folder is used only when the program's folder cannot take a new file and a
    // config folder is known; otherwise the full path is kept.
    if (CanCreateFileIn(ExtractFileDir(full)))
        return full;
    const std::string config = UserConfigDir();
    if (config.empty())
        return full;
    return config + "/" + FileNamePart(full);
}

// Both the stored text and def are parsed. Since the fallback parse of def sits outside the try,
// def must itself be a number text. A failed entry is recorded without a held value, so
// BadSettingsMessage lists it under the keys with no valid number.
int32_t ReadIntSetting(const TIniFile &ini, const std::string &section, const std::string &key,
                       const std::string &def, TBadSettings &bad)
{
    try {
        return StrToInt(ini.ReadString(section, key, def));
    } catch (const EConvertError &) {
        bad.push_back({section + "/" + key});
        return StrToInt(def);
    }
}

double ReadRealSetting(const TIniFile &ini, const std::string &section, const std::string &key,
                       double present, TBadSettings &bad)
{
    // The global's present value, as text, is the default. A missing key therefore leaves the
    // setting as it was, and an unreadable one returns that value parsed back.
    const std::string def = FloatToStr(present);
    try {
        return StrToFloat(ini.ReadString(section, key, def));
    } catch (const EConvertError &) {
        bad.push_back({section + "/" + key});
        return StrToFloat(def);
    }
}

void ReadCreateSettings(const TIniFile &ini, bool &measurementsInInch, TBadSettings &bad)
{
    const std::string version = ini.ReadString(kPage, "DataVersion", "0");
    // A sheet holds 1 to 4 labels: any other count is unusable, and named with its value.
    int32_t count = ReadIntSetting(ini, kPage, "NrLabels", "1", bad);
    // NrLabels=7 is recorded as "PageSettings/NrLabels" holding "7, outside 1 to 4", and 1 is used
    // instead. A non-number has already been recorded by ReadIntSetting and becomes 1, which
    // passes this check.
    if (count < 1 || count > 4) {
        bad.push_back({std::string(kPage) + "/NrLabels", IntToStr(count) + ", outside 1 to 4"});
        count = 1;
    }
    NrLabels = static_cast<uint8_t>(count);
    measurementsInInch = ini.ReadBool(kPage, "Measurements", false);
    // Only this program writes the numbered layout, so a damaged marker means that one.
    int32_t v;
    try {
        v = StrToInt(version);
    } catch (const EConvertError &) {
        bad.push_back({std::string(kPage) + "/DataVersion"});
        v = 1;
    }
    // Version 0, which is also the default when the key is absent, fills only slot 1 from the
    // unnumbered keys, and slots 2 to 4 keep their values. Any other number reads the numbered
    // keys of all four slots.
    if (v == 0) {
        TopMargen[1] = ReadRealSetting(ini, kPage, "TopMargen", TopMargen[1], bad);
        Diameter[1] = ReadRealSetting(ini, kPage, "Diameter", Diameter[1], bad);
        LeftMargen[1] = ReadRealSetting(ini, kPage, "LeftMargen", LeftMargen[1], bad);
    } else {
        for (int n = 1; n <= 4; ++n) {
            const std::string d = std::to_string(n);
            TopMargen[n] = ReadRealSetting(ini, kPage, "TopMargen" + d, TopMargen[n], bad);
            Diameter[n] = ReadRealSetting(ini, kPage, "Diameter" + d, Diameter[n], bad);
            LeftMargen[n] = ReadRealSetting(ini, kPage, "LeftMargen" + d, LeftMargen[n], bad);
        }
    }
    for (const TRealKey &k : kInsertKeys)
        *k.value = ReadRealSetting(ini, kPage, k.key, *k.value, bad);

    // Font keys missing from the file take the screen's default font values.
    const TFont &screen = Screen().DefaultFont();
    DefaultFontName = ini.ReadString(kFont, "Name", screen.FaceName);
    DefaultFontWidth = ReadIntSetting(ini, kFont, "Width", IntToStr(screen.Width), bad);
    DefaultFontHeight = ReadIntSetting(ini, kFont, "Height", IntToStr(screen.Height), bad);
    DefaultFontPointSize = ReadIntSetting(ini, kFont, "PointSize", IntToStr(screen.PointSize), bad);
    DefaultFontAttributes = static_cast<TFontAttributes>(
        ReadIntSetting(ini, kFont, "Attributes", IntToStr(screen.Attributes), bad));
    DefaultTextColor = ReadIntSetting(ini, kFont, "Color", "0", bad);
    DefaultBackgroundColor = ReadIntSetting(ini, kFont, "BackColor", "16777215", bad);
    DefaultColoredBackground = ini.ReadBool(kFont, "BackColored", false);
}

void WriteCloseSettings(TIniFile &ini, bool measurementsInInch, const TWindowPlaces &places)
{
    ini.BeginUpdate();
    {
        ini.WriteString(kPage, "DataVersion", "1");
        ini.WriteString(kPage, "NrLabels", IntToStr(NrLabels));
        // The unnumbered keys are dropped because the DataVersion of 1 written above makes any
        // later read use the numbered keys only.
        ini.DeleteKey(kPage, "TopMargen");
        ini.DeleteKey(kPage, "Diameter");
        ini.DeleteKey(kPage, "LeftMargen");
        ini.WriteBool(kPage, "Measurements", measurementsInInch);
        for (int n = 1; n <= 4; ++n) {
            const std::string d = std::to_string(n);
            ini.WriteString(kPage, "TopMargen" + d, FloatToStr(TopMargen[n]));
            ini.WriteString(kPage, "Diameter" + d, FloatToStr(Diameter[n]));
            ini.WriteString(kPage, "LeftMargen" + d, FloatToStr(LeftMargen[n]));
        }
        for (const TRealKey &k : kInsertKeys)
            ini.WriteString(kPage, k.key, FloatToStr(*k.value));

        ini.WriteString(kFont, "Name", DefaultFontName);
        ini.WriteString(kFont, "Width", IntToStr(DefaultFontWidth));
        ini.WriteString(kFont, "Height", IntToStr(DefaultFontHeight));
        ini.WriteString(kFont, "PointSize", IntToStr(DefaultFontPointSize));
        ini.WriteString(kFont, "Attributes", IntToStr(DefaultFontAttributes));
        ini.WriteString(kFont, "Color", IntToStr(DefaultTextColor));
        ini.WriteString(kFont, "BackColor", IntToStr(DefaultBackgroundColor));
        ini.WriteBool(kFont, "BackColored", DefaultColoredBackground);

        ini.WriteString(kWindow, "Left", IntToStr(places.Left));
        ini.WriteString(kWindow, "Bottom", IntToStr(places.Bottom));

        ini.WriteString(kTools, "PosX", IntToStr(places.ToolsLeft));
        ini.WriteString(kTools, "PosY", IntToStr(places.ToolsBottom));
        ini.WriteString(kTools, "Dock", IntToStr(places.Dock));
    }
    ini.EndUpdate();
}

std::string BadSettingsMessage(const std::string &fileName, const TBadSettings &bad)
{
    std::string keys, outside;
    // Take entries Diameter2 and Width, both without a held value. They give "The settings file F
    // holds no valid number for PageSettings/Diameter2, Defaultfont/Width." followed by the plural
    // ending. If NrLabels is the only entry, the text is "The settings file F:
    // PageSettings/NrLabels holds 7, outside 1 to 4." with the singular ending.
    for (const TBadSetting &k : bad) {
        if (k.Holds.empty())
            keys += (keys.empty() ? "" : ", ") + k.Key;
        else
            outside += " " + k.Key + " holds " + k.Holds + ".";
    }
    std::string text = "The settings file " + fileName;
    text += keys.empty() ? ":" : " holds no valid number for " + keys + ".";
    // Singular or plural follows the total number of entries, counting both kinds.
    return text + outside +
        (bad.size() > 1 ? " The defaults are used, and valid values are written when Vardel closes." :
                          " The default is used, and a valid value is written when Vardel closes.");
}

std::string UnusableSettingsMessage(const std::string &reason)
{
    return reason + " Vardel starts with the default settings and does not save them in that file.";
}
