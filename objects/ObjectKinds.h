// The kinds of design object in one table: the tag of a kind's records and how they are
// read, how the add command makes a new one, the command itself, and the menu entries and
// palette button that offer it. A new kind is one more row here beside its own unit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "objects/Unit18.h"

class TOpenDialog;
class TPanel;
class TStream;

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
    int Command;              // the add command, sent by the Tools entry and the palette button
    const char *Hint;         // the palette button's hint
    const char *const *Glyph; // its picture: 32 rows of 32 pixels, top row first
};

// In the order of the Objects submenus, the Tools entries and the palette buttons.
extern const std::span<const TObjectKind> kObjectKinds;

// The add commands of the four kinds, as their rows give them.
extern const int cmAddImage;
extern const int cmAddText;
extern const int cmAddTextArea;
extern const int cmAddArcText;

// The entry of a tag, or null for the tags that carry no object.
const TObjectKind *KindOfTag(int32_t Tag);

// The object whose record follows a kind tag in the stream, owned by AOwner; null for the
// tags that carry nothing (0, the view marker, unknown tags).
std::unique_ptr<TCtrlObject> ReadObjectRecord(TCtrlObjectType _type, TStream &fs, TPanel *AOwner);
