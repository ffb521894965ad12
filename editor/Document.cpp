#include "editor/Document.h"

#include <algorithm>

#include "objects/ObjectKinds.h"
#include "objects/Unit10.h"
#include "platform/Classes.h"

bool TDesignDocument::IsEmpty() const
{
    for (const TObjectList &l : ObjectArray)
        if (!l.empty())
            return false;
    return true;
}

void TDesignDocument::Clear()
{
    fLockObject = nullptr;
    for (TObjectList &l : ObjectArray)
        l.clear();
    DesignFileVersion = 2;
    for (auto &v : Settings)
        v = TViewSettings{};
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
