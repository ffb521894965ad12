// Heap byte arrays for pixel data: a bounds-checked block and a row-major byte matrix.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/SysUtils.h"

VARDEL_EXCEPTION_KIND(EIndexOutOfBounds, Exception)

// One zero-filled block of bytes, written by 1-based position.
class TBigByteArray {
public:
    uint8_t *Data = nullptr; // none when Size is 0
    int32_t Size = 0;

    // Raises ENotEnoughMemory when the block cannot be obtained.
    explicit TBigByteArray(int32_t size);
    ~TBigByteArray();
    TBigByteArray(const TBigByteArray &) = delete;
    TBigByteArray &operator=(const TBigByteArray &) = delete;

    // Raises EIndexOutOfBounds outside 1 to Size.
    void SetValue(int32_t index, uint8_t value);
};

// Cols x Rows bytes stored row after row, row 1 first.
class TByteArray2D {
public:
    std::unique_ptr<TBigByteArray> Data;
    int32_t Cols = 0;
    int32_t Rows = 0;

    // All zero. A product Cols x Rows beyond 32 bits raises ENotEnoughMemory.
    TByteArray2D(int32_t cols, int32_t rows);
    ~TByteArray2D();

    // A copy of row (1-based); the caller owns it. Rows outside 1 to Rows raise
    // EIndexOutOfBounds, as SetRow does.
    std::unique_ptr<TBigByteArray> GetRow(int32_t row) const;
    // Copies arr into the row; arr must hold exactly Cols bytes.
    void SetRow(int32_t row, const TBigByteArray &arr);
    // Copies Cols bytes from bytes into the row.
    void SetRow(int32_t row, const uint8_t *bytes);
    // Start of a row inside Data (1-based row, unchecked).
    const uint8_t *RowPtr(int32_t row) const;

private:
    void CheckRow(int32_t row) const;
    void CopyRow(int32_t row, const uint8_t *bytes);
};

// The error of a block that cannot be obtained, for a request of size bytes.
[[noreturn]] void RaiseNotEnoughMemory(int64_t size);
