#include "gif/GifDecl.h"

#include <cctype>

// ---- TByteBuffer

void TByteBuffer::AddString(const std::string &s)
{
    Blocks.Add(s);
    DataSize += static_cast<int64_t>(s.size());
}

void TByteBuffer::Reset()
{
    BlockIndex = 1;
    CurrentBlock = GetString(1);
    ByteIndex = 1;
}

void TByteBuffer::nextBlock()
{
    CurrentBlock = GetString(BlockIndex + 1);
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
