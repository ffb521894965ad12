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

// Data sub-blocks, 1 to 255 bytes each, kept joined in one buffer beside their lengths, so
// that they cost about the bytes they came in whatever their sizes.
class TSubBlockList {
public:
    int Count() const { return static_cast<int>(lengths_.size()); }
    // Bytes of all blocks together.
    int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
    // Appends s as a block; longer than 255 bytes as several, the last one shorter; nothing
    // for an empty s.
    void Add(const std::string &s);
    // Appends the data sub-blocks that start at the stream's position (each a length byte and
    // that many bytes) up to the zero-length block, which is consumed, or the end of the
    // data; a block cut short keeps the bytes that arrived. Answers the bytes appended.
    int64_t ReadFrom(TStream &stream);
    // Block i, 0-based; raises EListError outside 0 to Count - 1.
    std::string operator[](int i) const;
    // The joined bytes of all blocks; where block i (0-based, unchecked) starts among them,
    // and its length.
    const uint8_t *Bytes() const { return reinterpret_cast<const uint8_t *>(bytes_.data()); }
    int64_t OffsetOf(int i) const;
    int32_t Length(int i) const { return lengths_[static_cast<size_t>(i)]; }

private:
    static constexpr int kStep = 256; // blocks between two recorded offsets
    void AddLength(size_t n);
    void AddBlock(const uint8_t *bytes, size_t n);
    // Room for that many more bytes and blocks.
    void MakeRoom(int64_t bytes, size_t blocks);

    std::string bytes_;
    std::vector<uint8_t> lengths_;
    std::vector<int64_t> offsets_; // where block k * kStep starts
    int64_t total_ = 0;            // bytes in blocks; bytes_ holds as many
};

// The data sub-blocks of one image, read back byte by byte across block boundaries.
class TByteBuffer {
public:
    int64_t DataSize = 0;   // total bytes added
    TSubBlockList Blocks;   // the sub-blocks, never empty
    int32_t BlockIndex = 0; // 1-based number of the current block
    int32_t ByteIndex = 0;  // 1-based position of the next byte in the current block

    void AddString(const std::string &s);
    // Appends the sub-blocks at the stream's position, as TSubBlockList::ReadFrom.
    void ReadFrom(TStream &stream);
    // Block i, 1-based; raises EListError outside 1 to the number of blocks.
    std::string GetString(int32_t i) const { return Blocks[i - 1]; }
    // Back to the first byte of the first block; raises EListError when there is none.
    void Reset();
    // The next byte; raises EListError past the last block.
    uint8_t GetNextByte()
    {
        if (ByteIndex > blockLength_)
            NextBlock();
        return Blocks.Bytes()[blockStart_ + ByteIndex++ - 1];
    }

private:
    void NextBlock();
    int64_t blockStart_ = 0;   // where the current block starts in Blocks' bytes
    int32_t blockLength_ = -1; // none before Reset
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
    std::unique_ptr<TSubBlockList> PlainTextData;   // data sub-blocks of a plain text extension
    std::unique_ptr<TSubBlockList> ApplicationData; // of an application extension
    std::unique_ptr<TSubBlockList> CommentData;     // of a comment extension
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
