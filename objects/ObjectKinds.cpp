/*
 * Builds the table of object kinds at compile time, each row tying a record tag to its load and
 * add functions, its menu names and captions, its add command, its hint and its glyph. The add
 * command constants and a tag-indexed lookup array are derived from the same rows during constant
 * evaluation, so they are ready before any dynamic initialisation runs. ReadObjectRecord looks up
 * a record's tag through KindOfTag and hands the stream to that row's Load.
 */
#include "objects/ObjectKinds.h"

#include <algorithm>
#include <array>

#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Dialogs.h"

namespace {

template <class T>
std::unique_ptr<TCtrlObject> LoadKind(TPanel *AOwner, TStream &Stream)
{
    // Forwards to the kind's own static Load, so that one function pointer type serves every row.
    return T::Load(AOwner, Stream);
}

// Kinds set up through their settings dialog.
template <class T>
std::unique_ptr<TCtrlObject> AddKind(TPanel *AOwner, TOpenDialog &)
{
    // The dialog goes unused; the object comes straight from its settings dialog through Create.
    return TCtrlObject::Create<T>(AOwner);
}

// The picture comes from a file chosen in the dialog; no dialog of its own.
std::unique_ptr<TCtrlObject> AddImage(TPanel *AOwner, TOpenDialog &FileDialog)
{
    // A cancelled file dialog returns null, which the add command takes as the user cancelling.
    if (!FileDialog.Execute())
        return nullptr;
    return TBitmapCtrlObject::CreateFromFile(FileDialog.FileName, AOwner);
}

// The palette pictures: one character a pixel, '.' the button's face, the digits and A to F
// the palette's 16 colours (0 black, 1 maroon, 2 green, 3 olive, 4 navy, 5 purple, 6 teal,
// 7 the face, 8 grey, 9 red, A lime, B yellow, C blue, D fuchsia, E aqua, F white).

// A framed landscape with the sun: add an image.
constexpr const char *kImageGlyph[32] = {
    "................................", "................................",
    "................................", "................................",
    "..0000000000000000000000000000..", "..0888888888888888888888888880..",
    "..08EEEEEEEEEEEEEEEEEEEEEEEE80..", "..08EEEEEEEEEEEEEEEEEEEEEEEE80..",
    "..08EEEEEEEEEEEEEEEEEBEEEEEE80..", "..08EEEEEEEEEEEEEEEBBBBBEEEE80..",
    "..08EEEEEEEEEEEEEEEBBBBBEEEE80..", "..08EEEEEEEEEEEEEEBBBBBBBEEE80..",
    "..08EEEEEEEEEEEEEEEBBBBBEEEE80..", "..08EEEEEAAAAAEEEEEBBBBBEEEE80..",
    "..08EEEEAAAAAAAEEEEEEBEEEEEE80..", "..08EEEAAAAAAAAAEEEEEEEEEEEE80..",
    "..08EEAAAAAAAAAAAEEEEEEEEEEE80..", "..08EAAAAAAAAAAAAAEE222EEEEE80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..0888888888888888888888888880..", "..0000000000000000000000000000..",
    "................................", "................................",
    "................................", "................................",
};

// A capital T on its line: add a text.
constexpr const char *kTextGlyph[32] = {
    "................................", "................................",
    "................................", "................................",
    ".....0000000000000000000000.....", ".....0000000000000000000000.....",
    ".....0000000000000000000000.....", ".....0000000000000000000000.....",
    ".....00.......0000.......00.....", ".....00.......0000.......00.....",
    ".....00.......0000.......00.....", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..........000000000000..........", "..........000000000000..........",
    "................................", "...CCCCCCCCCCCCCCCCCCCCCCCCCC...",
    "................................", "................................",
};

// A sheet with lines of text: add a text area.
constexpr const char *kTextAreaGlyph[32] = {
    "................................", "....000000000000000000000000....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF444444444444444444FF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF4444444444444444FFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF444444444444444444FF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF444444444444FFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF44444444444444444FFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF444444444444444444FF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF44444444444444FFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF4444444444FFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....000000000000000000000000....", "................................",
};

// Letters standing on an arc: add an arched text.
constexpr const char *kArcTextGlyph[32] = {
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", ".........11111.....1...1........",
    ".........1.........1...1........", ".........1..........1.1.........",
    ".........1111........1..........", ".........1..........1.1.........",
    "..11111..1.........1...1..11111.", "....1....11111.....1...1....1...",
    "....1.......................1...", "....1........8888888........1...",
    "....1......888.....888......1...", "....1....888.........888....1...",
    "....1...88.............88...1...", "........8...............8.......",
    ".......88...............88......", ".......8.................8......",
    "......88.................88.....", "......8...................8.....",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// The row order is the order of the Objects submenus, the Tools entries and the palette buttons.
// Tags should differ: FindKind keeps the first row with a tag, while the lookup array keeps the
// last.
constexpr TObjectKind kRows[] = {
    {CtrlBMPType, LoadKind<TBitmapCtrlObject>, AddImage, "MenuItem7", "~Images", "MenuItem9", "~Image",
     0x9064, "Add image", kImageGlyph},
    {CtrlTextType, LoadKind<TTextCtrlObject>, AddKind<TTextCtrlObject>, "MenuItem8", "~Texts", "MenuItem10",
     "~Text", 0x9065, "Add text", kTextGlyph},
    {CtrlTextAreaType, LoadKind<TTextAreaCtrlObject>, AddKind<TTextAreaCtrlObject>, "MenuItem38",
     "T~extareas", "MenuItem39", "T~extarea", 0x9066, "Add text area", kTextAreaGlyph},
    {CtrlArcTextType, LoadKind<TArcTextCtrlObject>, AddKind<TArcTextCtrlObject>, "MenuItem56", "Te~xtarch",
     "MenuItem55", "Te~xtarc", 0x9067, "Add arched text", kArcTextGlyph},
};

// A plain linear scan, usable in constant evaluation; under constinit a tag with no row would
// dereference null and fail to compile rather than fail at start-up.
constexpr const TObjectKind *FindKind(int32_t Tag)
{
    for (const TObjectKind &k : kRows)
        if (k.Tag == Tag)
            return &k;
    return nullptr;
}

} // namespace

// Constant initialisation makes the table visible to code that runs during other units' static
// initialisation.
constinit const std::span<const TObjectKind> kObjectKinds{kRows};

// The commands come from the rows, so changing a row's command changes the constant with it.
constinit const int cmAddImage = FindKind(CtrlBMPType)->Command;
constinit const int cmAddText = FindKind(CtrlTextType)->Command;
constinit const int cmAddTextArea = FindKind(CtrlTextAreaType)->Command;
constinit const int cmAddArcText = FindKind(CtrlArcTextType)->Command;

namespace {

// The lookup array spans 0 to the largest tag: were that 4, it would hold 5 entries. Starting from
// 0 keeps at least one entry.
constexpr size_t MaxTag()
{
    int32_t m = 0;
    for (const TObjectKind &k : kRows)
        m = std::max(m, int32_t(k.Tag));
    return size_t(m);
}

// The rows by tag, as the design reader looks up the tag of every record it meets.
constexpr std::array<const TObjectKind *, MaxTag() + 1> kKindsByTag = [] {
    // Value-initialised, so every index without a row reads as null.
    std::array<const TObjectKind *, MaxTag() + 1> t{};
    for (const TObjectKind &k : kRows)
        t[size_t(k.Tag)] = &k;
    return t;
}();

} // namespace

const TObjectKind *KindOfTag(int32_t Tag)
{
    // The unsigned cast turns a negative tag into a huge value, so one comparison rejects both
    // negative and too-large tags: -1 becomes 4294967295 and yields null.
    return uint32_t(Tag) < kKindsByTag.size() ? kKindsByTag[size_t(Tag)] : nullptr;
}

std::unique_ptr<TCtrlObject> ReadObjectRecord(TCtrlObjectType _type, TStream &fs, TPanel *AOwner)
{
    const TObjectKind *kind = KindOfTag(_type);
    // For a tag with no row nothing is read from the stream and null comes back.
    return kind ? kind->Load(AOwner, fs) : nullptr;
}
