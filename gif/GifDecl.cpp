#include "gif/GifDecl.h"

#include <algorithm>
#include <cctype>

// ---- TSubBlockList

void TSubBlockList::AddLength(size_t n)
{
    if (lengths_.size() % kStep == 0)
        offsets_.push_back(total_);
    lengths_.push_back(static_cast<uint8_t>(n));
    total_ += static_cast<int64_t>(n);
}

void TSubBlockList::Add(const std::string &s)
{
    for (size_t at = 0; at < s.size(); at += 255) {
        AddBlock(reinterpret_cast<const uint8_t *>(s.data()) + at, std::min<size_t>(255, s.size() - at));
    }
}

void TSubBlockList::AddBlock(const uint8_t *bytes, size_t n)
{
    bytes_.append(reinterpret_cast<const char *>(bytes), n);
    AddLength(n);
}

namespace {

// Room for need items in all: exactly that in an empty container, at least twice what it
// holds in another, so that a list read in many pieces is not copied for each.
template <class C>
void ReserveFor(C &c, size_t need)
{
    if (need > c.capacity())
        c.reserve(std::max(need, c.size() * 2));
}

// Gives back room that grew in pieces where much of it stayed empty.
template <class C>
void FitRoom(C &c)
{
    if (c.capacity() - c.size() > c.size() / 4)
        c.shrink_to_fit();
}

} // namespace

void TSubBlockList::MakeRoom(int64_t bytes, size_t blocks)
{
    ReserveFor(bytes_, bytes_.size() + static_cast<size_t>(bytes));
    ReserveFor(lengths_, lengths_.size() + blocks);
    ReserveFor(offsets_, (lengths_.size() + blocks) / kStep + 1);
}

int64_t TSubBlockList::ReadFrom(TStream &stream)
{
    // One pass over the stream's window (all of a memory stream, a buffer's worth of a file
    // stream): the whole blocks in it get their room at once and are copied from there; a
    // block that runs on past it is read on its own.
    const int64_t before = total_;
    for (;;) {
        const std::span<const uint8_t> at = stream.Peek();
        if (at.empty())
            break; // the end of the data
        size_t whole = 0;
        size_t blocks = 0;
        int64_t bytes = 0;
        while (whole < at.size() && at[whole] != 0 && at[whole] < at.size() - whole) {
            bytes += at[whole];
            ++blocks;
            whole += 1 + size_t(at[whole]);
        }
        if (whole < at.size() && at[whole] != 0) {
            // The block that runs on: room for its bytes at hand too, which at the end of the
            // data are all it has.
            bytes += static_cast<int64_t>(at.size() - whole - 1);
            ++blocks;
        }
        MakeRoom(bytes, blocks);
        for (size_t k = 0; k < whole; k += 1 + size_t(at[k]))
            AddBlock(at.data() + k + 1, at[k]);
        if (whole == at.size()) {
            stream.Skip(whole);
            continue;
        }
        const uint8_t length = at[whole];
        stream.Skip(whole + 1);
        if (length == 0)
            break; // the terminator, consumed
        // All of the block, but for one cut short by the end of the data: the last.
        uint8_t block[255];
        const int64_t n = stream.Read(block, length);
        if (n > 0) {
            MakeRoom(n, 1);
            AddBlock(block, static_cast<size_t>(n));
        }
        if (n < length)
            break;
    }
    FitRoom(bytes_);
    FitRoom(lengths_);
    return total_ - before;
}

int64_t TSubBlockList::OffsetOf(int i) const
{
    int64_t at = offsets_[static_cast<size_t>(i / kStep)];
    for (int k = i - i % kStep; k < i; ++k)
        at += lengths_[static_cast<size_t>(k)];
    return at;
}

std::string TSubBlockList::operator[](int i) const
{
    if (i < 0 || i >= Count())
        RaiseListIndexError(i);
    return bytes_.substr(static_cast<size_t>(OffsetOf(i)), lengths_[static_cast<size_t>(i)]);
}

// ---- TByteBuffer

void TByteBuffer::AddString(const std::string &s)
{
    Blocks.Add(s);
    DataSize += static_cast<int64_t>(s.size());
}

void TByteBuffer::ReadFrom(TStream &stream)
{
    DataSize += Blocks.ReadFrom(stream);
}

void TByteBuffer::Reset()
{
    if (Blocks.Count() == 0)
        RaiseListIndexError(0);
    BlockIndex = 1;
    ByteIndex = 1;
    blockStart_ = 0;
    blockLength_ = Blocks.Length(0);
}

void TByteBuffer::NextBlock()
{
    if (BlockIndex < 1 || BlockIndex >= Blocks.Count())
        RaiseListIndexError(BlockIndex);
    // The next block starts where this one ends.
    blockStart_ += blockLength_;
    blockLength_ = Blocks.Length(BlockIndex);
    ++BlockIndex;
    ByteIndex = 1;
}

// ---- TExtensionList

TExtensionList::~TExtensionList() = default;

TExtension &TExtensionList::Add(std::unique_ptr<TExtension> e)
{
    items_.push_back(std::move(e));
    return *items_.back();
}

TExtension &TExtensionList::operator[](int i) const
{
    if (i < 0 || i >= Count())
        RaiseListIndexError(i);
    return *items_[static_cast<size_t>(i)];
}

void RaiseListIndexError(int i)
{
    throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

// ---- File type

static std::string Upper(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int GetImageFileType(const std::string &fileName)
{
    size_t dot = fileName.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : Upper(fileName.substr(dot));
    std::string signature;
    if (ext == ".BMP")
        signature = "BM";
    else if (ext == ".GIF")
        signature = "GIF";
    else
        return 2;
    try {
        TFileStream f(fileName, fmOpenRead);
        std::string head(signature.size(), '\0');
        if (f.Read(head.data(), static_cast<int64_t>(head.size())) != static_cast<int64_t>(head.size()))
            return 2;
        if (Upper(head) != signature)
            return 2;
        return signature == "BM" ? 0 : 1;
    } catch (const std::exception &) {
        return 2;
    }
}

// ---- Interlace

int32_t NextInterlaceRow(int32_t row, int32_t height, int32_t &pass)
{
    static const int32_t kPassStep[5] = {0, 8, 8, 4, 2};
    static const int32_t kPassFirst[6] = {0, 0, 4, 2, 1, 0};
    int32_t next = row + kPassStep[pass >= 1 && pass <= 4 ? pass : 4];
    while (next >= height && pass < 5) {
        ++pass;
        if (pass < 5)
            next = kPassFirst[pass];
    }
    return next;
}
