// Reading GIF 87a and 89a files: the file with its screen descriptor and global colour
// table, its images with their extensions and compressed data, the LZW decoder, and the
// conversion of the first image into an 8-bit bitmap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gif/ColorTbl.h"
#include "gif/DynArrB.h"
#include "gif/GifDecl.h"
#include "platform/Limits.h"
#include "platform/Classes.h"

class TBitmap;
class TGifFile;

// State of the LZW code reader.
struct TLZWState {
    int16_t BitsLeft = 0;     // bits of CurrentByte not yet used
    uint32_t CurrentByte = 0; // the data byte taken last
    int32_t Row = 0;          // 0-based pixel row being filled
    int32_t Pass = 1;         // interlace pass, 1 to 4
    uint8_t CodeSize = 0;     // minimum code size, 2 to 9
    int16_t CodeWidth = 0;    // width of the next code, CodeSize + 1 up to 12
    uint16_t ClearCode = 0;
    uint16_t EndCode = 0;
    uint16_t HighPixelCode = 0; // highest code that stands for a single pixel value
};

// Sets up the state for a minimum code size; raises EGifException "Bad code Size" outside
// 2 to 9.
void InitLZW(TLZWState &state, uint8_t codeSize);

// The next code of state.CodeWidth bits, least significant bit first. Takes bytes only as
// they are needed; raises the buffer's EListError when the data runs out.
inline uint16_t ReadCode(TLZWState &state, TByteBuffer &buffer)
{
    if (state.BitsLeft == 0) {
        state.CurrentByte = buffer.GetNextByte();
        state.BitsLeft = 8;
    }
    uint32_t value = state.CurrentByte >> (8 - state.BitsLeft);
    while (state.CodeWidth > state.BitsLeft) {
        state.CurrentByte = buffer.GetNextByte();
        value |= state.CurrentByte << state.BitsLeft;
        state.BitsLeft = static_cast<int16_t>(state.BitsLeft + 8);
    }
    state.BitsLeft = static_cast<int16_t>(state.BitsLeft - state.CodeWidth);
    return static_cast<uint16_t>(value & ((1u << state.CodeWidth) - 1));
}

// One image of a GIF file.
class TGifSubImage {
public:
    uint8_t LZWCodeSize = 0;
    std::unique_ptr<TByteBuffer> CompressedData;
    TGifFile *GifFile = nullptr; // not owned
    std::unique_ptr<TExtensionList> Extensions;
    uint16_t ImageLeft = 0;
    uint16_t ImageTop = 0;
    uint16_t ImageWidth = 0;
    uint16_t ImageHeight = 0;
    uint8_t StatusByte = 0;
    bool Interlaced = false;
    bool HasLocalColorTable = false;
    uint8_t BitsPerPixel = 0;
    // ImageWidth x ImageHeight colour indexes, row 1 on top; 0 x 0 when not decoded.
    std::unique_ptr<TByteArray2D> Pixels;
    std::unique_ptr<TColorTable> LocalColorTable;

    // nColors must be a power of two from 2 to 256, else EGifException.
    TGifSubImage(uint16_t nColors, TGifFile *gifFile);
    ~TGifSubImage();
    TGifSubImage(const TGifSubImage &) = delete;
    TGifSubImage &operator=(const TGifSubImage &) = delete;

    // Takes ownership of the list.
    void SetExtensions(std::unique_ptr<TExtensionList> list);
    // Reads descriptor, local colour table and data (the image separator already consumed).
    // With decode, decodes the pixels; without, only checks the data as decoding does first,
    // and Pixels stays empty (0 x 0).
    void LoadFromStream(TStream &stream, bool decode = true);
    void ReadImageDescriptor(TStream &stream);
    void DecodeStatusByte();
    void ReadLocalColorTable(TStream &stream);
    void ReadImageData(TStream &stream);
    // Decodes CompressedData into Pixels. Raises only for a bad code size, an image without
    // data, a picture larger than a bitmap takes and a huge one (over 2^24 pixels) larger
    // than its data can fill; any error in the code stream or the end of the data ends
    // decoding silently with every pixel decoded so far (the last row as far as it got),
    // the rest at colour index 0.
    void DecodeImage();
    // The checks DecodeImage makes before decoding, raising as it does.
    void CheckImageData();
    // Writes the image as an 8-bit bitmap file with a 256-entry palette from position 0 and
    // leaves the stream at position 0.
    void SaveAsBitmap(TStream &stream) const;
    // The number of bytes SaveAsBitmap writes.
    int64_t BitmapFileSize() const;
};

class TGifFile {
public:
    std::string GifSignature = "GIF"; // stored, never compared
    std::string GifVersion = "87a";
    uint16_t ScreenWidth = 0;
    uint16_t ScreenHeight = 0;
    uint8_t StatusByte = 0;
    uint8_t BackgroundColorIndex = 0;
    uint8_t AspectRatio = 0;
    bool HasGlobalColorTable = true;
    std::unique_ptr<TColorTable> GlobalColorTable;
    uint8_t GlobalBitsPerPixel = 1;
    std::vector<std::unique_ptr<TGifSubImage>> Images;

    TGifFile();
    ~TGifFile();
    TGifFile(const TGifFile &) = delete;
    TGifFile &operator=(const TGifFile &) = delete;

    // Reads the whole file into memory and parses it; the file stream's errors propagate.
    void LoadFromFile(const std::string &fileName);
    // Parses from position 0 to the trailer, the end of the data, a byte that starts no
    // block or kMaxGifBlocks blocks. Only the first image is decoded: the others keep their
    // descriptor, colour table, extensions and data, without pixels, so that a file's pixels
    // cost no more than the one picture it shows. Raises EGifException for a bad version or
    // an unknown extension label.
    void LoadFromStream(TStream &stream);
    // The first image as a new bitmap that the caller owns; EListError without images.
    std::unique_ptr<TBitmap> AsBitmap() const;

    void ReadHeader(TStream &stream);
    void ReadScreenDescriptor(TStream &stream);
    void DecodeStatusByte();
    void ReadGlobalColorTable(TStream &stream);
    // Reads the extension blocks that start with separator $21 into a new list and leaves
    // the byte that follows them in separator; the trailer once the file holds kMaxGifBlocks.
    void ReadExtensions(TStream &stream, uint8_t &separator, std::unique_ptr<TExtensionList> &list);

private:
    int32_t blocksLeft_ = kMaxGifBlocks; // images and extensions the file may still add
};

// Reads data sub-blocks up to the zero-length block or the end of the data into a new list.
void ReadDataSubBlocks(TStream &stream, std::unique_ptr<TSubBlockList> &list);
