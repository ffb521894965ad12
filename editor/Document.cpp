#include "editor/Document.h"

#include "objects/Unit10.h"

bool TDesignDocument::IsEmpty() const
{
    for (const TObjectList &l : ObjectArray)
        if (!l.empty())
            return false;
    return true;
}

void TDesignDocument::Clear()
{
    for (TObjectList &l : ObjectArray)
        l.clear();
    DesignFileVersion = 2;
    for (auto &v : Settings)
        v = TViewSettings{};
}
