#include "gif/GifDecl.h"

#include <algorithm>
#include <cctype>

// ---- TSubBlockList

void TSubBlockList::addLength(size_t n)
{
    if (lengths_.size() % kStep == 0)
        offsets_.push_back(total_);
    lengths_.push_back(static_cast<uint8_t>(n));
    total_ += static_cast<int64_t>(n);
}

void TSubBlockList::Add(const std::string &s)
{
    for (size_t at = 0; at < s.size(); at += 255) {
        const size_t n = std::min<size_t>(255, s.size() - at);
        bytes_.append(s, at, n);
        addLength(n);
    }
}

namespace {

// One length byte; false at the end of the data.
bool readLength(TStream &stream, uint8_t &length)
{
    return stream.Read(&length, 1) == 1;
}

} // namespace

int64_t TSubBlockList::ReadFrom(TStream &stream)
{
    // A first pass walks the length bytes to find the blocks and where they end, so that
    // they get their room at once rather than through growing copies.
    const int64_t end = stream.GetSize();
    int64_t at = stream.GetPosition();
    const int64_t start = at;
    int64_t bytes = 0;
    size_t blocks = 0;
    uint8_t length = 0;
    while (at < end && readLength(stream, length)) {
        if (length == 0) {
            ++at; // the terminator is consumed
            break;
        }
        const int64_t n = std::min<int64_t>(length, end - at - 1);
        if (n <= 0) {
            at = end; // the data ends after the length byte
            break;
        }
        bytes += n;
        ++blocks;
        at = std::min(end, at + 1 + length);
        stream.SetPosition(at);
    }
    const size_t before = bytes_.size();
    bytes_.resize(before + static_cast<size_t>(bytes));
    lengths_.reserve(lengths_.size() + blocks);
    offsets_.reserve(offsets_.size() + blocks / kStep + 1);

    stream.SetPosition(start);
    const int64_t room = total_ + bytes;
    for (size_t k = 0; k < blocks && readLength(stream, length); ++k) {
        // All of the block, but for one cut short by the end of the data: the last.
        const int64_t n = stream.Read(bytes_.data() + total_, std::min<int64_t>(length, room - total_));
        if (n > 0)
            addLength(static_cast<size_t>(n));
        if (n < length)
            break;
    }
    bytes_.resize(static_cast<size_t>(total_));
    stream.SetPosition(at);
    return total_ - static_cast<int64_t>(before);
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

void TByteBuffer::nextBlock()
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

static std::string upper(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int GetImageFileType(const std::string &fileName)
{
    size_t dot = fileName.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : upper(fileName.substr(dot));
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
        if (upper(head) != signature)
            return 2;
        return signature == "BM" ? 0 : 1;
    } catch (const std::exception &) {
        return 2;
    }
}

// ---- Interlace

int32_t NextInterlaceRow(int32_t row, int32_t height, int32_t &pass)
{
    static const int32_t step[5] = {0, 8, 8, 4, 2};
    static const int32_t first[6] = {0, 0, 4, 2, 1, 0};
    int32_t next = row + step[pass >= 1 && pass <= 4 ? pass : 4];
    while (next >= height && pass < 5) {
        ++pass;
        if (pass < 5)
            next = first[pass];
    }
    return next;
}
