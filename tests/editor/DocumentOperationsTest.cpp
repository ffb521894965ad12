// The design document's operations without a window: the order of the current list and
// its selection afterwards, and what each operation tells its window to change.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "editor/Document.h"
#include "objects/Unit20.h"
#include "platform/Classes.h"

namespace {

// Letter i of the alphabet is a text object of that one letter, 20 x 20 at x = 10 i: each
// overlaps its neighbours, and each has a box of its own.
std::unique_ptr<TCtrlObject> Letter(char l)
{
    auto t = std::make_unique<TTextCtrlObject>();
    t->Init(nullptr);
    t->Text = std::string(1, l);
    t->Display_x = 10 * (l - 'A');
    t->Display_y = 5;
    t->Display_Width = 20;
    t->Display_height = 20;
    return t;
}

std::string Name(const TCtrlObject *o)
{
    return o ? static_cast<const TTextCtrlObject *>(o)->Text : "";
}

// The current list, bottom first, the selected object in brackets: "A[B]C".
std::string Shown(const TDesignDocument &d)
{
    std::string s;
    for (const auto &o : d.Aobjects())
        s += o.get() == d.fLockObject() ? "[" + Name(o.get()) + "]" : Name(o.get());
    return s;
}

// A document whose CD view holds the letters of start, the bracketed one selected.
void Fill(TDesignDocument &d, const std::string &start)
{
    bool selected = false;
    TCtrlObject *chosen = nullptr;
    for (char c : start) {
        if (c == '[' || c == ']') {
            selected = c == '[';
            continue;
        }
        d.addobject(Letter(c));
        if (selected)
            chosen = d.fLockObject();
    }
    d.setlockobject(chosen);
}

// Runs one operation as the table writes it; the others' changes are dropped.
TDocumentChange RunOp(TDesignDocument &d, TMemoryStream &clip, const std::string &op)
{
    if (op == "delete")
        return d.deleteObject();
    if (op == "to back")
        return d.MoveToBack();
    if (op == "to front")
        return d.MoveToFront();
    if (op == "cut")
        return d.Cut(clip);
    if (op == "paste")
        return d.Paste(clip, nullptr);
    if (op == "copy") {
        TDocumentChange c;
        c.Done = d.Copy(clip);
        return c;
    }
    if (op == "add nothing")
        return d.addobject(nullptr);
    if (op.starts_with("add "))
        return d.addobject(Letter(op[4]));
    if (op == "select none")
        return d.setlockobject(nullptr);
    if (op.starts_with("select ")) {
        for (const auto &o : d.Aobjects())
            if (Name(o.get()) == op.substr(7))
                return d.setlockobject(o.get());
    }
    if (op.starts_with("view "))
        return d.setobjects(kViews[size_t(op[5] - '0')]);
    if (op.starts_with("clear "))
        return d.Clear(kViews[size_t(op[6] - '0')]);
    if (op == "name")
        return d.SetFilename("x.cd");
    if (op == "fill front")
        return d.SetViewSettings(TView::Front, {true, 0xFF0000, true});
    if (op == "reshape")
        return d.Reshape({1, 2, 3, 4});
    ADD_FAILURE() << "no operation " << op;
    return {};
}

// The object whose box a repaint covers, or "*" for the whole panel.
std::string RepaintName(const TDocumentChange &c)
{
    if (c.RepaintAll)
        return "*";
    if (!c.Repaint)
        return "";
    for (char l = 'A'; l <= 'Z'; ++l)
        if (Letter(l)->DrawnRect() == *c.Repaint)
            return std::string(1, l);
    return "?";
}

struct Case {
    const char *start;     // the CD view, the selection in brackets
    const char *ops;       // operations run in turn, separated by "; "; the last one's change is checked
    const char *order;     // the current list afterwards
    const char *selection; // the selection moved "from>to" (a side may be empty); "" unchanged
    const char *entries;   // Objects entries: "+X" added, "-X" removed, "all" rebuilt, "" none
    const char *repaint;   // the box of the object repainted, "*" the whole panel, "" nothing
    bool done;             // the operation acted (its command is handled)
};

// clang-format off
const Case kCases[] = {
    // start    operations                        order       selection entries repaint done
    {"A[B]C",   "to back",                        "[B]AC",    "",       "",     "B",    true},
    {"[A]BC",   "to back",                        "[A]BC",    "",       "",     "A",    true},
    {"[A]BC",   "to front",                       "BC[A]",    "",       "",     "A",    true},
    {"AB[C]",   "to front",                       "AB[C]",    "",       "",     "C",    true},
    {"ABC",     "to back",                        "ABC",      "",       "",     "",     false},
    {"ABC",     "to front",                       "ABC",      "",       "",     "",     false},
    {"A[B]C",   "delete",                         "AC",       "B>",     "-B",   "B",    true},
    {"[A]",     "delete",                         "",         "A>",     "-A",   "A",    true},
    {"ABC",     "delete",                         "ABC",      "",       "",     "",     false},
    {"A[B]C",   "select A",                       "[A]BC",    "B>A",    "",     "",     true},
    {"ABC",     "select C",                       "AB[C]",    ">C",     "",     "",     true},
    {"A[B]C",   "select B",                       "A[B]C",    "",       "",     "",     false},
    {"A[B]C",   "select none",                    "ABC",      "B>",     "",     "",     true},
    {"ABC",     "select none",                    "ABC",      "",       "",     "",     false},
    {"A[B]C",   "add D",                          "ABC[D]",   "B>D",    "+D",   "",     true},
    {"",        "add A",                          "[A]",      ">A",     "+A",   "",     true},
    {"A[B]C",   "add nothing",                    "A[B]C",    "",       "",     "",     false},
    {"A[B]C",   "view 2",                         "",         "B>",     "all",  "",     true},
    {"A[B]C",   "view 2; view 0",                 "ABC",      "",       "all",  "",     true},
    {"A[B]C",   "view 1; add D",                  "[D]",      ">D",     "+D",   "",     true},
    {"A[B]C",   "cut",                            "AC",       "B>",     "-B",   "B",    true},
    {"ABC",     "cut",                            "ABC",      "",       "",     "",     false},
    {"A[B]C",   "paste",                          "A[B]C",    "",       "",     "",     false},
    {"A[B]C",   "copy; paste",                    "ABC[B]",   "B>B",    "+B",   "*",    true},
    {"A[B]C",   "copy; paste; paste",             "ABCB[B]",  "B>B",    "+B",   "*",    true},
    {"A[B]C",   "cut; paste",                     "AC[B]",    ">B",     "+B",   "*",    true},
    {"A[B]C",   "copy; view 2; paste",            "[B]",      ">B",     "+B",   "*",    true},
    {"A[B]C",   "copy; select C; copy; paste",    "ABC[C]",   "C>C",    "+C",   "*",    true},
    {"A[B]C",   "copy; select none; copy; paste", "ABC[B]",   ">B",     "+B",   "*",    true},
    {"A[B]C",   "clear 1",                        "",         "B>",     "all",  "*",    true},
    {"ABC",     "clear 0",                        "",         "",       "all",  "*",    true},
    {"A[B]C",   "view 1; clear 0",                "",         "",       "all",  "*",    true},
    {"A[B]C",   "name",                           "A[B]C",    "",       "",     "",     true},
    {"A[B]C",   "fill front",                     "A[B]C",    "",       "",     "*",    true},
    {"A[B]C",   "reshape",                        "A[B]C",    "",       "",     "",     true},
    {"ABC",     "reshape",                        "ABC",      "",       "",     "",     false},
};
// clang-format on

TEST(DocumentOperations, OrderSelectionAndWhatToShow)
{
    for (const Case &k : kCases) {
        const std::string what = std::string(k.start) + " | " + k.ops;
        TDesignDocument d;
        Fill(d, k.start);
        TMemoryStream clip;
        TDocumentChange c;
        std::istringstream ops(k.ops);
        for (std::string op; std::getline(ops >> std::ws, op, ';');)
            c = RunOp(d, clip, op);

        EXPECT_EQ(Shown(d), k.order) << what;
        EXPECT_EQ(c.Done, k.done) << what;
        const std::string moved = c.SelectionMoved() ? Name(c.Deselected) + ">" + Name(c.Selected) : "";
        EXPECT_EQ(moved, k.selection) << what;
        if (c.SelectionMoved()) {
            EXPECT_EQ(c.Selected, d.fLockObject()) << what;
        }
        // An object that lost the selection is still there to have its frame taken away: in
        // a list, or held by the change.
        if (c.Deselected) {
            bool alive = c.Removed.get() == c.Deselected;
            for (const TView v : kViews)
                for (const auto &o : d.ObjectArray(v))
                    alive = alive || o.get() == c.Deselected;
            EXPECT_TRUE(alive) << what;
        }
        std::string entries = c.EntriesRebuilt ? "all" : "";
        if (c.EntryAdded)
            entries += "+" + Name(c.EntryAdded);
        if (c.EntryRemoved) {
            // The deleted object lives on in the change until the window has shown it.
            EXPECT_EQ(c.Removed.get(), c.EntryRemoved) << what;
            entries += "-" + Name(c.EntryRemoved);
        }
        EXPECT_EQ(entries, k.entries) << what;
        EXPECT_EQ(RepaintName(c), k.repaint) << what;
    }
}

// The hit test takes the topmost object under the point, edges included.
TEST(DocumentOperations, FindObjectTakesTheTopmost)
{
    TDesignDocument d;
    Fill(d, "AB[C]");
    const auto at = [&](int32_t x) { return Name(d.findObject(x, 10)); };
    EXPECT_EQ(at(5), "A");
    EXPECT_EQ(at(15), "B");
    EXPECT_EQ(at(20), "C"); // A's right edge, B and C cover it too
    EXPECT_EQ(at(40), "C");
    EXPECT_EQ(at(41), "");
    d.MoveToBack();
    EXPECT_EQ(at(20), "B");
    EXPECT_EQ(Name(d.findObject(15, 26)), "");
}

// A damaged record in the clipboard raises and adds nothing.
TEST(DocumentOperations, ADamagedClipboardRecordAddsNothing)
{
    TDesignDocument d;
    Fill(d, "A[B]");
    TMemoryStream clip;
    clip.WriteInt32(CtrlTextType);
    clip.WriteInt32(7); // the record ends inside its common part
    EXPECT_ANY_THROW(d.Paste(clip, nullptr));
    EXPECT_EQ(Shown(d), "A[B]");
}

// Clearing leaves nothing selected: the selected object is gone with its list.
TEST(DocumentOperations, ClearingDropsTheSelection)
{
    TDesignDocument d;
    Fill(d, "A[B]");
    d.Clear(TView::CD);
    EXPECT_EQ(d.fLockObject(), nullptr);
    EXPECT_EQ(d.CurrentView(), TView::CD);
    EXPECT_TRUE(d.IsEmpty());
}

// Clearing and naming tell that the name changed; clearing also zeroes the view settings,
// and new view settings are those of their view only.
TEST(DocumentOperations, NameAndViewSettings)
{
    TDesignDocument d;
    EXPECT_TRUE(d.SetFilename("a.cd").NameChanged);
    EXPECT_EQ(d.AFilename(), "a.cd");
    EXPECT_TRUE(d.SetViewSettings(TView::Back, {true, 0x123456, true}).RepaintAll);
    EXPECT_EQ(d.Settings(TView::Back).FillColor, 0x123456);
    EXPECT_FALSE(d.Settings(TView::Front).Filled);
    const TDocumentChange c = d.Clear(TView::Back);
    EXPECT_TRUE(c.NameChanged);
    EXPECT_EQ(d.AFilename(), "");
    EXPECT_FALSE(d.Settings(TView::Back).Filled);
    EXPECT_EQ(d.Settings(TView::Back).FillColor, 0);
    EXPECT_FALSE(d.Settings(TView::Back).PrintBorder);
}

// A design that cannot be opened or read whole: the change tells the user which, and the
// design keeps the name and what was read.
TEST(DocumentOperations, LoadTellsWhatWentWrong)
{
    const std::string missing = testing::TempDir() + "vardel-no-such-design.cd";
    TDesignDocument d;
    Fill(d, "A[B]");
    TDocumentChange c = d.Load(missing, TView::Front, nullptr);
    EXPECT_EQ(c.Message, "Error opening, design could not be loaded !");
    EXPECT_EQ(d.AFilename(), missing);
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(d.CurrentView(), TView::Front);
    EXPECT_EQ(Name(c.Deselected), "B");
    EXPECT_EQ(c.Removed.get(), c.Deselected);

    // A design cut short after its first object, into the CD view.
    TMemoryStream s;
    s.WriteByte(2);
    for (int i = 0; i < 18; ++i)
        s.WriteByte(0);
    s.WriteInt32(ChangeCtrlOwner);
    Letter('C')->Save(s);
    s.WriteInt32(CtrlTextType);
    const std::string cut = testing::TempDir() + "vardel-cut-design.cd";
    s.SaveToFile(cut);
    c = d.Load(cut, TView::CD, nullptr);
    EXPECT_EQ(c.Message, "Error loading, design not fully loaded !");
    EXPECT_EQ(Shown(d), "C"); // read, current, and not selected
    EXPECT_FALSE(c.SelectionMoved());
    EXPECT_TRUE(c.EntriesRebuilt);
    EXPECT_TRUE(c.RepaintAll);
    std::remove(cut.c_str());
}

} // namespace
