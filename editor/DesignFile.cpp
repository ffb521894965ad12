#include "editor/DesignFile.h"

#include "objects/ObjectKinds.h"
#include "objects/Unit10.h"
#include "platform/Classes.h"

namespace {

// Reads view v's settings into the document; what was read stays when the stream ends
// inside them.
void ReadViewSettings(TStream &s, TDesignDocument &Doc, TView v, bool withBorder)
{
    TViewSettings read = Doc.Settings(v);
    try {
        read.Filled = s.ReadBool();
        read.FillColor = s.ReadInt32();
        if (withBorder)
            read.PrintBorder = s.ReadBool();
    } catch (...) {
        Doc.SetViewSettings(v, read);
        throw;
    }
    Doc.SetViewSettings(v, read);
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
        size_t w = 0;
        bool firstTag = true;
        Doc.setobjects(kViews[w]);
        DesignFileVersion = fs.ReadByte();
        if (DesignFileVersion == 1) {
            ReadViewSettings(fs, Doc, TView::CD, false);
        } else {
            for (const TView v : kViews)
                ReadViewSettings(fs, Doc, v, true);
        }
        while (fs.MoreToRead()) {
            const int32_t tag = fs.ReadInt32();
            if (tag == ChangeCtrlOwner) {
                if (!firstTag) {
                    if (w == 2)
                        return false; // a fourth view: what was read stays
                    Doc.setobjects(kViews[++w]);
                }
            } else if (KindOfTag(tag)) {
                // Charged as any object added: past a limit it raises and reading stops,
                // what was read stays.
                Doc.ReadObject(static_cast<TCtrlObjectType>(tag), fs, AOwner);
            } // other tags carry nothing, and are passed over without asking the document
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
    for (const TView v : kViews)
        WriteViewSettings(fs, Doc.Settings(v));
    for (const TView v : kViews) {
        fs.WriteInt32(ChangeCtrlOwner);
        for (const auto &o : Doc.ObjectArray(v))
            o->Save(fs);
    }
}
