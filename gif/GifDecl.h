// Shared declarations of the GIF reader: the compressed-data buffer, extension blocks,
// the reader's exception, the image-file type test and the interlaced row order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/SysUtils.h"

VARDEL_EXCEPTION_KIND(EGifException, Exception)

// The data sub-blocks of one image, read back byte by byte across block boundaries.
class TByteBuffer {
public:
    int64_t DataSize = 0;     // total bytes added
    TStringList Blocks;       // one string per sub-block, never empty
    std::string CurrentBlock; // copy of the block being read
    int32_t BlockIndex = 0;   // 1-based number of the current block
    int32_t ByteIndex = 0;    // 1-based position of the next byte in CurrentBlock

    void AddString(const std::string &s);
    // Block i, 1-based; raises EListError outside 1 to the number of blocks.
    const std::string &GetString(int32_t i) const { return Blocks[i - 1]; }
    // Back to the first byte of the first block; raises EListError when there is none.
    void Reset();
    // The next byte; raises EListError past the last block.
    uint8_t GetNextByte()
    {
        if (ByteIndex > static_cast<int32_t>(CurrentBlock.size()))
            nextBlock();
        return static_cast<uint8_t>(CurrentBlock[static_cast<size_t>(ByteIndex++ - 1)]);
    }

private:
    void nextBlock();
};

enum TExtensionKind : int32_t {
    GraphicControlExtension = 0,
    PlainTextExtension = 1,
    ApplicationExtension = 2,
    CommentExtension = 3,
};

// The fixed bytes that follow an extension's label, as read.
struct TGraphicControlPart {
    uint8_t BlockSize = 0;
    uint8_t PackedFields = 0;
    uint16_t DelayTime = 0;
    uint8_t TransparentColorIndex = 0;
    uint8_t BlockTerminator = 0;
};
struct TPlainTextPart {
    uint8_t BlockSize = 0;
    uint16_t GridLeft = 0;
    uint16_t GridTop = 0;
    uint16_t GridWidth = 0;
    uint16_t GridHeight = 0;
    uint8_t CellWidth = 0;
    uint8_t CellHeight = 0;
    uint8_t ForegroundColorIndex = 0;
    uint8_t BackgroundColorIndex = 0;
};
struct TApplicationPart {
    uint8_t BlockSize = 0;
    char Identifier[8] = {};
    char AuthenticationCode[3] = {};
};

// One extension block; only the parts of its Kind are filled.
struct TExtensionRec {
    TExtensionKind Kind = GraphicControlExtension;
    TGraphicControlPart GraphicControl;
    TPlainTextPart PlainText;
    TApplicationPart Application;
    std::unique_ptr<TStringList> PlainTextData;   // data sub-blocks of a plain text extension
    std::unique_ptr<TStringList> ApplicationData; // of an application extension
    std::unique_ptr<TStringList> CommentData;     // of a comment extension
};

class TExtension {
public:
    TExtensionRec EXTREC;
};

// Extensions in file order; owns them.
class TExtensionList {
public:
    TExtensionList() = default;
    ~TExtensionList();
    TExtensionList(const TExtensionList &) = delete;
    TExtensionList &operator=(const TExtensionList &) = delete;

    TExtension &Add(std::unique_ptr<TExtension> e);
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError outside 0 to Count - 1.
    TExtension &operator[](int i) const;

private:
    std::vector<std::unique_ptr<TExtension>> items_;
};

// 0 for a BMP file, 1 for a GIF file, 2 for anything else (also a file that cannot be
// opened or is shorter than its signature). Decided by extension and signature, both
// without regard to case. Never raises.
int GetImageFileType(const std::string &fileName);

// The row after row in an interlaced image of height rows; pass (1 to 4) moves on when a
// pass ends. After the fourth pass the result lies past the last row.
int32_t NextInterlaceRow(int32_t row, int32_t height, int32_t &pass);

// The platform list's index error for index i.
[[noreturn]] void RaiseListIndexError(int i);
