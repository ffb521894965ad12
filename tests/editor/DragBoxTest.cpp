// The box a drag gives an object, as a table of cases: each edge and corner, the whole
// box, Ctrl's kept proportions and their minimum of 5, drags past the opposite edge, and
// values at the 32-bit limits, where the arithmetic wraps round. The table is run through
// the box's own function, without a window, and through the design panel's mouse-move
// handler, which uses it.
#include <gtest/gtest.h>

#include <climits>

#include "editor/DragGeometry.h"
#include "tests/editor/EditorWindow.h"

// Shows a box in a failure's message.
void PrintTo(const TObjectBox &b, std::ostream *os)
{
    *os << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}

namespace {

using Box = TObjectBox;

struct Case {
    const char *what;
    Box box;         // the object's box before the move
    TDragMode mode;  // what the drag moves
    TPoint pointer;  // where the pointer is now
    TPoint press;    // where the press was
    TPoint lock;     // the object's x and y at the press
    bool keepaspect; // Ctrl was held at the press
    Box after;
};

using M = TDragMode;
constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;

// clang-format off
const Case kCases[] = {
    // The object is 100 x 50 at (100, 100), pressed 3 pixels inside the zone; the pointer
    // moved by (+10, +20).
    {"left edge",           {100, 100, 100, 50}, M::LeftEdge,    {113, 145}, {103, 125}, {100, 100}, false, {110, 100, 90, 50}},
    {"right edge",          {100, 100, 100, 50}, M::RightEdge,   {207, 145}, {197, 125}, {100, 100}, false, {100, 100, 107, 50}},
    {"whole box",           {100, 100, 100, 50}, M::Whole,       {160, 145}, {150, 125}, {100, 100}, false, {110, 120, 100, 50}},
    {"bottom edge",         {100, 100, 100, 50}, M::BottomEdge,  {160, 123}, {150, 103}, {100, 100}, false, {100, 120, 100, 30}},
    {"top edge",            {100, 100, 100, 50}, M::TopEdge,     {160, 167}, {150, 147}, {100, 100}, false, {100, 100, 100, 67}},
    {"bottom-left corner",  {100, 100, 100, 50}, M::BottomLeft,  {113, 123}, {103, 103}, {100, 100}, false, {110, 120, 90, 30}},
    {"top-right corner",    {100, 100, 100, 50}, M::TopRight,    {207, 167}, {197, 147}, {100, 100}, false, {100, 100, 107, 67}},
    {"top-left corner",     {100, 100, 100, 50}, M::TopLeft,     {113, 167}, {103, 147}, {100, 100}, false, {110, 100, 90, 67}},
    {"bottom-right corner", {100, 100, 100, 50}, M::BottomRight, {207, 123}, {197, 103}, {100, 100}, false, {100, 120, 107, 30}},
    {"no mode yet",         {100, 100, 100, 50}, M::None,        {160, 145}, {150, 125}, {100, 100}, false, {100, 100, 100, 50}},
    // A later move of the same drag: the box has moved already; the left and bottom edges
    // keep the offset from the press, the right and top ones follow the pointer.
    {"whole, later move",   {110, 120, 100, 50}, M::Whole,       {170, 155}, {150, 125}, {100, 100}, false, {120, 130, 100, 50}},
    {"left edge, later",    {110, 100, 90, 50},  M::LeftEdge,    {123, 145}, {103, 125}, {100, 100}, false, {120, 100, 80, 50}},
    {"bottom edge, later",  {100, 120, 100, 30}, M::BottomEdge,  {160, 133}, {150, 103}, {100, 100}, false, {100, 130, 100, 20}},

    // Ctrl: an edge keeps the proportions, the other side rounded half away from zero.
    {"aspect, right edge",  {100, 100, 100, 50}, M::RightEdge,   {300, 125}, {197, 125}, {100, 100}, true,  {100, 100, 200, 100}},
    {"aspect, left edge",   {100, 100, 100, 50}, M::LeftEdge,    {53, 125},  {103, 125}, {100, 100}, true,  {50, 100, 150, 75}},
    {"aspect, top edge",    {100, 100, 100, 50}, M::TopEdge,     {150, 200}, {150, 147}, {100, 100}, true,  {100, 100, 200, 100}},
    {"aspect, bottom edge", {100, 100, 100, 50}, M::BottomEdge,  {150, 78},  {150, 103}, {100, 100}, true,  {100, 75, 150, 75}},
    {"aspect, a half up",   {100, 100, 20, 21},  M::RightEdge,   {110, 110}, {117, 110}, {100, 100}, true,  {100, 100, 10, 11}},
    {"aspect, half of -",   {100, 100, 20, 21},  M::RightEdge,   {90, 110},  {117, 110}, {100, 100}, true,  {100, 100, -10, 5}},
    // ... and no side below 5, also where the quotient is no finite number.
    {"aspect, minimum",     {100, 100, 100, 50}, M::RightEdge,   {108, 125}, {197, 125}, {100, 100}, true,  {100, 100, 8, 5}},
    {"aspect, width 0",     {100, 100, 100, 50}, M::RightEdge,   {100, 125}, {197, 125}, {100, 100}, true,  {100, 100, 0, 5}},
    {"aspect, from w 0",    {100, 100, 0, 50},   M::RightEdge,   {140, 125}, {100, 125}, {100, 100}, true,  {100, 100, 40, 5}},
    {"aspect, 0 to 0",      {100, 100, 0, 50},   M::RightEdge,   {100, 125}, {100, 125}, {100, 100}, true,  {100, 100, 0, 5}},
    {"aspect, from h 0",    {100, 100, 100, 0},  M::TopEdge,     {150, 130}, {150, 100}, {100, 100}, true,  {100, 100, 5, 30}},
    // ... and corners and the whole box ignore Ctrl.
    {"aspect, corner",      {100, 100, 200, 100}, M::TopRight,   {310, 300}, {297, 197}, {100, 100}, true,  {100, 100, 210, 200}},
    {"aspect, whole box",   {100, 100, 100, 50}, M::Whole,       {160, 145}, {150, 125}, {100, 100}, true,  {110, 120, 100, 50}},

    // Past the opposite edge: a negative width or height, unchecked.
    {"right past left",     {100, 100, 100, 50}, M::RightEdge,   {50, 125},  {197, 125}, {100, 100}, false, {100, 100, -50, 50}},
    {"left past right",     {100, 100, 100, 50}, M::LeftEdge,    {253, 125}, {103, 125}, {100, 100}, false, {250, 100, -50, 50}},
    {"top past bottom",     {100, 100, 100, 50}, M::TopEdge,     {150, 60},  {150, 147}, {100, 100}, false, {100, 100, 100, -40}},
    {"bottom past top",     {100, 100, 100, 50}, M::BottomEdge,  {150, 203}, {150, 103}, {100, 100}, false, {100, 200, 100, -50}},
    {"corner past both",    {100, 100, 100, 50}, M::BottomLeft,  {303, 203}, {103, 103}, {100, 100}, false, {300, 200, -100, -50}},

    // At the 32-bit limits every sum and difference wraps round.
    {"whole past max",      {kMax - 5, 0, 10, 10}, M::Whole,     {10, 0},    {0, 0},     {kMax - 5, 0}, false, {kMin + 4, 0, 10, 10}},
    {"pointer min, press max", {0, 0, 10, 10}, M::Whole,         {kMin, kMin}, {kMax, kMax}, {0, 0}, false, {1, 1, 10, 10}},
    {"right edge, max - min", {kMin, 0, 10, 10}, M::RightEdge,   {kMax, 5},  {kMin + 7, 5}, {kMin, 0}, false, {kMin, 0, -1, 10}},
    {"top edge, min - max", {0, kMax, 10, 10},   M::TopEdge,     {5, kMin},  {5, kMax},  {0, kMax}, false, {0, kMax, 10, 1}},
    {"left edge, right wraps", {kMax, 0, 10, 10}, M::LeftEdge,   {kMax, 5},  {kMax, 5},  {kMax, 0}, false, {kMax, 0, 10, 10}},
    {"left edge to min",    {kMax - 9, 0, 10, 10}, M::LeftEdge,  {kMin, 5},  {kMax - 9, 5}, {kMax - 9, 0}, false, {kMin, 0, 0, 10}},
    {"bottom-left, wraps",  {kMax, kMax, 10, 10}, M::BottomLeft, {kMax - 2, kMax - 2}, {kMax, kMax}, {kMax, kMax}, false, {kMax - 2, kMax - 2, 12, 12}},
    // Proportions beyond 32 bits: the other side falls to its minimum of 5.
    {"aspect beyond max",   {0, 0, 1, kMax},     M::RightEdge,   {2, 5},     {1, 5},     {0, 0},     true,  {0, 0, 2, 5}},
    {"aspect beyond min",   {0, 0, 1, kMax},     M::RightEdge,   {-2, 5},    {1, 5},     {0, 0},     true,  {0, 0, -2, 5}},
    {"aspect of the max",   {0, 0, kMax, kMax},  M::TopEdge,     {5, kMax},  {5, 1},     {0, 0},     true,  {0, 0, kMax, kMax}},
    {"aspect from min",     {0, 0, kMin, 2},     M::TopEdge,     {5, 1},     {5, 1},     {0, 0},     true,  {0, 0, 5, 1}},
};
// clang-format on

TEST(DragBox, EachCaseGivesItsBox)
{
    for (const Case &c : kCases)
        EXPECT_EQ(DraggedBox(c.box, c.mode, c.pointer, c.press, c.lock, c.keepaspect), c.after) << c.what;
}

// The table through the mouse-move handler of the design panel, the left button held: the
// drag's state as a press leaves it, then one move. The handler is called directly, since
// no mouse event carries a point at the 32-bit limits.
class DragBoxThroughTheHandler : public EditorWindow {};

TEST_F(DragBoxThroughTheHandler, EachCaseGivesItsBox)
{
    tab(1);
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        form->MenuItem12->Click(); // New
        TTextCtrlObject *t = AddText(c.box.x, c.box.y, c.box.w, c.box.h, "drag");
        ASSERT_EQ(form->fLockObject(), t);
        form->mode = c.mode;
        form->downx = c.press.X;
        form->downy = c.press.Y;
        form->LockX = c.lock.X;
        form->LockY = c.lock.Y;
        form->keepaspect = c.keepaspect;
        form->Form1OnMouseMove(form->Panel1, ssLeft, c.pointer.X, c.pointer.Y);
        EXPECT_EQ((Box{t->Display_x, t->Display_y, t->Display_Width, t->Display_height}), c.after);
    }
}

} // namespace
