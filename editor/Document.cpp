#include "editor/Document.h"

#include <algorithm>

#include "editor/DesignFile.h"
#include "objects/ObjectKinds.h"
#include "objects/Unit10.h"
#include "platform/Classes.h"

namespace {

const char *const kOpenError = "Error opening, design could not be loaded !";
const char *const kLoadError = "Error loading, design not fully loaded !";

// The smallest rectangle holding both, each taken with its edges in either order.
TRect Union(const TRect &a, const TRect &b)
{
    return {std::min({a.Left, a.Right, b.Left, b.Right}), std::min({a.Bottom, a.Top, b.Bottom, b.Top}),
            std::max({a.Left, a.Right, b.Left, b.Right}), std::max({a.Bottom, a.Top, b.Bottom, b.Top})};
}

} // namespace

TDesignDocument::TDesignDocument(const TDesignLimits &limits) : account_(limits)
{
    ResetAccount();
}

void TDesignDocument::ResetAccount()
{
    // What the empty design's file takes, written as every design is.
    TCountingStream empty;
    WriteDesign(empty, *this);
    account_.Clear(empty.GetSize());
}

bool TDesignDocument::IsEmpty() const
{
    for (const TObjectList &l : objectArray_)
        if (!l.empty())
            return false;
    return true;
}

TDocumentChange TDesignDocument::Clear(TView v)
{
    // The selected object is held until its frame is gone; the others go with their lists.
    std::unique_ptr<TCtrlObject> held;
    if (auto it = LockedPlace(); it != Current().end())
        held = std::move(*it);
    TDocumentChange c = setlockobject(nullptr);
    c.Removed = std::move(held);
    for (TObjectList &list : objectArray_)
        list.clear();
    aFilename_.clear();
    DesignFileVersion = 2;
    for (auto &s : settings_)
        s = TViewSettings{};
    ResetAccount();
    current_ = v;
    c.NameChanged = true;
    c.EntriesRebuilt = true;
    c.RepaintAll = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::SetFilename(const std::string &s)
{
    aFilename_ = s;
    TDocumentChange c;
    c.NameChanged = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::Load(const std::string &f, TView v, TPanel *AOwner)
{
    TDocumentChange c = Clear(v);
    aFilename_ = f;
    // The file is opened for reading only, so that a read-only file loads, and read through
    // a buffer: what it holds beyond the objects read is never kept.
    std::unique_ptr<TFileStream> fs;
    try {
        fs = std::make_unique<TFileStream>(aFilename_, fmOpenRead);
    } catch (const EFOpenError &) {
        c.Message = kOpenError;
    } catch (const std::exception &) {
        c.Message = kLoadError;
    }
    // A file larger than a design's file may be is refused before anything of it is read.
    if (fs && (fs->GetSize() > account_.Limits().FileBytes || !ReadDesign(*fs, *this, AOwner)))
        c.Message = kLoadError;
    // Reading selected each object it added, unseen: the change stays that of the clearing,
    // with v current again and nothing selected.
    setobjects(v);
    return c;
}

TDocumentChange TDesignDocument::SetViewSettings(TView v, const TViewSettings &s)
{
    settings_[size_t(v)] = s;
    TDocumentChange c;
    c.RepaintAll = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::setobjects(TView v)
{
    TDocumentChange c = setlockobject(nullptr);
    current_ = v;
    c.EntriesRebuilt = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::addobject(std::unique_ptr<TCtrlObject> o)
{
    if (!o)
        return {};
    TCtrlObject *raw = o.get();
    // Charged first: an object past a limit raises here and is freed, nothing added.
    account_.Charge(*raw, Current().size());
    try {
        Current().push_back(std::move(o));
    } catch (...) {
        account_.GiveBack(*raw);
        throw;
    }
    TDocumentChange c = setlockobject(raw);
    c.EntryAdded = raw;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::ReadObject(TCtrlObjectType _type, TStream &fs, TPanel *AOwner)
{
    return addobject(ReadObjectRecord(_type, fs, AOwner));
}

TDocumentChange TDesignDocument::setlockobject(TCtrlObject *o)
{
    if (o == fLockObject_)
        return {};
    TDocumentChange c;
    c.Done = true;
    c.Deselected = fLockObject_;
    c.Selected = fLockObject_ = o;
    return c;
}

TObjectList::iterator TDesignDocument::LockedPlace()
{
    // From the newest: the selected object is mostly one just added or drawn on top.
    TObjectList &l = Current();
    const auto it =
        std::find_if(l.rbegin(), l.rend(), [this](const auto &p) { return p.get() == fLockObject_; });
    return it == l.rend() ? l.end() : std::prev(it.base());
}

TDocumentChange TDesignDocument::deleteObject()
{
    if (!fLockObject_)
        return {};
    auto it = LockedPlace();
    if (it == Current().end())
        return setlockobject(nullptr);
    std::unique_ptr<TCtrlObject> held = std::move(*it);
    Current().erase(it);
    account_.GiveBack(*held);
    TDocumentChange c = setlockobject(nullptr);
    c.EntryRemoved = held.get();
    c.Repaint = held->DrawnRect();
    c.Removed = std::move(held);
    return c;
}

TDocumentChange TDesignDocument::Restack(bool toFront)
{
    if (!fLockObject_)
        return {};
    if (auto it = LockedPlace(); it != Current().end()) {
        if (toFront)
            std::rotate(it, it + 1, Current().end());
        else
            std::rotate(Current().begin(), it, it + 1);
    }
    TDocumentChange c;
    c.Done = true;
    c.Repaint = fLockObject_->DrawnRect();
    return c;
}

TDocumentChange TDesignDocument::MoveToBack()
{
    return Restack(false);
}

TDocumentChange TDesignDocument::MoveToFront()
{
    return Restack(true);
}

TDocumentChange TDesignDocument::EditSettings()
{
    if (!fLockObject_)
        return {};
    TCtrlObject &o = *fLockObject_;
    // What the object drew before its new settings is repainted too.
    const TRect before = o.DrawnRect();
    // Its record as it was, to put it back when the new settings pass a limit.
    TMemoryStream was;
    o.Save(was);
    TDocumentChange c;
    c.Done = true;
    if (o.EditSettings()) {
        try {
            account_.Recharge(o);
        } catch (const EDesignLimit &) {
            was.SetPosition(sizeof(int32_t)); // behind the kind tag
            o.ReadBack(was);
            o.Invalidate();
            throw;
        }
        c.Repaint = Union(before, o.DrawnRect());
    }
    return c;
}

TDocumentChange TDesignDocument::Reshape(const TObjectBox &b)
{
    if (!fLockObject_)
        return {};
    fLockObject_->Display_x = b.x;
    fLockObject_->Display_y = b.y;
    fLockObject_->Display_Width = b.w;
    fLockObject_->Display_height = b.h;
    TDocumentChange c;
    c.Done = true;
    return c;
}

TCtrlObject *TDesignDocument::findObject(int32_t x, int32_t y) const
{
    const TObjectList &l = Aobjects();
    for (auto it = l.rbegin(); it != l.rend(); ++it)
        if ((*it)->PointInside(x, y))
            return it->get();
    return nullptr;
}

bool TDesignDocument::Copy(TMemoryStream &Clip) const
{
    if (!fLockObject_)
        return false;
    Clip.Clear();
    fLockObject_->Save(Clip);
    return true;
}

TDocumentChange TDesignDocument::Cut(TMemoryStream &Clip)
{
    if (!Copy(Clip))
        return {};
    return deleteObject();
}

TDocumentChange TDesignDocument::Paste(TMemoryStream &Clip, TPanel *AOwner)
{
    if (Clip.GetSize() == 0)
        return {};
    Clip.SetPosition(0);
    const auto tag = static_cast<TCtrlObjectType>(Clip.ReadInt32());
    TDocumentChange c = ReadObject(tag, Clip, AOwner);
    c.Done = true; // also when the record held no object
    c.RepaintAll = true;
    return c;
}
