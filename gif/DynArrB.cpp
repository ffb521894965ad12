/*
 * Zero-filled byte arrays indexed from 1. TByteArray2D keeps its rows one after another in a
 * single TBigByteArray of cols times rows bytes. Row r starts at byte (r - 1) * Cols. Bad sizes
 * raise ENotEnoughMemory and bad indices raise EIndexOutOfBounds.
 */
#include "gif/DynArrB.h"

#include <cstdlib>
#include <cstring>

namespace {
const char *const kIndexOutOfBounds = "Dynamic array index out of bounds";
}

void RaiseNotEnoughMemory(int64_t size)
{
    throw ENotEnoughMemory("error in TBigByteArray.create: Not enough contiguous memory available\r\n"
                           " requested memory block: " +
                           IntToStr(size) + " bytes");
}

TBigByteArray::TBigByteArray(int32_t size)
{
    // A negative size raises. Size 0 allocates nothing. Any other size gets calloc's zeroed block.
    if (size < 0)
        RaiseNotEnoughMemory(size);
    if (size > 0) {
        Data = static_cast<uint8_t *>(std::calloc(static_cast<size_t>(size), 1));
        if (!Data)
            RaiseNotEnoughMemory(size);
    }
    Size = size;
}

TBigByteArray::~TBigByteArray()
{
    std::free(Data);
    Data = nullptr;
    Size = 0;
}

void TBigByteArray::SetValue(int32_t index, uint8_t value)
{
    // Valid indices run from 1 to Size, so index 0 raises.
    if (index < 1 || index > Size)
        throw EIndexOutOfBounds(kIndexOutOfBounds);
    Data[index - 1] = value;
}

static int32_t CheckedProduct(int32_t cols, int32_t rows)
{
    // The product is taken in 64 bits: 70000 x 70000 = 4,900,000,000 exceeds INT32_MAX and raises
    // instead of wrapping.
    int64_t n = int64_t(cols) * int64_t(rows);
    if (cols < 0 || rows < 0 || n > INT32_MAX)
        RaiseNotEnoughMemory(n);
    return static_cast<int32_t>(n);
}

TByteArray2D::TByteArray2D(int32_t cols, int32_t rows)
    : Data(std::make_unique<TBigByteArray>(CheckedProduct(cols, rows))),
      Cols(cols),
      Rows(rows)
{
}

TByteArray2D::~TByteArray2D() = default;

const uint8_t *TByteArray2D::RowPtr(int32_t row) const
{
    // Nothing is checked here, so callers run CheckRow first. With 10 columns, row 3 starts at
    // offset 20.
    return Data->Data + int64_t(row - 1) * Cols;
}

std::unique_ptr<TBigByteArray> TByteArray2D::GetRow(int32_t row) const
{
    CheckRow(row);
    auto arr = std::make_unique<TBigByteArray>(Cols);
    if (Cols > 0)
        std::memcpy(arr->Data, RowPtr(row), static_cast<size_t>(Cols));
    return arr;
}

void TByteArray2D::SetRow(int32_t row, const TBigByteArray &arr)
{
    CheckRow(row);
    // The row must hold exactly Cols bytes.
    if (arr.Size != Cols)
        throw Exception("Row doesn't have equal number of elements as Matrix row");
    CopyRow(row, arr.Data);
}

void TByteArray2D::SetRow(int32_t row, const uint8_t *bytes)
{
    CheckRow(row);
    // bytes must point to at least Cols readable bytes.
    CopyRow(row, bytes);
}

void TByteArray2D::CheckRow(int32_t row) const
{
    if (row < 1 || row > Rows)
        throw EIndexOutOfBounds(kIndexOutOfBounds);
}

void TByteArray2D::CopyRow(int32_t row, const uint8_t *bytes)
{
    if (Cols > 0)
        std::memcpy(Data->Data + int64_t(row - 1) * Cols, bytes, static_cast<size_t>(Cols));
}
