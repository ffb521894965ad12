// Object records: exact bytes, reading back, old versions, damaged and cut-short records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <tuple>

#include "objects/DesignAccount.h"
#include "objects/ObjectKinds.h"
#include "objects/Unit10.h"
#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Endian.h"
#include "platform/Graphics.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

const std::string kCommon = "0a000000 14000000 1e000000 28000000";    // x 10, y 20, height 30, width 40
const std::string kFont = "48656c76 0d0a 08000000 10000000 11000000"; // "Helv", cell 8 x 16, bold italic

// A font as a record describes it, without a lookup.
std::unique_ptr<TFont> HelvFont()
{
    auto f = std::make_unique<TFont>();
    f->FaceName = "Helv";
    f->Width = 8;
    f->Height = 16;
    f->PointSize = 12;
    f->Attributes = faBold | faItalic;
    return f;
}

// An installed font, so that a record read back finds the same font again.
std::unique_ptr<TFont> InstalledFont()
{
    auto f = Screen().CopyFont(Screen().GetFont("DejaVu Sans", 16, 8));
    f->PointSize = 11;
    f->Attributes = faUnderScore;
    return f;
}

template <class T>
void SetBox(T &o)
{
    o.Display_x = 10;
    o.Display_y = 20;
    o.Display_height = 30;
    o.Display_Width = 40;
}

template <class T>
void ExpectBox(const T &o)
{
    EXPECT_EQ(o.Display_x, 10);
    EXPECT_EQ(o.Display_y, 20);
    EXPECT_EQ(o.Display_height, 30);
    EXPECT_EQ(o.Display_Width, 40);
}

// save(load(save(x))) == save(x): everything the record holds survives reading.
template <class T>
void ExpectRoundTrip(const T &x)
{
    auto bytes = Saved(x);
    auto s = StreamOf(bytes, 4);
    auto y = T::Load(nullptr, s);
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(Saved(*y), bytes);
}

// Every record cut shorter than `upTo` bytes (counted after the tag) raises the stream error.
template <class T>
void ExpectCutShortRaises(const std::vector<uint8_t> &record, size_t upTo)
{
    for (size_t len = 4; len < upTo + 4; ++len) {
        std::vector<uint8_t> cut(record.begin(), record.begin() + static_cast<long>(len));
        auto s = StreamOf(cut, 4);
        EXPECT_THROW(T::Load(nullptr, s), EReadError) << "cut at " << len;
    }
}

class Records : public ::testing::Test {
protected:
    void SetUp() override { ResetUnit10Globals(); }
    void TearDown() override
    {
        ResetUnit10Globals();
        DecimalSeparator = '.';
    }
};

TEST_F(Records, TextExactBytesAndReadBack)
{
    TTextCtrlObject t;
    t.Init(nullptr);
    SetBox(t);
    t.Font = HelvFont();
    t.Text = "Hi";
    t.TextColor = 0x112233;
    t.BackgroundColor = 0x445566;
    t.ColoredBackground = true;
    t.HAlign = 1;
    t.VAlign = 2;
    t.TextDirection = 1;
    auto expected = Hex("01000000 02000000" + kCommon + kFont +
                        "4869 0d0a  33221100 66554400 01  0100 0200  0100 0c000000");
    ASSERT_EQ(Saved(t), expected);

    auto s = StreamOf(expected, 4);
    auto r = TTextCtrlObject::Load(nullptr, s);
    ExpectBox(*r);
    EXPECT_EQ(r->ObjectType, CtrlTextType);
    EXPECT_EQ(r->Text, "Hi");
    EXPECT_EQ(r->TextColor, 0x112233);
    EXPECT_EQ(r->BackgroundColor, 0x445566);
    EXPECT_TRUE(r->ColoredBackground);
    EXPECT_EQ(r->HAlign, 1);
    EXPECT_EQ(r->VAlign, 2);
    EXPECT_EQ(r->TextDirection, 1);
    EXPECT_EQ(r->Font->PointSize, 12);
    EXPECT_EQ(r->Font->Attributes, faBold | faItalic);

    t.Font = InstalledFont();
    t.Text = std::string(255, 'x');
    ExpectRoundTrip(t);
    ExpectCutShortRaises<TTextCtrlObject>(expected, expected.size() - 4);
}

TEST_F(Records, TextVersion1LoadsWithDirection0AndSavesVersion2)
{
    auto v1 = Hex("01000000 01000000" + kCommon + kFont + "4869 0d0a  33221100 66554400 00  0200 0100");
    auto s = StreamOf(v1, 4);
    auto t = TTextCtrlObject::Load(nullptr, s);
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(t->TextDirection, 0);
    EXPECT_EQ(t->Object_version, 2);
    EXPECT_EQ(t->HAlign, 2);
    EXPECT_EQ(t->VAlign, 1);
    t->Font = HelvFont();
    EXPECT_EQ(Saved(*t),
              Hex("01000000 02000000" + kCommon + kFont +
                  "4869 0d0a  33221100 66554400 00  0200 0100  0000 0c000000"));
}

TEST_F(Records, TextAreaExactBytesKeepsZeroByteAndCount)
{
    TTextAreaCtrlObject a;
    a.Init(nullptr);
    SetBox(a);
    a.Font = HelvFont();
    a.Text = "ab\r\ncd";
    a.TextColor = 0x112233;
    a.BackgroundColor = 0x445566;
    a.VAlign = 2;
    a.HAlign = 1;
    a.Indent = 20;
    a.FirstLineIndent = true;
    auto record = [](const std::string &textPart) {
        return Hex("04000000 01000000" + kCommon + kFont + "0c000000" + textPart +
                   "33221100 66554400 00  0200 0100 1400 01");
    };
    auto expected = record("07000000 61620d0a636400");
    ASSERT_EQ(Saved(a), expected);

    auto s = StreamOf(expected, 4);
    auto r = TTextAreaCtrlObject::Load(nullptr, s);
    ExpectBox(*r);
    EXPECT_EQ(r->Text, std::string("ab\r\ncd\0", 7));
    EXPECT_EQ(r->VAlign, 2);
    EXPECT_EQ(r->HAlign, 1);
    EXPECT_EQ(r->Indent, 20);
    EXPECT_TRUE(r->FirstLineIndent);
    EXPECT_EQ(r->Font->PointSize, 12);
    EXPECT_EQ(r->GetMenuCaption(), "Text area : ab\r\ncd");

    r->Font = HelvFont();
    EXPECT_EQ(Saved(*r), expected); // the same n, one zero byte

    // An empty text is n = 1 and the zero byte; a text with a zero inside ends there.
    a.Text.clear();
    EXPECT_EQ(Saved(a), record("01000000 00"));
    a.Text = std::string("ab\0cd", 5);
    EXPECT_EQ(Saved(a), record("03000000 616200"));

    a.Font = InstalledFont();
    a.Text = std::string(3000, 'y') + "\r\n" + "z";
    ExpectRoundTrip(a);
    ExpectCutShortRaises<TTextAreaCtrlObject>(expected, expected.size() - 4);
}

TEST_F(Records, ArcTextExactBytesWithFullStopAngles)
{
    DecimalSeparator = ','; // the record uses a full stop whatever the locale
    TArcTextCtrlObject c;
    c.Init(nullptr);
    SetBox(c);
    c.Font = HelvFont();
    c.Text = "CD";
    c.TextColor = 0x112233;
    c.BackgroundColor = 0x445566;
    c.ColoredBackground = true;
    c.StartAngle = 270;
    c.EndAngle = 22.5;
    const std::string head = "05000000 01000000" + kCommon + kFont + "0c000000" +
        "4344 0d0a  33221100 66554400 01 00  323730 0d0a";
    auto expected = Hex(head + "32322e35 0d0a");
    ASSERT_EQ(Saved(c), expected);

    // Read back with either separator.
    for (const char *end : {"32322e35 0d0a", "32322c35 0d0a"}) {
        auto s = StreamOf(Hex(head + end), 4);
        auto r = TArcTextCtrlObject::Load(nullptr, s);
        ExpectBox(*r);
        EXPECT_EQ(r->Text, "CD");
        EXPECT_TRUE(r->ColoredBackground);
        EXPECT_FALSE(r->ColorFullCircle);
        EXPECT_EQ(r->StartAngle, 270);
        EXPECT_EQ(r->EndAngle, 22.5);
    }

    // Cut before the angles: stream error; an empty angle line: conversion error.
    size_t anglesAt = Hex(head).size() - 5;
    ExpectCutShortRaises<TArcTextCtrlObject>(expected, anglesAt - 4);
    auto s = StreamOf(Hex(head), 4);
    EXPECT_THROW(TArcTextCtrlObject::Load(nullptr, s), EConvertError);

    c.Font = InstalledFont();
    c.Text = std::string(300, 'q'); // written and read as its first 255
    c.ColorFullCircle = true;
    c.StartAngle = -12.125;
    ExpectRoundTrip(c);
}

// A 1 x 1 Windows bitmap, 24 bits per pixel, one red pixel.
const std::string kBmp = "424d 3a000000 0000 0000 36000000"
                         "28000000 01000000 01000000 0100 1800 00000000 04000000"
                         "00000000 00000000 00000000 00000000"
                         "0000ff00";

TEST_F(Records, ImageExactBytesAndEmptyPicture)
{
    auto record = Hex("02000000 01000000" + kCommon + HexOf("/tmp/red.bmp") + "0d0a 3a000000" + kBmp);
    auto s = StreamOf(record, 4);
    auto img = TBitmapCtrlObject::Load(nullptr, s);
    ExpectBox(*img);
    EXPECT_EQ(img->FileName, "/tmp/red.bmp");
    ASSERT_TRUE(img->Bitmap);
    EXPECT_FALSE(img->Bitmap->Empty());
    EXPECT_EQ(Saved(*img), record);
    EXPECT_EQ(img->GetMenuCaption(), "Image : /tmp/red.bmp");
    ExpectCutShortRaises<TBitmapCtrlObject>(record, record.size() - 4);

    auto none = Hex("02000000 01000000" + kCommon + HexOf("x.tif") + "0d0a 00000000");
    auto s0 = StreamOf(none, 4);
    auto empty = TBitmapCtrlObject::Load(nullptr, s0);
    EXPECT_TRUE(!empty->Bitmap || empty->Bitmap->Empty());
    EXPECT_EQ(Saved(*empty), none);
}

TEST_F(Records, LineEndsInsideTextLinesAreWrittenAsBlanks)
{
    // A file name may hold CR, LF and byte 26; the reader ends the line at each of them.
    for (const std::string name : {"a\rb.bmp", "a\nb.bmp", "a\r\nb.bmp",
                                   "a\x1a"
                                   "b.bmp"}) {
        SCOPED_TRACE(HexOf(name));
        TBitmapCtrlObject img;
        img.Init(nullptr);
        SetBox(img);
        img.FileName = name;
        img.Bitmap = BitmapOf(kBmp);
        TTextCtrlObject t;
        t.Init(nullptr);
        t.Font = InstalledFont();
        t.Text = name;
        TMemoryStream m;
        img.Save(m);
        t.Save(m);
        m.SetPosition(4);
        auto back = TBitmapCtrlObject::Load(nullptr, m);
        std::string blanks = name;
        std::replace_if(
            blanks.begin(), blanks.end(), [](char c) { return c == 13 || c == 10 || c == 26; }, ' ');
        EXPECT_EQ(back->FileName, blanks);
        ExpectBox(*back);
        ASSERT_TRUE(back->Bitmap);
        TMemoryStream picture;
        back->Bitmap->SaveToStream(picture);
        EXPECT_EQ(picture.Bytes(), Hex(kBmp));
        m.SetPosition(m.GetPosition() + 4);
        EXPECT_EQ(TTextCtrlObject::Load(nullptr, m)->Text, blanks);
        EXPECT_EQ(m.Remaining(), 0);
    }
}

TEST_F(Records, ByteCountsBeyondTheStreamRaiseBeforeAllocating)
{
    const std::string imageHead = "01000000" + kCommon + "780d0a";
    const std::string areaHead = "01000000" + kCommon + kFont + "0c000000";
    for (const char *n : {"ffffffff", "00000080", "ffffff7f", "05000000"}) {
        auto si = StreamOf(Hex(imageHead + n + "00000000"));
        EXPECT_THROW(TBitmapCtrlObject::Load(nullptr, si), EReadError) << n;
        auto sa = StreamOf(Hex(areaHead + n + "00000000"));
        EXPECT_THROW(TTextAreaCtrlObject::Load(nullptr, sa), EReadError) << n;
    }
}

// An uncompressed bitmap file of width x height pixels at that depth (a grey palette for 8),
// or with runLength an 8-bit run-length one of colour 0 (a run of width, at most 255, and
// the end of the row, a row).
std::vector<uint8_t> BitmapFile(int32_t width, int32_t height, uint16_t bits, bool runLength = false)
{
    const uint32_t palette = bits == 8 ? 1024 : 0;
    const uint32_t row = runLength ? 4 : (uint32_t(width) * bits / 8 + 3) / 4 * 4, data = 54 + palette;
    std::vector<uint8_t> b(data + row * uint32_t(height) + (runLength ? 2 : 0), 0);
    const auto put = [&](size_t at, uint32_t v, int n) { PutLe(&b[at], v, n); };
    b[0] = 'B';
    b[1] = 'M';
    put(2, uint32_t(b.size()), 4);
    put(10, data, 4);
    put(14, 40, 4);
    put(18, uint32_t(width), 4);
    put(22, uint32_t(height), 4);
    put(26, 1, 2);
    put(28, bits, 2);
    for (uint32_t i = 0; i < palette / 4; ++i)
        put(54 + 4 * i, i * 0x010101, 4);
    if (runLength) {
        put(30, 1, 4); // RLE8
        for (uint32_t y = 0; y < uint32_t(height); ++y)
            put(data + row * y, uint32_t(width), 1);
        put(b.size() - 1, 1, 1); // the end of the picture
    }
    return b;
}

// An image object's record holding the picture file's bytes.
std::vector<uint8_t> PictureRecord(const std::vector<uint8_t> &picture)
{
    auto record = Hex("02000000 01000000" + kCommon + HexOf("p.bmp") + "0d0a");
    AppendLe32(record, uint32_t(picture.size()));
    record.insert(record.end(), picture.begin(), picture.end());
    return record;
}

// What an object costs a design: its record's bytes, the pixels a picture holds decoded (a
// run-length picture's; the others are drawn from their file's bytes), a text area's text
// with its zero byte.
TEST_F(Records, AnObjectCostsItsRecordItsPictureAndItsText)
{
    // An image record is 35 bytes (tag, common part, "p.bmp" and its line end, the count) and
    // its picture: 54 bytes of headers, a palette of 1024 for 8 bits, the rows.
    const struct {
        const char *name;
        std::vector<uint8_t> picture;
        int64_t fileBytes, decodedPixels;
    } pictures[] = {
        {"8 bits", BitmapFile(40, 30, 8), 35 + 54 + 1024 + 40 * 30, 0},
        {"24 bits", BitmapFile(40, 30, 24), 35 + 54 + 120 * 30, 0},
        {"32 bits", BitmapFile(40, 30, 32), 35 + 54 + 160 * 30, 0},
        {"run-length", BitmapFile(40, 30, 8, true), 35 + 54 + 1024 + 4 * 30 + 2, 40 * 30},
    };
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.name);
        auto s = StreamOf(PictureRecord(p.picture), 4);
        const TDesignCost c = TBitmapCtrlObject::Load(nullptr, s)->Cost();
        EXPECT_EQ(c.FileBytes, p.fileBytes);
        EXPECT_EQ(c.DecodedPixels, p.decodedPixels);
        EXPECT_EQ(c.TextBytes, 0);
    }
    TTextAreaCtrlObject a;
    a.Init(nullptr);
    a.Font = HelvFont();
    a.Text = std::string("four") + '\0' + "after the zero";
    const TDesignCost area = a.Cost();
    EXPECT_EQ(area.FileBytes, 71); // as in TextAreaExactBytesKeepsZeroByteAndCount, 5 bytes of text
    EXPECT_EQ(area.TextBytes, 5);
    EXPECT_EQ(area.DecodedPixels, 0);
    TTextCtrlObject t;
    t.Init(nullptr);
    t.Font = HelvFont();
    t.Text = "Hi";
    const TDesignCost text = t.Cost();
    EXPECT_EQ(text.FileBytes, 65); // as in TextExactBytesAndReadBack
    EXPECT_EQ(text.TextBytes, 0);
    EXPECT_EQ(text.DecodedPixels, 0);
}

// A picture whose header claims sides of 2^31 pixels each is refused by the picture reader,
// not counted as a sum that ran over.
TEST_F(Records, APictureOfTheLargestSidesIsRefused)
{
    std::vector<uint8_t> picture = BitmapFile(1, 1, 32);
    for (const size_t at : {size_t(18), size_t(22)}) { // -2^31
        picture[at] = 0;
        picture[at + 3] = 0x80;
    }
    const std::vector<uint8_t> record = PictureRecord(picture);
    auto s = StreamOf(record, 4);
    EXPECT_THROW(TBitmapCtrlObject::Load(nullptr, s), Exception);
}

TEST_F(Records, MenuCaptions)
{
    TTextCtrlObject t;
    t.Init(nullptr);
    TTextAreaCtrlObject a;
    a.Init(nullptr);
    TArcTextCtrlObject c;
    c.Init(nullptr);
    TBitmapCtrlObject b;
    b.Init(nullptr);
    EXPECT_EQ(t.GetMenuCaption(), "Text : ");
    t.Text = "abcdefghijklmnopqrstuvwxyz0123";
    EXPECT_EQ(t.GetMenuCaption(), "Text : abcdefghijklmnopqrstuvwxy");
    a.Text = "äöüäöüäöüäöüäöüäöüäöüäöüäöü"; // 27 two-byte characters
    EXPECT_EQ(a.GetMenuCaption(), "Text area : äöüäöüäöüäöüäöüäöüäöüäöüä");
    c.Text = "Arc";
    EXPECT_EQ(c.GetMenuCaption(), "Arc Text : Arc");
    b.FileName = "/" + std::string(253, 'p');
    EXPECT_EQ(b.GetMenuCaption(), ("Image : /" + std::string(253, 'p')).substr(0, 255));
}

TEST_F(Records, BoxesAnywhereDrawWithTheirSumsWrappingRound)
{
    // A damaged design can put a box anywhere, up to both integer limits: the sums of its
    // drawing wrap round in 32 bits, as the design's arithmetic does (the sanitizer build
    // stops at any that overflows), on the panel and through the printer converter.
    auto panel = WhitePanel(120, 100);
    auto image = std::make_unique<TBitmapCtrlObject>();
    image->Bitmap = BitmapOf(kBmp);
    auto text = std::make_unique<TTextCtrlObject>();
    text->Text = "Wrap";
    auto area = std::make_unique<TTextAreaCtrlObject>();
    area->Text = "A text area\r\nof lines";
    auto arc = std::make_unique<TArcTextCtrlObject>();
    arc->Text = "Arc";
    arc->ColoredBackground = true;
    std::vector<TCtrlObject *> kinds{image.get(), text.get(), area.get(), arc.get()};
    for (TCtrlObject *o : kinds)
        o->Init(panel.get());
    TPrinterConvert pc;
    pc.ScaleX = pc.ScaleY = 0.25;
    pc.OffsetX = pc.OffsetY = 100;
    const int32_t M = INT32_MAX, m = INT32_MIN;
    const std::array<int32_t, 4> boxes[] = {// x, y, height, width
                                            {M - 1, M - 1, M, M}, {m + 1, m + 1, m, m}, {M, M, -1, -1},
                                            {M, m, M, m},         {100, 100, M, 7},     {0, 0, m, m}};
    for (TCtrlObject *o : kinds)
        for (const auto &box : boxes)
            for (const TPrinterConvert *convert :
                 {static_cast<const TPrinterConvert *>(nullptr), static_cast<const TPrinterConvert *>(&pc)}) {
                std::tie(o->Display_x, o->Display_y, o->Display_height, o->Display_Width) =
                    std::tie(box[0], box[1], box[2], box[3]);
                auto s = StreamOf(Saved(*o), 4);
                auto read = ReadObjectRecord(o->ObjectType, s, panel.get());
                ASSERT_NE(read, nullptr);
                read->DrawOn(panel->Canvas(), convert);
            }
}

} // namespace

// Each kind of the table reads its own records: an object saved and read back through its
// tag is of the same kind; the tags that carry no object read nothing.
TEST(ObjectKinds, EachTagReadsItsOwnKindAndOtherTagsReadNothing)
{
    std::vector<std::unique_ptr<TCtrlObject>> made;
    made.push_back(std::make_unique<TBitmapCtrlObject>());
    made.push_back(std::make_unique<TTextCtrlObject>());
    made.push_back(std::make_unique<TTextAreaCtrlObject>());
    made.push_back(std::make_unique<TArcTextCtrlObject>());
    ASSERT_EQ(made.size(), kObjectKinds.size());
    for (size_t i = 0; i < made.size(); ++i) {
        made[i]->Init(nullptr);
        EXPECT_EQ(made[i]->ObjectType, kObjectKinds[i].Tag);
        TMemoryStream s;
        made[i]->Save(s);
        s.SetPosition(0);
        const auto tag = static_cast<TCtrlObjectType>(s.ReadInt32());
        auto back = ReadObjectRecord(tag, s, nullptr);
        ASSERT_NE(back, nullptr);
        const TCtrlObject &read = *back, &written = *made[i];
        EXPECT_EQ(typeid(read), typeid(written));
        EXPECT_EQ(s.GetPosition(), s.GetSize());
    }
    for (int32_t tag : {0, 3, 6, -1}) {
        TMemoryStream s;
        s.WriteInt32(1);
        s.SetPosition(0);
        EXPECT_EQ(ReadObjectRecord(static_cast<TCtrlObjectType>(tag), s, nullptr), nullptr);
        EXPECT_EQ(s.GetPosition(), 0);
    }
}
