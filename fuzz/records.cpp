// Reads one design-object record of any kind from the bytes: the first four are the kind
// tag, the rest the record as a design file holds it. A record that reads is saved again.
#include <cstdint>
#include <memory>

#include "fuzz/FuzzQt.h"
#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Classes.h"
#include "platform/ExtCtrls.h"

static TPanel *panel()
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
    vardelFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TMemoryStream in;
    in.WriteBuffer(data, static_cast<int64_t>(size));
    in.SetPosition(0);
    try {
        std::unique_ptr<TCtrlObject> obj;
        switch (in.ReadInt32()) {
        case CtrlTextType:
            obj = TTextCtrlObject::Load(panel(), in);
            break;
        case CtrlBMPType:
            obj = TBitmapCtrlObject::Load(panel(), in);
            break;
        case CtrlTextAreaType:
            obj = TTextAreaCtrlObject::Load(panel(), in);
            break;
        case CtrlArcTextType:
            obj = TArcTextCtrlObject::Load(panel(), in);
            break;
        default:
            return 0;
        }
        TMemoryStream out;
        obj->Save(out);
        obj->GetMenuCaption();
        obj->Draw();
        obj->DrawFocusFrame();
    } catch (const Exception &) {
    }
    return 0;
}
