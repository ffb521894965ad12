// The docking toolbar: a panel of tool buttons that is hidden, floats in a small window of
// its own, or docks in a toolbar area (a docking frame) at an edge of another form.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Toolbars.h"
#include "platform/Types.h"

// The arithmetic of the toolbar, free of windows: sizes, the wrapping layout, track
// limits, frame thickness, the nearest edge, the overlap correction and the drag outline.
namespace DockLayout {

// Width and height of one child control.
struct TItem {
    int32_t Width = 0;
    int32_t Height = 0;
};

// The size of a toolbar holding items with the given margin. SingleLine: one line of
// items along the edge (a row when Horizontal, else a column), then wrapped within that
// width; otherwise wrapped within the given width. False (sizes unchanged) without items;
// a toolbar that does not wrap keeps its size and answers True.
bool CalcSize(const std::vector<TItem> &items, bool autoWrap, int32_t margin, bool singleLine,
              bool horizontal, int32_t &width, int32_t &height);

// Where the wrapping layout puts each item in a toolbar of the given width: x from the
// left, y from the top edge down; rows start one margin in and wrap at width - margin.
struct TArrangement {
    std::vector<TPoint> Places;
    int32_t MaxX = 0;   // right end of the widest row
    int32_t Bottom = 0; // distance from the top to the lower edge of the last row
};
TArrangement Wrap(const std::vector<TItem> &items, int32_t width, int32_t margin);

// How far the user may size a floating panel form: one column to one row of items.
// dw, dh: the form's outer size less its client size, plus both margins.
struct TTrackLimits {
    int32_t MinWidth = 0, MaxWidth = 0, MinHeight = 0, MaxHeight = 0;
};
TTrackLimits TrackLimits(const std::vector<TItem> &items, int32_t dw, int32_t dh);

// The thickness of a frame: the largest of thickness and each toolbar's height (frame on
// a horizontal edge) or width (vertical edge).
int32_t FrameThickness(const std::vector<TItem> &toolbars, bool horizontal, int32_t thickness);

// The client-area edge nearest (x, y) in a client rectangle whose last pixel column and
// row are right and top. Ties go to the edge tested first: left, right, bottom, top.
TToolbarAlign NearestEdge(int32_t x, int32_t y, int32_t right, int32_t top);

// Pushes toolbars that share a frame apart. Each span is a position along the frame and
// an extent, in child order; the answer is the new position of each, so that in order of
// position (equal positions keep child order) none starts before the previous one ends.
struct TSpan {
    int32_t Position = 0;
    int32_t Extent = 0;
};
std::vector<int32_t> ResolveOverlaps(const std::vector<TSpan> &spans);

// A press that moved less than 5 pixels both across and down is a click, not a drag.
bool IsClick(TPoint initDrag, TPoint curDrag);

// A toolbar dragged along its own frame: its new position, kept within the frame.
int32_t Slide(int32_t position, int32_t delta, int32_t extent, int32_t frameExtent);

// The outline of a drag, in screen coordinates.
struct TOutline {
    TPoint P;       // the pointer
    int32_t PW = 0; // the toolbar's size where it would go
    int32_t PH = 0;
    TPoint InitDrag;       // the grab point on the toolbar
    bool Docked = false;   // the toolbar is docked now
    bool SameAlign = true; // the target edge is the toolbar's own edge
    bool Docking = false;  // the outline shows a dock (else a float)
    int32_t BorderX = 0;   // the panel form's border and title bar
    int32_t BorderY = 0;
    int32_t TitleHeight = 0;
};
// Keeps the grab point under the pointer when the toolbar keeps its kind of place and
// the grab point lies on the new outline; otherwise centres the outline on the pointer.
// A floating outline has the panel form's outer size.
TRect OutlineRect(const TOutline &o);

} // namespace DockLayout

// Where a docking toolbar is: hidden in its panel form, docked in a frame, or floating.
enum TDockingState : int32_t { dsHide = 0, dsDock = 1, dsFloat = 2 };

// Before a dock: the handler may replace the target form (nullptr forbids docking) or
// the edge.
using TDockingEvent = std::function<void(TObject *Sender, TForm *&TargetForm, TToolbarAlign &NewAlign)>;

// A toolbar area at an edge of a docking form that holds docked toolbars. It is sizeable
// exactly when it holds a toolbar that does not wrap.
class TDockingFrame : public TToolbar {
public:
    explicit TDockingFrame(TWinControl *AParent = nullptr);
    // Holds wrapping toolbars: a dragged toolbar joins it only when both wrap.
    bool FWrapping = false;
    void SetWrapping(bool Value);
};

// A panel of tool buttons that lives hidden or floating in its panel form (the form it
// is made on) or docked in a TDockingFrame at an edge of its docking form (by default
// the application's main form). The user moves it by dragging it with any mouse button
// or by a double click.
class TDockingToolbar : public TPanel {
public:
    explicit TDockingToolbar(TWinControl *AParent);
    ~TDockingToolbar() override;

    bool AutoWrap() const { return FAutoWrap; }
    void SetAutoWrap(bool Value);
    TDockingState DockingState() const { return GetDockingState(); }
    void SetDockingState(TDockingState Value);
    // The edges this toolbar may dock at.
    TToolbarAligns EnableDocking() const { return FEnableDocking; }
    void SetEnableDocking(TToolbarAligns Value) { FEnableDocking = Value; }
    // The gap between the toolbar's border and its buttons.
    int32_t Margin() const { return FMargin; }
    void SetMargin(int32_t Value);
    // The edge to dock at.
    TToolbarAlign ToolbarAlign() const { return FToolAlign; }
    void SetToolbarAlign(TToolbarAlign Value);
    TNotifyEvent OnChange;
    TDockingEvent OnDocking;

    TDockingState GetDockingState() const;
    bool IsDocked() const;
    TForm *GetDockingForm();
    TForm *PanelForm() const { return FPanelForm; }

    // Moves: dock at ToolbarAlign (in the last frame when it can be reused), dock in a
    // given frame or a new one, take out of wherever it is, float, hide.
    void DockToolbar();
    void DockInto(TDockingFrame *Frame);
    void Undock();
    void Float();
    void HideToolbar();

    // The thickest toolbar of a frame, at least Thickness.
    int32_t FrameThickness(TToolbar *Frame, int32_t Thickness) const;
    // The toolbar's size as one line along an edge, or wrapped within Width.
    bool CalcSize(bool SingleLine, bool Horizontal, int32_t &Width, int32_t &Height) const;
    void ArrangeControls() override;
    void UpdateTrackLimits();
    // Keeps the toolbars of a frame from overlapping, then records the docked place.
    void SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight) override;
    void SetVisible(bool v) override;
    // The described docking state takes effect once the description is read.
    void Loaded() override;

    virtual void Change();
    virtual void DoDocking(TForm *&TargetForm, TToolbarAlign &NewAlign);

    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseDblClick(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void ScanKey(TKeyCode &KeyCode) override;

    // The drop target under the screen point P (a frame, a form, or nullptr to float),
    // with the outline of the toolbar there in R.
    TControl *CalcDragRect(TPoint P, TRect &R);
    TToolbarAlign NearestEdge(TForm *Form, TPoint P) const;

private:
    bool FAutoAlign = false;
    bool FAutoWrap = true;
    int32_t FMargin = 6;
    TDockingState FState = dsHide;
    bool FResizing = false;
    bool FDragging = false;
    TForm *FPanelForm = nullptr;
    TForm *FDockingForm = nullptr;
    TToolbarAlign FToolAlign = tbTop;
    TToolbarAligns FEnableDocking = tbAllEdges;
    int32_t PanelBorderSizeX = 0;
    int32_t PanelBorderSizeY = 0;
    int32_t PanelTitleHeight = 0;
    TPen oldPen_;
    TPoint InitDrag;
    TPoint CurDrag;
    bool TryDocking = false;
    bool DraggingAborted = false;
    TControl *LastActiveControl = nullptr;
    TToolbar *LastDockToolbar = nullptr;
    int32_t LastDockLeft = 0, LastDockBottom = 0, LastDockWidth = 0, LastDockHeight = 0;
    bool UsePanelFormSize = false;
    // Holds the toolbar between leaving one form's components and entering another's.
    std::unique_ptr<TComponent> detached_;

    void DrawDragOutline();
    void MovePanelForm(const TRect &R);
    void EnterComponents(TForm *Form);
    void ReadPanelBorders();
    std::vector<DockLayout::TItem> Items() const;
};
