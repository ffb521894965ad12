// The design document read from and written to streams and files, without a window.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/DesignFile.h"
#include "objects/Limits.h"
#include "objects/Unit10.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "platform/Classes.h"
#include "tests/editor/DesignBytes.h"
#include "tests/platform/FileHelpers.h"

namespace {

TMemoryStream StreamOf(const std::vector<uint8_t> &bytes)
{
    TMemoryStream s;
    s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    s.SetPosition(0);
    return s;
}

TEST(DesignStream, ReadsEachViewsObjectsAndWritesWhatReadsBackTheSame)
{
    const std::vector<uint8_t> bytes = DesignBytes()
                                           .Byte(2)
                                           .View(true, 0x123456, true)
                                           .View(false, 7, false)
                                           .View(false, 0, true)
                                           .Marker()
                                           .Text(1, 2, 3, 4, "cd")
                                           .Marker()
                                           .Marker()
                                           .Text(5, 6, 7, 8, "back")
                                           .b;
    TMemoryStream in = StreamOf(bytes);
    TDesignDocument doc;
    ASSERT_TRUE(ReadDesign(in, doc, nullptr));
    ASSERT_EQ(doc.ObjectArray(TView::CD).size(), 1u);
    EXPECT_TRUE(doc.ObjectArray(TView::Front).empty());
    ASSERT_EQ(doc.ObjectArray(TView::Back).size(), 1u);
    EXPECT_EQ(dynamic_cast<TTextCtrlObject &>(*doc.ObjectArray(TView::Back)[0]).Text, "back");
    EXPECT_EQ(doc.Settings(TView::CD).FillColor, 0x123456);
    // The settings are written as they were read; the records with the font as looked up.
    const std::vector<uint8_t> once = Written(doc);
    EXPECT_EQ(std::vector<uint8_t>(once.begin(), once.begin() + 23),
              std::vector<uint8_t>(bytes.begin(), bytes.begin() + 23));
    TMemoryStream again = StreamOf(once);
    TDesignDocument reread;
    ASSERT_TRUE(ReadDesign(again, reread, nullptr));
    EXPECT_EQ(Written(reread), once);
}

TEST(DesignStream, AFourthViewMarkerStopsReadingAndKeepsWhatWasRead)
{
    const std::vector<uint8_t> bytes = DesignBytes()
                                           .Header()
                                           .Marker()
                                           .Text(1, 2, 3, 4, "a")
                                           .Marker()
                                           .Marker()
                                           .Marker()
                                           .Text(5, 6, 7, 8, "b")
                                           .b;
    TMemoryStream in = StreamOf(bytes);
    TDesignDocument doc;
    EXPECT_FALSE(ReadDesign(in, doc, nullptr));
    EXPECT_EQ(doc.ObjectArray(TView::CD).size(), 1u);
    EXPECT_TRUE(doc.ObjectArray(TView::Back).empty());

    DesignFileVersion = 1;
    doc.Clear(TView::CD);
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(DesignFileVersion, 2);
}

// A text area's text of up to kMaxTextAreaRecordBytes (its zero byte included) loads whole; a
// record announcing more is damaged: reading stops there with the load error, and what was
// read before stays.
TEST(DesignStream, ATextAreaTextBeyondTheLimitIsADamagedRecord)
{
    const std::string longest(size_t(kMaxTextAreaRecordBytes) - 1, 'w');
    for (const std::string &text : {longest, longest + "w"}) {
        const bool fits = text.size() < size_t(kMaxTextAreaRecordBytes);
        const std::vector<uint8_t> bytes = DesignBytes()
                                               .Header()
                                               .Marker()
                                               .Text(1, 2, 3, 4, "before")
                                               .TextArea(10, 10, 100, 100, text)
                                               .Text(5, 6, 7, 8, "after")
                                               .Marker()
                                               .Marker()
                                               .b;
        TMemoryStream in = StreamOf(bytes);
        TDesignDocument doc;
        EXPECT_EQ(ReadDesign(in, doc, nullptr), fits);
        ASSERT_EQ(doc.ObjectArray(TView::CD).size(), fits ? 3u : 1u);
        EXPECT_EQ(dynamic_cast<TTextCtrlObject &>(*doc.ObjectArray(TView::CD)[0]).Text, "before");
        if (fits) {
            EXPECT_EQ(dynamic_cast<TTextAreaCtrlObject &>(*doc.ObjectArray(TView::CD)[1]).Text, text + '\0');
            EXPECT_EQ(Written(doc).size(), bytes.size());
        }
    }
}

// The text areas of a design hold at most kMaxDesignTextBytes of text together: a design whose
// texts come to exactly that reads whole; one more text area makes it damaged, and what was
// read before stays.
TEST(DesignStream, TextAreasPastTheDesignsTextBudgetAreADamagedDesign)
{
    const std::string longest(size_t(kMaxTextAreaRecordBytes) - 1, 'w');
    const size_t fit = size_t(kMaxDesignTextBytes / kMaxTextAreaRecordBytes);
    ASSERT_EQ(int64_t(fit) * kMaxTextAreaRecordBytes, kMaxDesignTextBytes);
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over);
        DesignBytes d;
        d.Header().Marker();
        for (size_t i = 0; i < fit; ++i)
            d.TextArea(int32_t(i), 0, 100, 100, longest);
        if (over)
            d.TextArea(0, 0, 10, 10, "");
        d.Marker().Text(1, 2, 3, 4, "front").Marker();
        TMemoryStream in = StreamOf(d.b);
        TDesignDocument doc;
        EXPECT_EQ(ReadDesign(in, doc, nullptr), !over);
        EXPECT_EQ(doc.ObjectArray(TView::CD).size(), fit);
        EXPECT_EQ(doc.ObjectArray(TView::Front).size(), over ? 0u : 1u);
    }
}

// A design loaded from its file, read in pieces through a buffer, is the design read from
// memory: whole, and cut off at many points (a cut inside a record, a number or a line,
// the settings or a picture), with the same answer and the same objects read before the cut.
TEST(DesignStream, ADesignLoadedFromAFileIsTheDesignReadFromMemoryWhereverItIsCut)
{
    const std::vector<uint8_t> picture = {
        'B', 'M', 70, 0,  0, 0, 0, 0, 0, 0, 54,  0,  0, 0, 40,  0, 0, 0, 2, 0,   0,   0,   2, 0, 0,
        0,   1,   0,  24, 0, 0, 0, 0, 0, 0, 0,   16, 0, 0, 0,   0, 0, 0, 0, 0,   0,   0,   0, 0, 0,
        0,   0,   0,  0,  0, 0, 0, 0, 0, 0, 255, 0,  0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 0, 0};
    DesignBytes d;
    d.Byte(2).View(true, 0x123456, true).View(false, 7, false).View(false, 0, true).Marker();
    d.Text(1, 2, 3, 4, "cd").Int32(0).TextArea(5, 6, 70, 80, std::string(70000, 'a'));
    d.Int32(2).Int32(1).Int32(9).Int32(9).Int32(20).Int32(20).Line("p.bmp").Int32(int32_t(picture.size()));
    d.b.insert(d.b.end(), picture.begin(), picture.end());
    d.Marker().Text(5, 6, 7, 8, "front").Marker().TextArea(1, 1, 1, 1, "back");
    const std::vector<uint8_t> &whole = d.b;
    TempDir dir("design");
    const std::string file = dir / "cut.cd";
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        if (cut > 300 && whole.size() - cut > 300 && cut % 997 != 0 && !(cut > 70050 && cut < 70300))
            continue;
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        TMemoryStream in = StreamOf(bytes);
        TDesignDocument fromMemory;
        const bool read = ReadDesign(in, fromMemory, nullptr);
        PutFile(file, std::string(bytes.begin(), bytes.end()));
        TDesignDocument fromFile;
        const TDocumentChange c = fromFile.Load(file, TView::CD, nullptr);
        EXPECT_EQ(c.Message, read ? "" : "Error loading, design not fully loaded !");
        for (size_t v = 0; v < 3; ++v)
            ASSERT_EQ(fromFile.ObjectArray(kViews[v]).size(), fromMemory.ObjectArray(kViews[v]).size());
        ASSERT_EQ(Written(fromFile), Written(fromMemory));
        if (cut == whole.size()) {
            EXPECT_TRUE(read);
            EXPECT_EQ(fromFile.ObjectArray(TView::CD).size(), 3u);
            EXPECT_EQ(fromFile.ObjectArray(TView::Back).size(), 1u);
        }
    }
}

// A file larger than a design may be is damaged, and nothing of it is read.
TEST(DesignStream, AFileLargerThanADesignMayBeReadsNothing)
{
    TempDir dir("design");
    const std::string file = dir / "large.cd";
    const std::vector<uint8_t> bytes = DesignBytes().Header().Marker().Text(1, 2, 3, 4, "cd").b;
    PutFile(file, std::string(bytes.begin(), bytes.end()));
    std::filesystem::resize_file(file, uintmax_t(kMaxDesignFileBytes) + 1); // zeros, not written
    TDesignDocument doc;
    EXPECT_EQ(doc.Load(file, TView::CD, nullptr).Message, "Error loading, design not fully loaded !");
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(doc.AFilename(), file);
}

// A view holds up to kMaxViewObjects objects; tags that carry no object do not count. The
// record of one more object in a view makes the design damaged: reading stops there, and
// what was read before stays.
TEST(DesignStream, AViewPastTheMostObjectsIsADamagedDesign)
{
    for (const size_t extra : {0u, 1u}) {
        SCOPED_TRACE(extra);
        DesignBytes d;
        d.Header().Marker();
        for (size_t i = 0; i < kMaxViewObjects; ++i)
            d.Image(int32_t(i), 0, 1, 1, "");
        d.Int32(0).Int32(7);
        if (extra)
            d.Image(1, 1, 1, 1, "one too many");
        d.Marker().Image(2, 2, 2, 2, "front").Marker();
        TMemoryStream in = StreamOf(d.b);
        TDesignDocument doc;
        EXPECT_EQ(ReadDesign(in, doc, nullptr), extra == 0);
        ASSERT_EQ(doc.ObjectArray(TView::CD).size(), kMaxViewObjects);
        EXPECT_EQ(doc.ObjectArray(TView::CD).back()->Display_x, int32_t(kMaxViewObjects - 1));
        EXPECT_EQ(doc.ObjectArray(TView::Front).size(), 1u - extra);
    }
}

} // namespace
