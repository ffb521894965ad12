#include "objects/ObjectKinds.h"

#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Dialogs.h"

namespace {

template <class T>
std::unique_ptr<TCtrlObject> LoadKind(TPanel *AOwner, TStream &Stream)
{
    return T::Load(AOwner, Stream);
}

// Kinds set up through their settings dialog.
template <class T>
std::unique_ptr<TCtrlObject> AddKind(TPanel *AOwner, TOpenDialog &)
{
    return TCtrlObject::Create<T>(AOwner);
}

// The picture comes from a file chosen in the dialog; no dialog of its own.
std::unique_ptr<TCtrlObject> AddImage(TPanel *AOwner, TOpenDialog &FileDialog)
{
    if (!FileDialog.Execute())
        return nullptr;
    return TBitmapCtrlObject::CreateFromFile(FileDialog.FileName, AOwner);
}

} // namespace

const std::array<TObjectKind, 4> ObjectKinds = {{
    {CtrlBMPType, LoadKind<TBitmapCtrlObject>, AddImage, "MenuItem7", "~Images", "MenuItem9", "~Image",
     cmAddImage, "Add image"},
    {CtrlTextType, LoadKind<TTextCtrlObject>, AddKind<TTextCtrlObject>, "MenuItem8", "~Texts", "MenuItem10",
     "~Text", cmAddText, "Add text"},
    {CtrlTextAreaType, LoadKind<TTextAreaCtrlObject>, AddKind<TTextAreaCtrlObject>, "MenuItem38",
     "T~extareas", "MenuItem39", "T~extarea", cmAddTextArea, "Add text area"},
    {CtrlArcTextType, LoadKind<TArcTextCtrlObject>, AddKind<TArcTextCtrlObject>, "MenuItem56", "Te~xtarch",
     "MenuItem55", "Te~xtarc", cmAddArcText, "Add arched text"},
}};

const TObjectKind *KindOfTag(int32_t Tag)
{
    for (const TObjectKind &k : ObjectKinds)
        if (k.Tag == Tag)
            return &k;
    return nullptr;
}

std::unique_ptr<TCtrlObject> ReadObjectRecord(TCtrlObjectType _type, TStream &fs, TPanel *AOwner)
{
    const TObjectKind *kind = KindOfTag(_type);
    return kind ? kind->Load(AOwner, fs) : nullptr;
}
