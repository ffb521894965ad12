// Streams and string lists of the platform layer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Endian.h"
#include "platform/Limits.h"
#include "platform/SafeSave.h"
#include "platform/SysUtils.h"

// A sequence of bytes with a position. Read and Write move what they can and return the
// count; ReadBuffer and WriteBuffer raise when fewer bytes move than asked.
//
// A stream keeps a window: the bytes from the position on that it has at hand in memory, which
// the readers here take in place, moving the position without a call on the stream. A memory
// stream's window is all its bytes from the position on; a file stream's is the rest of its
// buffer. Any reader takes the window the same way, through Peek and Skip.
class TStream {
public:
    virtual ~TStream() = default;

    virtual int64_t Read(void *buffer, int64_t count) = 0;
    virtual int64_t Write(const void *buffer, int64_t count) = 0;
    virtual int64_t GetPosition() const = 0;
    virtual void SetPosition(int64_t pos) = 0;
    virtual int64_t GetSize() const = 0;

    void ReadBuffer(void *buffer, int64_t count)
    {
        if (count >= 0 && count <= windowEnd_ - window_) {
            TakeFromWindow(buffer, count);
            return;
        }
        ReadBufferCalled(buffer, count);
    }
    void WriteBuffer(const void *buffer, int64_t count);

    // The window: the bytes from the position on that are at hand, filled anew when it is
    // empty; empty only at the end of the data. Valid until the stream is next read beyond
    // them, written, moved or changed.
    std::span<const uint8_t> Peek()
    {
        if (window_ == windowEnd_ && !FillWindow())
            return {};
        return {window_, static_cast<size_t>(windowEnd_ - window_)};
    }
    // Moves the position count bytes on; count is at most the size Peek answered.
    void Skip(size_t count) { window_ += count; }

    // Little-endian integers and bytes, read and written exactly.
    int32_t ReadInt32()
    {
        if (windowEnd_ - window_ < 4)
            return ReadInt32Called();
        const uint8_t *b = window_;
        window_ += 4;
        return static_cast<int32_t>(GetLe32(b));
    }
    int16_t ReadInt16()
    {
        uint8_t b[2];
        ReadBuffer(b, 2);
        return static_cast<int16_t>(GetLe16(b));
    }
    uint8_t ReadByte()
    {
        if (window_ == windowEnd_)
            return ReadByteCalled();
        return *window_++;
    }
    bool ReadBool() { return ReadByte() != 0; }
    void WriteInt32(int32_t v);
    void WriteInt16(int16_t v);
    void WriteByte(uint8_t v);
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }

    // Text line of an object record: the bytes followed by CR LF.
    void WriteLn(const std::string &s);
    // Reads up to kMaxLineBytes + 2 bytes; the line is the bytes before the first LF, CR or
    // byte 26, at most kMaxLineBytes; the position moves past the line and its terminator (CR LF as one).
    std::string ReadLn();

    // Copies count bytes from source at its position (the whole source when count is 0).
    int64_t CopyFrom(TStream &source, int64_t count);

    // Bytes left between the position and the end.
    int64_t Remaining() const;
    // True while bytes are left between the position and the end.
    bool MoreToRead() const { return window_ != windowEnd_ || GetPosition() < GetSize(); }

protected:
    // Brings the bytes that follow into the window once it is empty; false when none came (the
    // end of the data). A stream that keeps no bytes, as a counting stream, brings none.
    virtual bool FillWindow() { return false; }
    // Copies count bytes, at most the window's, from the window and moves past them.
    void TakeFromWindow(void *buffer, int64_t count);

    // The window's bytes, from the position on: window_ is the position. The window never
    // reaches past the stream's size; a stream with nothing at hand has both equal.
    const uint8_t *window_ = nullptr;
    const uint8_t *windowEnd_ = nullptr;

private:
    void ReadBufferCalled(void *buffer, int64_t count);
    int32_t ReadInt32Called();
    uint8_t ReadByteCalled();
};

enum : uint16_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareExclusive = 0x0010,
    fmCreate = 0xFFFF, // created, or emptied when it exists; read and write
};

// A stream over a regular file, read through a buffer of its own, so that a reader taking it
// in many small pieces costs no system call for each; only the buffer is held, whatever the
// file's size. fmCreate creates or empties the file; the open modes need an existing file
// (fmOpenReadWrite needs write access too). Raises EFCreateError or EFOpenError when that
// fails, and for anything but a regular file (a directory, a device, a named pipe), which is
// refused without waiting on it. The window is the buffer's bytes from the position on; a read
// of a buffer's size or more goes straight from the file into its place. Writes go straight
// to the file at the position (opened for reading only, writing moves nothing). The size is
// the file's when it was opened, grown by what the stream writes; nothing is read past it.
class TFileStream : public TStream {
public:
    TFileStream(const std::string &fileName, uint16_t mode);
    ~TFileStream() override;
    TFileStream(const TFileStream &) = delete;
    TFileStream &operator=(const TFileStream &) = delete;

    int64_t Read(void *buffer, int64_t count) override;
    int64_t Write(const void *buffer, int64_t count) override;
    int64_t GetPosition() const override { return bufferPosition_ + (window_ - buffer_.get()); }
    void SetPosition(int64_t pos) override;
    int64_t GetSize() const override { return size_; }

protected:
    // Reads the buffer anew from the position on; false when nothing more came.
    bool FillWindow() override;

private:
    static constexpr size_t kBufferSize = 65536;

    // Empties the buffer, its first byte standing for file position pos.
    void Restart(int64_t pos);

    int fd_ = -1;
    int64_t size_ = 0;
    int64_t bufferPosition_ = 0;        // the file position of the buffer's first byte
    std::unique_ptr<uint8_t[]> buffer_; // made at the first read through it
};

// A stream held in memory; grows as it is written, up to kMaxMemoryStreamBytes. Its window is
// all its bytes from the position on. Writing or loading more raises.
class TMemoryStream : public TStream {
public:
    int64_t Read(void *buffer, int64_t count) override;
    // Raises EWriteError when the bytes would end beyond kMaxMemoryStreamBytes and ENotEnoughMemory when
    // the memory for them cannot be had; the stream is unchanged then.
    int64_t Write(const void *buffer, int64_t count) override;
    int64_t GetPosition() const override { return window_ ? window_ - Memory() : pos_; }
    void SetPosition(int64_t pos) override { Place(pos < 0 ? 0 : pos); }
    int64_t GetSize() const override
    {
        return loaded_ ? static_cast<int64_t>(loadedSize_) : static_cast<int64_t>(data_.size());
    }
    void Clear();
    // Raises as Write does for sizes beyond kMaxMemoryStreamBytes or the memory at hand.
    void SetSize(int64_t size);
    // Makes room for size bytes in all, so that writing up to them moves nothing; the
    // contents stay as they are. Raises as SetSize does.
    void Reserve(int64_t size);
    // Replaces the contents with the whole file; raises EFOpenError or EReadError (a file
    // larger than kMaxMemoryStreamBytes is refused before anything is allocated) or ENotEnoughMemory.
    // A failed load keeps the previous contents. The file's bytes are read once, into a
    // block that is not filled first, and read from there.
    void LoadFromFile(const std::string &fileName);
    // Writes the contents as the whole file through SafeSaveFile: on failure the old file
    // stays whole.
    void SaveToFile(const std::string &fileName);
    const uint8_t *Memory() const { return loaded_ ? loaded_.get() : data_.data(); }
    // The contents as a vector: a loaded file's bytes are moved into one first.
    const std::vector<uint8_t> &Bytes();
    // Hands the contents over without copying them; the stream is left empty.
    std::vector<uint8_t> TakeBytes();

private:
    void Resize(int64_t size);
    // Moves a loaded file's bytes into the growable buffer, before it is changed.
    void Unload();
    // Sets the position and the window over the bytes from there on; past the end the window
    // is empty and pos_ keeps the position.
    void Place(int64_t pos);

    std::vector<uint8_t> data_;
    // A loaded file, while nothing changes it.
    std::unique_ptr<uint8_t[]> loaded_;
    size_t loadedSize_ = 0;
    int64_t pos_ = 0; // the position while the window is not set
};

// A stream that keeps no bytes: it counts how many would be written, for sizing what a
// record or a design takes.
class TCountingStream : public TStream {
public:
    int64_t Read(void *, int64_t) override { return 0; }
    int64_t Write(const void *, int64_t count) override;
    int64_t GetPosition() const override { return pos_; }
    void SetPosition(int64_t pos) override { pos_ = pos < 0 ? 0 : pos; }
    int64_t GetSize() const override { return size_; }

private:
    int64_t pos_ = 0, size_ = 0;
};

// A stream that only writes, each write's bytes handed on to a sink in order and none kept:
// a file's new contents written straight into SafeSaveFileWith. Its size and position are the
// bytes written; reading moves nothing, and it cannot be moved elsewhere (that raises
// EWriteError "Stream write error").
class TSinkStream : public TStream {
public:
    explicit TSinkStream(const TSaveSink &sink) : sink_(sink) {}
    int64_t Read(void *, int64_t) override { return 0; }
    int64_t Write(const void *buffer, int64_t count) override;
    int64_t GetPosition() const override { return size_; }
    void SetPosition(int64_t pos) override;
    int64_t GetSize() const override { return size_; }

private:
    const TSaveSink &sink_;
    int64_t size_ = 0;
};

// The whole of a file in one block, read without filling the block first.
struct TFileBytes {
    std::unique_ptr<uint8_t[]> Data;
    size_t Size = 0;
    std::string_view Text() const { return {reinterpret_cast<const char *>(Data.get()), Size}; }
};
// Reads the whole of a regular file; every reader of a whole file goes through it. A named
// pipe, a device or a directory is refused at once, never waited on. Raises EFOpenError
// with the system's error number (EISDIR for a directory, EINVAL for another file that is
// not a regular file), EReadError "File too large: <name>" with EFBIG when the file holds
// more than maxSize bytes (a file that is larger at the open is refused before anything is
// allocated), EReadError "Stream read error" with the error number when a read fails, or
// ENotEnoughMemory.
TFileBytes ReadFileBytes(const std::string &fileName, int64_t maxSize = kMaxMemoryStreamBytes);

// A list of text lines.
class TStringList {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    void Add(const std::string &s) { lines_.push_back(s); }
    void Clear() { lines_.clear(); }
    const std::string &operator[](int i) const;
    std::string &operator[](int i);
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void SetText(std::string_view text);
    std::string Text() const; // each line followed by CR LF
    void LoadFromFile(const std::string &fileName);

private:
    std::vector<std::string> lines_;
};
