// Reads the bytes as a whole design file into a design document, without a window, draws
// each view's objects on a panel, and checks that what was read writes bytes that read and
// write back to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editor/DesignFile.h"
#include "platform/Classes.h"
#include "platform/ExtCtrls.h"
#include "platform/Params.h"

namespace {

TPanel *Panel()
{
    static TPanel *p = [] {
        auto *made = new TPanel;
        made->SetClientSize(471, 391);
        return made;
    }();
    return p;
}

std::vector<uint8_t> Bytes(TMemoryStream &s)
{
    const auto *p = static_cast<const uint8_t *>(s.Memory());
    return std::vector<uint8_t>(p, p + s.GetSize());
}

std::vector<uint8_t> Written(const TDesignDocument &doc)
{
    TMemoryStream out;
    WriteDesign(out, doc);
    return Bytes(out);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitOffscreenProcess();
    Panel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TMemoryStream in;
    in.WriteBuffer(data, static_cast<int64_t>(size));
    in.SetPosition(0);
    TDesignDocument doc;
    ReadDesign(in, doc, Panel());
    for (const TView v : kViews)
        for (const auto &o : doc.ObjectArray(v))
            o->Draw();

    const std::vector<uint8_t> once = Written(doc);
    TMemoryStream again;
    again.WriteBuffer(once.data(), static_cast<int64_t>(once.size()));
    again.SetPosition(0);
    TDesignDocument reread;
    if (!ReadDesign(again, reread, Panel()) || Written(reread) != once) {
        std::fprintf(stderr, "a read design does not write back to the same bytes\n");
        std::abort();
    }
    return 0;
}
