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

bool TDesignDocument::IsEmpty() const
{
    for (const TObjectList &l : ObjectArray)
        if (!l.empty())
            return false;
    return true;
}

TDocumentChange TDesignDocument::Clear(TObjectList *l)
{
    // The selected object is held until its frame is gone; the others go with their lists.
    std::unique_ptr<TCtrlObject> held;
    if (auto it = lockedplace(); it != Aobjects->end())
        held = std::move(*it);
    TDocumentChange c = setlockobject(nullptr);
    c.Removed = std::move(held);
    for (TObjectList &list : ObjectArray)
        list.clear();
    AFilename.clear();
    DesignFileVersion = 2;
    for (auto &v : Settings)
        v = TViewSettings{};
    Aobjects = l;
    c.NameChanged = true;
    c.EntriesRebuilt = true;
    c.RepaintAll = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::SetFilename(const std::string &s)
{
    AFilename = s;
    TDocumentChange c;
    c.NameChanged = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::Load(const std::string &f, TObjectList *l, TPanel *AOwner)
{
    TDocumentChange c = Clear(l);
    AFilename = f;
    // The file is opened for reading only, so that a read-only file loads, and read through
    // a buffer: what it holds beyond the objects read is never kept.
    std::unique_ptr<TFileReadStream> fs;
    try {
        fs = std::make_unique<TFileReadStream>(AFilename);
    } catch (const EFOpenError &) {
        c.Message = kOpenError;
    } catch (const std::exception &) {
        c.Message = kLoadError;
    }
    // A file larger than a design may be is refused before anything of it is read.
    if (fs && (fs->GetSize() > kMaxDesignFileBytes || !ReadDesign(*fs, *this, AOwner)))
        c.Message = kLoadError;
    // Reading selected each object it added, unseen: the change stays that of the clearing,
    // with l current again and nothing selected.
    setobjects(l);
    return c;
}

TDocumentChange TDesignDocument::SetViewSettings(size_t i, const TViewSettings &v)
{
    Settings[i] = v;
    TDocumentChange c;
    c.RepaintAll = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::setobjects(TObjectList *l)
{
    TDocumentChange c = setlockobject(nullptr);
    Aobjects = l;
    c.EntriesRebuilt = true;
    c.Done = true;
    return c;
}

TDocumentChange TDesignDocument::addobject(std::unique_ptr<TCtrlObject> o)
{
    if (!o)
        return {};
    TCtrlObject *raw = o.get();
    Aobjects->push_back(std::move(o));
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
    if (o == fLockObject)
        return {};
    TDocumentChange c;
    c.Done = true;
    c.Deselected = fLockObject;
    c.Selected = fLockObject = o;
    return c;
}

TObjectList::iterator TDesignDocument::lockedplace()
{
    // From the newest: the selected object is mostly one just added or drawn on top.
    const auto it = std::find_if(Aobjects->rbegin(), Aobjects->rend(),
                                 [this](const auto &p) { return p.get() == fLockObject; });
    return it == Aobjects->rend() ? Aobjects->end() : std::prev(it.base());
}

TDocumentChange TDesignDocument::deleteObject()
{
    if (!fLockObject)
        return {};
    auto it = lockedplace();
    if (it == Aobjects->end())
        return setlockobject(nullptr);
    std::unique_ptr<TCtrlObject> held = std::move(*it);
    Aobjects->erase(it);
    TDocumentChange c = setlockobject(nullptr);
    c.EntryRemoved = held.get();
    c.Repaint = held->DrawnRect();
    c.Removed = std::move(held);
    return c;
}

TDocumentChange TDesignDocument::restack(bool toFront)
{
    if (!fLockObject)
        return {};
    if (auto it = lockedplace(); it != Aobjects->end()) {
        if (toFront)
            std::rotate(it, it + 1, Aobjects->end());
        else
            std::rotate(Aobjects->begin(), it, it + 1);
    }
    TDocumentChange c;
    c.Done = true;
    c.Repaint = fLockObject->DrawnRect();
    return c;
}

TDocumentChange TDesignDocument::MoveToBack()
{
    return restack(false);
}

TDocumentChange TDesignDocument::MoveToFront()
{
    return restack(true);
}

TDocumentChange TDesignDocument::EditSettings()
{
    if (!fLockObject)
        return {};
    // What the object drew before its new settings is repainted too.
    const TRect before = fLockObject->DrawnRect();
    TDocumentChange c;
    c.Done = true;
    if (fLockObject->EditSettings())
        c.Repaint = Union(before, fLockObject->DrawnRect());
    return c;
}

TDocumentChange TDesignDocument::Reshape(const TObjectBox &b)
{
    if (!fLockObject)
        return {};
    fLockObject->Display_x = b.x;
    fLockObject->Display_y = b.y;
    fLockObject->Display_Width = b.w;
    fLockObject->Display_height = b.h;
    TDocumentChange c;
    c.Done = true;
    return c;
}

TCtrlObject *TDesignDocument::findObject(int32_t x, int32_t y) const
{
    for (auto it = Aobjects->rbegin(); it != Aobjects->rend(); ++it)
        if ((*it)->PointInside(x, y))
            return it->get();
    return nullptr;
}

bool TDesignDocument::Copy(TMemoryStream &Clip) const
{
    if (!fLockObject)
        return false;
    Clip.Clear();
    fLockObject->Save(Clip);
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
