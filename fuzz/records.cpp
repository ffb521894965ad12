// Reads one design-object record of any kind from the bytes: the first four are the kind
// tag, the rest the record as a design file holds it. A record that reads is saved again.
#include <cstdint>
#include <memory>

#include "objects/ObjectKinds.h"
#include "platform/Classes.h"
#include "platform/ExtCtrls.h"
#include "platform/Params.h"

static TPanel *Panel()
{
    static TPanel *p = [] {
        auto *made = new TPanel;
        made->SetClientSize(120, 100);
        return made;
    }();
    return p;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitOffscreenProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TMemoryStream in;
    in.WriteBuffer(data, static_cast<int64_t>(size));
    in.SetPosition(0);
    try {
        const auto tag = static_cast<TCtrlObjectType>(in.ReadInt32());
        std::unique_ptr<TCtrlObject> obj = ReadObjectRecord(tag, in, Panel());
        if (!obj)
            return 0;
        TMemoryStream out;
        obj->Save(out);
        obj->GetMenuCaption();
        obj->Draw();
        obj->DrawFocusFrame();
    } catch (const Exception &) {
    }
    return 0;
}
