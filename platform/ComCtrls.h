// The up-down (spin arrows) bound to an edit.
#pragma once

#include "platform/StdCtrls.h"

// Two arrows that step Position between Min and Max. The position is always kept within
// them: setting one outside gives the nearest bound, and lowering Max below the position
// lowers the position. With an associated edit, each change of the position writes it into
// the edit as decimal text (which runs the edit's OnChange). OnClick runs when the user
// steps it.
class TUpDown : public TControl {
public:
    explicit TUpDown(TWinControl *AParent);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    TEdit *Associate() const { return associate_; }
    // Binds the edit; the up-down places itself at the edit's right edge.
    void SetAssociate(TEdit *e);
    // One step up (+1) or down (-1), as a click on an arrow.
    void Step(int delta);

private:
    int min_ = 0, max_ = 100, position_ = 0;
    TEdit *associate_ = nullptr;
};
