// Fuzz target: a design file read from memory, and from disk as loading a design reads it,
// through a file stream's buffer of 64 KiB. Both must give the same design (the same bytes
// written back) and the same success. The file is read as it is, and again with its records
// moved so that the buffer's edge falls a quarter, half and three quarters into them and
// before their last byte: in front of them go tags that carry nothing, and a text object
// whose text sets the last few bytes of the move.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/DesignFile.h"
#include "editor/Document.h"
#include "fuzz/Scratch.h"
#include "objects/Unit18.h"
#include "platform/Classes.h"
#include "platform/Params.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kBuffer = 65536; // the file stream's buffer

std::string scratch;

Bytes Contents(TMemoryStream &s)
{
    const auto *p = static_cast<const uint8_t *>(s.Memory());
    return Bytes(p, p + s.GetSize());
}

Bytes Written(const TDesignDocument &doc)
{
    TMemoryStream out;
    WriteDesign(out, doc);
    return Contents(out);
}

void Compare(const Bytes &file)
{
    TMemoryStream in;
    in.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    in.SetPosition(0);
    TDesignDocument fromMemory;
    const bool read = ReadDesign(in, fromMemory, nullptr);

    WriteScratch(scratch, file.data(), file.size());
    TDesignDocument fromDisk;
    const bool loaded = fromDisk.Load(scratch, TView::CD, nullptr).Message.empty();
    if (read != loaded || Written(fromMemory) != Written(fromDisk)) {
        std::fprintf(stderr, "a design of %zu bytes reads differently from memory and from disk\n",
                     file.size());
        std::abort();
    }
}

// A text object's record whose text has extra bytes.
Bytes TextRecord(size_t extra)
{
    TMemoryStream s;
    for (int32_t v : {int32_t(CtrlTextType), 2, 0, 0, 0, 0})
        s.WriteInt32(v);
    s.WriteLn("DejaVu Sans");
    for (int32_t v : {24, 15, 0})
        s.WriteInt32(v);
    s.WriteLn(std::string(extra, 'x'));
    s.WriteInt32(0);
    s.WriteInt32(0);
    s.WriteBool(false);
    s.WriteInt16(0); // alignments
    s.WriteInt16(0);
    s.WriteInt16(0); // direction
    s.WriteInt32(10);
    return Contents(s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitOffscreenProcess();
    scratch = ScratchFile(".cd");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Bytes file(data, data + size);
    Compare(file);

    // The records start after the version byte and the view settings, and after the first
    // view's marker where that comes first, so that the tags put in front of them change
    // nothing of where their objects go.
    size_t head = size > 0 && data[0] == 1 ? 6 : 19;
    if (size >= head + 4 && data[head] == ChangeCtrlOwner && data[head + 1] == 0 && data[head + 2] == 0 &&
        data[head + 3] == 0)
        head += 4;
    if (size <= head)
        return 0;
    const size_t records = size - head, shim = TextRecord(0).size();
    size_t last = records;
    for (const size_t edge : {records / 4, records / 2, records * 3 / 4, records - 1}) {
        if (edge == last || head + shim + edge > kBuffer)
            continue; // the same again, or the records reach past the edge as they are
        last = edge;
        const size_t move = kBuffer - head - shim - edge;
        Bytes moved(data, data + head);
        const Bytes text = TextRecord(move % 4);
        moved.insert(moved.end(), text.begin(), text.end());
        moved.resize(moved.size() + move / 4 * 4, 0); // tag 0, which carries nothing
        moved.insert(moved.end(), data + head, data + size);
        Compare(moved);
    }
    return 0;
}
