// The kinds of design object in one table: the tag of a kind's records and how they are
// read, how the add command makes a new one, and the menu entries and palette button that
// offer it. A new kind is one more entry here beside its own unit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "objects/Unit18.h"

class TOpenDialog;
class TPanel;
class TStream;

// The add-object commands of the Tools menu and the tool palette.
constexpr int cmAddImage = 0x9064;
constexpr int cmAddText = 0x9065;
constexpr int cmAddTextArea = 0x9066;
constexpr int cmAddArcText = 0x9067;

struct TObjectKind {
    TCtrlObjectType Tag;
    // Reads an object of the kind; the stream stands behind the kind tag.
    std::unique_ptr<TCtrlObject> (*Load)(TPanel *AOwner, TStream &Stream);
    // Makes a new object as the add command does, its settings asked for (a picture from a
    // file chosen in FileDialog); null when the user cancelled.
    std::unique_ptr<TCtrlObject> (*Add)(TPanel *AOwner, TOpenDialog &FileDialog);
    const char *ObjectsName; // the main window's Objects submenu listing the kind
    const char *ObjectsCaption;
    const char *ToolsName; // its Tools menu entry
    const char *ToolsCaption;
    int Command;      // sent by the Tools entry and the palette button
    const char *Hint; // the palette button's hint
};

// In the order of the Objects submenus, the Tools entries and the palette buttons.
extern const std::array<TObjectKind, 4> ObjectKinds;

// The entry of a tag, or null for the tags that carry no object.
const TObjectKind *KindOfTag(int32_t Tag);

// The object whose record follows a kind tag in the stream, owned by AOwner; null for the
// tags that carry nothing (0, the view marker, unknown tags).
std::unique_ptr<TCtrlObject> ReadObjectRecord(TCtrlObjectType _type, TStream &fs, TPanel *AOwner);
