/*
 * Implements the byte streams, whole-file reading and the string list. TStream's inline readers
 * take bytes from the window and fall back to the Called helpers, which go through the virtual
 * Read when the window is short. A file stream's window is a 64 KiB pread buffer anchored at
 * bufferPosition_. A memory stream's window spans its vector or a loaded file block, and Place
 * must follow any change to those bytes so the window points at them. Files are opened through
 * OpenRegularFile, and whole files are read through ReadFileBytes.
 */
#include "platform/Classes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SafeSave.h"

void TStream::ReadBufferCalled(void *buffer, int64_t count)
{
    // Negative counts raise at once; a zero count succeeds without calling Read.
    if (count < 0 || (count != 0 && Read(buffer, count) != count))
        throw EReadError("Stream read error");
}

void TStream::TakeFromWindow(void *buffer, int64_t count)
{
    // A zero or negative count copies nothing, so memcpy never sees a null window.
    if (count <= 0)
        return;
    std::memcpy(buffer, window_, static_cast<size_t>(count));
    window_ += count;
}

void TStream::WriteBuffer(const void *buffer, int64_t count)
{
    if (count < 0 || (count != 0 && Write(buffer, count) != count))
        throw EWriteError("Stream write error");
}

int32_t TStream::ReadInt32Called()
{
    uint8_t b[4];
    ReadBuffer(b, 4);
    // The bytes are put together unsigned and then cast, so FF FF FF FF reads as -1.
    return static_cast<int32_t>(GetLe32(b));
}

uint8_t TStream::ReadByteCalled()
{
    uint8_t b;
    ReadBuffer(&b, 1);
    return b;
}

void TStream::WriteInt32(int32_t v)
{
    uint8_t b[4];
    PutLe32(b, static_cast<uint32_t>(v));
    WriteBuffer(b, 4);
}

void TStream::WriteInt16(int16_t v)
{
    uint8_t b[2];
    PutLe16(b, static_cast<uint16_t>(v));
    WriteBuffer(b, 2);
}

void TStream::WriteByte(uint8_t v)
{
    WriteBuffer(&v, 1);
}

void TStream::WriteLn(const std::string &s)
{
    std::string line = s;
    line += "\r\n";
    WriteBuffer(line.data(), static_cast<int64_t>(line.size()));
}

std::string TStream::ReadLn()
{
    // A line and its end take at most kMost bytes: read in place when the window holds them
    // all, else read into a buffer and go back to the line's end.
    constexpr int64_t kMost = kMaxLineBytes + 2;
    char buf[kMost];
    const auto *at = reinterpret_cast<const char *>(window_);
    int64_t got = windowEnd_ - window_;
    // Working in place needs all kMost bytes in the window, so a line cut off by the buffer's end
    // is never taken short; otherwise the start is kept so that the position can be set back after
    // reading past the line.
    const bool inPlace = got >= kMost;
    int64_t start = 0;
    if (!inPlace) {
        start = GetPosition();
        // A failed Read counts as nothing read, and a short one as just the bytes that came.
        got = std::max<int64_t>(0, Read(buf, kMost));
        at = buf;
    }
    int64_t len = 0;
    while (len < got && len < kMaxLineBytes && at[len] != 10 && at[len] != 13 && at[len] != 26)
        ++len;
    // Without a terminator the line ends at the end of the stream.
    const int64_t used = std::min(len + (len + 1 < got && at[len] == 13 && at[len + 1] == 10 ? 2 : 1), got);
    if (inPlace)
        window_ += used;
    else
        SetPosition(start + used);
    return std::string(at, static_cast<size_t>(len));
}

int64_t TStream::CopyFrom(TStream &source, int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.GetSize();
    }
    // Checking against Remaining first raises before anything is written when the source is too
    // short.
    if (count < 0 || count > source.Remaining())
        throw EReadError("Stream read error");
    // The buffer is at most 64 KiB, or smaller for small copies.
    std::vector<char> buf(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
    int64_t left = count;
    while (left > 0) {
        int64_t n = std::min<int64_t>(left, static_cast<int64_t>(buf.size()));
        source.ReadBuffer(buf.data(), n);
        WriteBuffer(buf.data(), n);
        left -= n;
    }
    return count;
}

int64_t TStream::Remaining() const
{
    // Clamped so that a position past the end answers 0, not a negative count.
    return std::max<int64_t>(0, GetSize() - GetPosition());
}

// ---- TFileStream

namespace {

// Opens a file without waiting on it (a named pipe would block until a writer comes) and
// keeps it only when it is a regular file, as the open descriptor shows (nothing put in the
// file's place after a look can slip in); then reads and writes block as usual. Answers
// the descriptor and what fstat told of it, or -1 with errno set.
int OpenRegularFile(const std::string &fileName, int flags, struct stat &st)
{
    // O_NONBLOCK only keeps open itself from waiting; 0666, less the umask, applies only when
    // O_CREAT makes the file.
    const int fd = ::open(fileName.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        err = errno;
    // errno is saved before close, which could change it, and restored for the caller.
    if (err) {
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

} // namespace

TFileStream::TFileStream(const std::string &fileName, uint16_t mode)
{
    struct stat st;
    if (mode == fmCreate) {
        fd_ = OpenRegularFile(fileName, O_RDWR | O_CREAT | O_TRUNC, st);
        if (fd_ < 0)
            throw EFCreateError("Cannot create file " + fileName, errno);
    } else {
        // Only the low four bits choose the access; share bits such as fmShareExclusive take no
        // part here, and any other access value opens read-only.
        const int access = mode & 0x0F;
        const int flags = access == fmOpenWrite ? O_WRONLY : access == fmOpenReadWrite ? O_RDWR : O_RDONLY;
        fd_ = OpenRegularFile(fileName, flags, st);
        if (fd_ < 0)
            throw EFOpenError("Cannot open file " + fileName, errno);
    }
    // The size comes from the fstat of the open descriptor, not from a second lookup by name.
    size_ = st.st_size;
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Moves count bytes through read or write, going on after partial transfers and signals.
template <class Op>
static int64_t TransferAll(Op op, int64_t count)
{
    // A zero result, or any error but EINTR, ends the loop; the bytes moved so far are returned.
    int64_t done = 0;
    while (done < count) {
        ssize_t n = op(done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

void TFileStream::Restart(int64_t pos)
{
    // This also works before the buffer exists: the window is then null, and GetPosition still
    // answers pos.
    bufferPosition_ = pos;
    window_ = windowEnd_ = buffer_.get();
}

bool TFileStream::FillWindow()
{
    const int64_t pos = GetPosition();
    if (!buffer_)
        buffer_.reset(new uint8_t[kBufferSize]);
    Restart(pos);
    // Nothing is read past the recorded size, even if the file has grown since it was opened.
    const int64_t want = std::min<int64_t>(int64_t(kBufferSize), size_ - pos);
    if (want <= 0)
        return false;
    uint8_t *const to = buffer_.get();
    // A short pread leaves a shorter window; false comes only when nothing came at all.
    windowEnd_ += TransferAll([&](int64_t at, size_t n) { return ::pread(fd_, to + at, n, pos + at); }, want);
    return windowEnd_ != window_;
}

int64_t TFileStream::Read(void *buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    auto *out = static_cast<uint8_t *>(buffer);
    int64_t done = std::min<int64_t>(count, windowEnd_ - window_);
    TakeFromWindow(out, done);
    // With 10 bytes in the window and 70000 asked, 69990 remain, which is at least the buffer
    // size, so they are read straight into place and the buffer is emptied at the new position.
    if (count - done >= int64_t(kBufferSize)) {
        // A large block goes straight from the file into its place.
        const int64_t pos = GetPosition();
        const int64_t want = std::min(count - done, std::max<int64_t>(0, size_ - pos));
        uint8_t *const to = out + done;
        const int64_t n =
            TransferAll([&](int64_t at, size_t k) { return ::pread(fd_, to + at, k, pos + at); }, want);
        Restart(pos + n);
        return done + n;
    }
    // Smaller remainders are served by refilling the buffer until the count is met or the file
    // ends.
    while (done < count && FillWindow()) {
        const int64_t n = std::min<int64_t>(count - done, windowEnd_ - window_);
        TakeFromWindow(out + done, n);
        done += n;
    }
    return done;
}

int64_t TFileStream::Write(const void *buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    // Writes bypass the buffer and go to the stream position through pwrite, so the descriptor's
    // own offset plays no part.
    const int64_t pos = GetPosition();
    const auto *in = static_cast<const uint8_t *>(buffer);
    const int64_t n =
        TransferAll([&](int64_t at, size_t k) { return ::pwrite(fd_, in + at, k, pos + at); }, count);
    // The buffer may hold the bytes written over: it is read anew.
    Restart(pos + n);
    // A write inside the file leaves the size alone; one past its end grows it.
    size_ = std::max(size_, pos + n);
    return n;
}

void TFileStream::SetPosition(int64_t pos)
{
    pos = std::max<int64_t>(pos, 0);
    // A position among the bytes the buffer holds, its end included, only moves the window;
    // anywhere else the buffer is dropped and filled again at the next read.
    if (pos >= bufferPosition_ && pos <= bufferPosition_ + (windowEnd_ - buffer_.get()))
        window_ = buffer_.get() + (pos - bufferPosition_);
    else
        Restart(pos);
}

// ---- TMemoryStream

int64_t TMemoryStream::Read(void *buffer, int64_t count)
{
    // Negative counts read nothing.
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(count, windowEnd_ - window_));
    TakeFromWindow(buffer, n);
    return n;
}

void TMemoryStream::Place(int64_t pos)
{
    pos_ = pos;
    const uint8_t *memory = Memory();
    const int64_t size = GetSize();
    // A position past the end, or no memory at all, leaves the window empty; pos_ then answers for
    // the position.
    if (memory && pos <= size) {
        window_ = memory + pos;
        windowEnd_ = memory + size;
    } else {
        window_ = windowEnd_ = nullptr;
    }
}

void TMemoryStream::Unload()
{
    if (!loaded_)
        return;
    // The position is saved first, as the window points into the loaded block that is about to be
    // released.
    const int64_t pos = GetPosition();
    try {
        // Nothing is released before the copy, so when it fails the loaded block stays in place.
        data_.assign(loaded_.get(), loaded_.get() + loadedSize_);
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory(int64_t(loadedSize_));
    }
    loaded_.reset();
    loadedSize_ = 0;
    Place(pos);
}

const std::vector<uint8_t> &TMemoryStream::Bytes()
{
    Unload();
    return data_;
}

void TMemoryStream::Resize(int64_t size)
{
    if (size > kMaxMemoryStreamBytes)
        throw EWriteError("Stream write error");
    // Unloading first makes the resize act on the vector that Memory will answer.
    Unload();
    const int64_t pos = GetPosition();
    try {
        data_.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory(size);
    }
    // The window is rebuilt, since resizing may move the vector's storage.
    Place(pos);
}

int64_t TMemoryStream::Write(const void *buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const int64_t pos = GetPosition();
    // Compared without forming pos + count, which a far position would overflow.
    if (pos > kMaxMemoryStreamBytes || count > kMaxMemoryStreamBytes - pos)
        throw EWriteError("Stream write error");
    // With size 10, position 20 and count 5, the vector becomes 25 bytes with zeros up to position
    // 20, so all 5 bytes lie within it and over is 5.
    if (pos > GetSize())
        Resize(pos + count); // the gap up to the position reads as zeros
    Unload();
    // What lies within the contents is overwritten; the rest is appended without being
    // filled first, the block growing by doubling.
    const auto *bytes = static_cast<const uint8_t *>(buffer);
    const size_t at = static_cast<size_t>(pos);
    // With size 10, position 8 and count 5, over is 2: the last 3 bytes are appended, then the
    // first 2 are copied over bytes 8 and 9.
    const size_t over = std::min(static_cast<size_t>(count), data_.size() - at);
    try {
        // Appending comes before the memcpy, so a failed allocation leaves the contents unchanged.
        data_.insert(data_.end(), bytes + over, bytes + count);
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory(pos + count);
    }
    std::memcpy(data_.data() + at, bytes, over);
    Place(pos + count);
    return count;
}

void TMemoryStream::Reserve(int64_t size)
{
    if (size > kMaxMemoryStreamBytes)
        throw EWriteError("Stream write error");
    Unload();
    const int64_t pos = GetPosition();
    try {
        // A negative size reserves nothing.
        data_.reserve(static_cast<size_t>(std::max<int64_t>(0, size)));
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory(size);
    }
    Place(pos);
}

int64_t TCountingStream::Write(const void *, int64_t count)
{
    if (count <= 0)
        return 0;
    pos_ += count;
    // The size is the furthest position reached, so seeking back and writing again adds nothing to
    // it.
    size_ = std::max(size_, pos_);
    return count;
}

int64_t TSinkStream::Write(const void *buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    sink_(buffer, size_t(count));
    size_ += count;
    return count;
}

void TSinkStream::SetPosition(int64_t pos)
{
    // Only the current size is accepted, so seeking to the end before writing still works.
    if (pos != size_)
        throw EWriteError("Stream write error");
}

void TMemoryStream::Clear()
{
    // Both the loaded block and the vector are emptied; the vector keeps its capacity.
    loaded_.reset();
    loadedSize_ = 0;
    data_.clear();
    Place(0);
}

std::vector<uint8_t> TMemoryStream::TakeBytes()
{
    Unload();
    std::vector<uint8_t> bytes;
    // The swap hands over the vector's storage without copying it; Unload has already moved a
    // loaded file into the vector.
    bytes.swap(data_);
    Place(0);
    return bytes;
}

void TMemoryStream::SetSize(int64_t size)
{
    // Negative sizes become 0, and the old position is kept unless it now lies past the end.
    size = std::max<int64_t>(0, size);
    const int64_t pos = GetPosition();
    Resize(size);
    Place(std::min(pos, size));
}

void TMemoryStream::LoadFromFile(const std::string &fileName)
{
    TFileBytes file = ReadFileBytes(fileName);
    // The file is read before anything is dropped, so a failed read leaves the old contents; the
    // vector's memory is released only then.
    data_.clear();
    data_.shrink_to_fit();
    loaded_ = std::move(file.Data);
    loadedSize_ = file.Size;
    Place(0);
}

TFileBytes ReadFileBytes(const std::string &fileName, int64_t maxSize)
{
    struct stat st;
    const int fd = OpenRegularFile(fileName, O_RDONLY, st);
    if (fd < 0)
        throw EFOpenError("Cannot open file " + fileName, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const auto tooLarge = [&] { throw EReadError("File too large: " + fileName, EFBIG); };
    if (st.st_size > maxSize)
        tooLarge();
    // Read to its end in a block of the size it had and a byte more, to see whether it grew;
    // it is taken as it is when the read ends.
    TFileBytes out;
    size_t capacity = 0;
    const auto grow = [&](size_t size) {
        try {
            std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
            if (out.Size != 0)
                std::memcpy(block.get(), out.Data.get(), out.Size);
            out.Data = std::move(block);
            capacity = size;
        } catch (const std::bad_alloc &) {
            RaiseOutOfMemory(static_cast<int64_t>(size));
        }
    };
    const size_t bound = static_cast<size_t>(maxSize);
    // The first block is one byte larger than the file was at the open, so a read that fills it
    // shows that the file grew.
    grow(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        // With maxSize 100 and a 60-byte file, the block is 61 bytes. If the file grew, the next
        // block is min(122, 101), or 101; filling that too gives 101 bytes, more than 100, and
        // raises.
        if (out.Size == capacity) {
            if (out.Size > bound)
                tooLarge();
            grow(std::min(capacity * 2, bound + 1));
        }
        const ssize_t n = ::read(fd, out.Data.get() + out.Size, capacity - out.Size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EReadError("Stream read error", errno);
        // A zero read is the end, and the file is taken at that size, even when it is smaller than
        // fstat said.
        if (n == 0)
            break;
        out.Size += static_cast<size_t>(n);
    }
    if (out.Size > bound)
        tooLarge();
    return out;
}

void TMemoryStream::SaveToFile(const std::string &fileName)
{
    SafeSaveFile(fileName, Memory(), size_t(GetSize()));
}

// ---- TStringList

const std::string &TStringList::operator[](int i) const
{
    // Negative indexes and indexes past the end both raise EListError, which names the index.
    if (i < 0 || i >= Count())
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return lines_[static_cast<size_t>(i)];
}

std::string &TStringList::operator[](int i)
{
    if (i < 0 || i >= Count())
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return lines_[static_cast<size_t>(i)];
}

void TStringList::SetText(std::string_view text)
{
    lines_.clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find_first_of("\r\n", i);
        if (j == std::string::npos) {
            lines_.emplace_back(text.substr(i));
            break;
        }
        lines_.emplace_back(text.substr(i, j - i));
        // CR LF counts as one break, while a lone CR or LF each ends a line, so "a\r\rb" gives a,
        // an empty line, and b; empty text gives no lines.
        i = j + ((text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ? 2 : 1);
    }
}

std::string TStringList::Text() const
{
    std::string out;
    // Every line gets CR LF, the last one included, so the text ends with a break even when the
    // text given to SetText did not.
    for (const auto &l : lines_)
        out += l + "\r\n";
    return out;
}

void TStringList::LoadFromFile(const std::string &fileName)
{
    // The list is replaced only after the whole file has been read, so a failed read leaves it as
    // it was.
    const TFileBytes file = ReadFileBytes(fileName);
    SetText(file.Text());
}
