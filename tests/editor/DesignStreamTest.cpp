// The design document read from and written to memory streams, without a window.
#include <gtest/gtest.h>

#include "editor/DesignFile.h"
#include "objects/Unit10.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "platform/Classes.h"
#include "tests/editor/DesignBytes.h"

namespace {

TMemoryStream StreamOf(const std::vector<uint8_t> &bytes)
{
    TMemoryStream s;
    s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    s.SetPosition(0);
    return s;
}

std::vector<uint8_t> Written(const TDesignDocument &doc)
{
    TMemoryStream s;
    WriteDesign(s, doc);
    return std::vector<uint8_t>(s.Memory(), s.Memory() + s.GetSize());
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
    ASSERT_EQ(doc.ObjectArray[0].size(), 1u);
    EXPECT_TRUE(doc.ObjectArray[1].empty());
    ASSERT_EQ(doc.ObjectArray[2].size(), 1u);
    EXPECT_EQ(dynamic_cast<TTextCtrlObject &>(*doc.ObjectArray[2][0]).Text, "back");
    EXPECT_EQ(doc.Settings[0].FillColor, 0x123456);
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
    EXPECT_EQ(doc.ObjectArray[0].size(), 1u);
    EXPECT_TRUE(doc.ObjectArray[2].empty());

    DesignFileVersion = 1;
    doc.Clear(&doc.ObjectArray[0]);
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(DesignFileVersion, 2);
}

// A text area's text of up to kMaxTextAreaBytes (its zero byte included) loads whole; a
// record announcing more is damaged: reading stops there with the load error, and what was
// read before stays.
TEST(DesignStream, ATextAreaTextBeyondTheLimitIsADamagedRecord)
{
    const std::string longest(size_t(kMaxTextAreaBytes) - 1, 'w');
    for (const std::string &text : {longest, longest + "w"}) {
        const bool fits = text.size() < size_t(kMaxTextAreaBytes);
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
        ASSERT_EQ(doc.ObjectArray[0].size(), fits ? 3u : 1u);
        EXPECT_EQ(dynamic_cast<TTextCtrlObject &>(*doc.ObjectArray[0][0]).Text, "before");
        if (fits) {
            EXPECT_EQ(dynamic_cast<TTextAreaCtrlObject &>(*doc.ObjectArray[0][1]).Text, text + '\0');
            EXPECT_EQ(Written(doc).size(), bytes.size());
        }
    }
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
        ASSERT_EQ(doc.ObjectArray[0].size(), kMaxViewObjects);
        EXPECT_EQ(doc.ObjectArray[0].back()->Display_x, int32_t(kMaxViewObjects - 1));
        EXPECT_EQ(doc.ObjectArray[1].size(), 1u - extra);
    }
}

} // namespace
