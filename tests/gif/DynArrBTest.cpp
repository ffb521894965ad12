/*
 * Checks the byte containers and colour tables the GIF code builds on. TBigByteArray is indexed
 * from one, starts zeroed and rejects out-of-range writes without touching its data. TByteArray2D
 * keeps its rows one after another in one TBigByteArray, checks row numbers before row lengths,
 * and reports a size too large for 32 bits as lack of memory. TColorTable fills its entries by
 * count: a small default pair, a sixteen-colour palette or a grey ramp.
 */
#include <gtest/gtest.h>

#include "gif/ColorTbl.h"
#include "gif/DynArrB.h"

TEST(BigByteArray, WritesOnlyInsideOneToSize)
{
    // An array of size zero has no buffer at all, so even index 1 is out of range.
    TBigByteArray empty(0);
    EXPECT_EQ(empty.Data, nullptr);
    EXPECT_THROW(empty.SetValue(1, 7), EIndexOutOfBounds);

    TBigByteArray a(3);
    EXPECT_EQ(a.Data[0] | a.Data[1] | a.Data[2], 0);
    a.SetValue(3, 9);
    EXPECT_EQ(a.Data[2], 9);
    for (int bad : {0, 4, -1}) {
        try {
            a.SetValue(bad, 5);
            ADD_FAILURE() << bad;
        } catch (const EIndexOutOfBounds &e) {
            EXPECT_STREQ(e.what(), "Dynamic array index out of bounds");
        }
    }
    EXPECT_EQ(a.Data[0], 0);
    EXPECT_EQ(a.Data[2], 9);
}

TEST(ByteArray2D, RowsAreStoredAfterEachOther)
{
    TByteArray2D m(3, 2);
    ASSERT_EQ(m.Data->Size, 6);
    TBigByteArray row(3);
    row.SetValue(1, 1);
    row.SetValue(2, 2);
    row.SetValue(3, 3);
    m.SetRow(2, row);
    EXPECT_EQ(std::vector<uint8_t>(m.Data->Data, m.Data->Data + 6), (std::vector<uint8_t>{0, 0, 0, 1, 2, 3}));
    // GetRow hands back a separate array of Cols bytes, so its Size is the column count.
    auto copy = m.GetRow(2);
    EXPECT_EQ(copy->Size, 3);
    EXPECT_EQ(copy->Data[2], 3);

    // Zero columns still accept row 5 of 5 and give an empty row; zero rows give an empty buffer.
    TByteArray2D none(0, 5);
    EXPECT_EQ(none.GetRow(5)->Size, 0);
    TByteArray2D flat(4, 0);
    EXPECT_EQ(flat.Data->Size, 0);
}

TEST(ByteArray2D, SetRowChecksTheRowBeforeTheLength)
{
    TByteArray2D m(3, 2);
    TBigByteArray four(4);
    // Rows 3 and 0 fail on the row number even though the length is wrong too; only a valid row
    // reaches the length check, which throws a plain Exception.
    EXPECT_THROW(m.SetRow(3, four), EIndexOutOfBounds);
    EXPECT_THROW(m.SetRow(0, four), EIndexOutOfBounds);
    try {
        m.SetRow(1, four);
        ADD_FAILURE();
    } catch (const EIndexOutOfBounds &) {
        ADD_FAILURE() << "wrong kind";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Row doesn't have equal number of elements as Matrix row");
    }
    EXPECT_THROW(m.GetRow(3), EIndexOutOfBounds);
}

TEST(ByteArray2D, ProductBeyondThirtyTwoBitsIsNotEnoughMemory)
{
    try {
        // 65535 times 65535 is 4294836225, and the message carries that full product rather than a
        // wrapped value.
        TByteArray2D m(65535, 65535);
        ADD_FAILURE();
    } catch (const ENotEnoughMemory &e) {
        EXPECT_STREQ(e.what(),
                     "error in TBigByteArray.create: Not enough contiguous memory available\r\n"
                     " requested memory block: 4294836225 bytes");
    }
}

TEST(ColorTable, DefaultEntriesByCount)
{
    const TColorEntry black{0, 0, 0}, white{255, 255, 255};
    // Counts 0 and 2 both leave black, white, black in the first three entries, and Entries
    // reaches past Count.
    for (uint16_t n : std::initializer_list<uint16_t>{0, 2}) {
        TColorTable t(n);
        EXPECT_EQ(t.Count, n);
        EXPECT_EQ(t.Entries[0], black);
        EXPECT_EQ(t.Entries[1], white);
        EXPECT_EQ(t.Entries[2], black);
    }
    TColorTable four(4);
    EXPECT_EQ(four.GetCount(), 4);
    // Count 4 leaves every entry black.
    for (const TColorEntry &e : four.Entries)
        EXPECT_EQ(e, black);

    TColorTable sixteen(16);
    EXPECT_EQ(sixteen.Entries[1], MakeRGB(0x80, 0, 0));
    EXPECT_EQ(sixteen.Entries[8], MakeRGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(sixteen.Entries[14], MakeRGB(0, 0xFF, 0xFF));
    EXPECT_EQ(sixteen.Entries[15], white);
    EXPECT_EQ(sixteen.Entries[16], black);

    TColorTable grey(256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(grey.Entries[i], MakeRGB(uint8_t(i), uint8_t(i), uint8_t(i)));
    grey.SetCount(8);
    EXPECT_EQ(grey.Count, 8);
}
