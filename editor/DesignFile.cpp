#include "editor/DesignFile.h"

#include "objects/ObjectKinds.h"
#include "objects/Unit10.h"
#include "objects/DesignBudget.h"
#include "platform/Classes.h"

namespace {

void ReadViewSettings(TStream &s, TViewSettings &v, bool withBorder)
{
    v.Filled = s.ReadBool();
    v.FillColor = s.ReadInt32();
    if (withBorder)
        v.PrintBorder = s.ReadBool();
}

void WriteViewSettings(TStream &s, const TViewSettings &v)
{
    s.WriteBool(v.Filled);
    s.WriteInt32(v.FillColor);
    s.WriteBool(v.PrintBorder);
}

} // namespace

bool ReadDesign(TStream &fs, TDesignDocument &Doc, TPanel *AOwner)
{
    try {
        TDesignBudget budget; // the objects of one design together
        size_t w = 0;
        bool firstTag = true;
        Doc.setobjects(&Doc.ObjectArray[w]);
        DesignFileVersion = fs.ReadByte();
        if (DesignFileVersion == 1) {
            ReadViewSettings(fs, Doc.Settings[0], false);
        } else {
            for (auto &v : Doc.Settings)
                ReadViewSettings(fs, v, true);
        }
        while (fs.MoreToRead()) {
            const int32_t tag = fs.ReadInt32();
            if (tag == ChangeCtrlOwner) {
                if (!firstTag) {
                    if (w == 2)
                        return false; // a fourth view: what was read stays
                    Doc.setobjects(&Doc.ObjectArray[++w]);
                }
            } else if (const TObjectKind *kind = KindOfTag(tag)) {
                if (Doc.ObjectArray[w].size() >= kMaxViewObjects)
                    return false; // a damaged design: what was read stays
                Doc.addobject(kind->Load(AOwner, fs));
            } // other tags carry nothing
            firstTag = false;
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void WriteDesign(TStream &fs, const TDesignDocument &Doc)
{
    DesignFileVersion = 2;
    fs.WriteByte(2);
    for (const auto &v : Doc.Settings)
        WriteViewSettings(fs, v);
    for (const TObjectList &l : Doc.ObjectArray) {
        fs.WriteInt32(ChangeCtrlOwner);
        for (const auto &o : l)
            o->Save(fs);
    }
}
