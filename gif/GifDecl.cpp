#include "gif/GifDecl.h"

#include <algorithm>
#include <cctype>

// ---- TSubBlockList

void TSubBlockList::addLength(size_t n)
{
    if (lengths_.size() % kStep == 0)
        offsets_.push_back(static_cast<int64_t>(bytes_.size() - n));
    lengths_.push_back(static_cast<uint8_t>(n));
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
    // A first pass walks the length bytes, so that the blocks get their room at once rather
    // than through growing copies.
    const int64_t start = stream.GetPosition();
    const int64_t end = stream.GetSize();
    int64_t bytes = 0;
    size_t blocks = 0;
    uint8_t length = 0;
    for (int64_t at = start; at < end && readLength(stream, length) && length != 0; at += 1 + length) {
        bytes += std::min<int64_t>(length, end - at - 1);
        ++blocks;
        stream.SetPosition(at + 1 + length);
    }
    bytes_.reserve(bytes_.size() + static_cast<size_t>(bytes));
    lengths_.reserve(lengths_.size() + blocks);
    offsets_.reserve(offsets_.size() + blocks / kStep + 1);

    stream.SetPosition(start);
    const size_t before = bytes_.size();
    while (readLength(stream, length) && length != 0) {
        const size_t at = bytes_.size();
        bytes_.resize(at + length);
        const int64_t got = std::max<int64_t>(0, stream.Read(bytes_.data() + at, length));
        bytes_.resize(at + static_cast<size_t>(got));
        if (got > 0)
            addLength(static_cast<size_t>(got));
        if (got < length)
            break; // cut short by the end of the data
    }
    return static_cast<int64_t>(bytes_.size() - before);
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
