// The design's account on every path that adds or changes an object: a design built up to a
// limit saves, loads back whole and saves to the same bytes; the step past it is refused and
// leaves the design as it was. In the main window, taken as the user takes it, the refusal is
// an error box naming the limit, with OK only, and the program goes on. Small limits keep
// the fixtures small.
#include <gtest/gtest.h>

#include <functional>

#include "editor/DesignFile.h"
#include "objects/ObjectKinds.h"
#include "objects/Unit12.h"
#include "objects/Unit19.h"
#include "objects/Unit21.h"
#include "platform/Classes.h"
#include "tests/DialogDriver.h"
#include "tests/editor/DesignBytes.h"
#include "tests/editor/EditorWindow.h"
#include "tests/platform/FileHelpers.h"

namespace {

std::unique_ptr<TTextAreaCtrlObject> Area(const std::string &text, TPanel *owner = nullptr)
{
    auto a = std::make_unique<TTextAreaCtrlObject>();
    a->Init(owner);
    a->Text = text + '\0';
    return a;
}

// The text area's settings dialog, opened by open and run by the user, who adds to its text
// and presses OK.
void TypeMore(const std::function<void()> &open)
{
    WhenModal([](TForm &) {
        Form9->Memo1->SetText(Form9->Memo1->Text() + std::string(100, 'w'));
        UserClick(Form9->Button2);
    });
    open();
}

// An entry of the window's menus chosen by the user.
void Choose(TMenuItem *entry)
{
    entry->Action()->trigger();
}

enum class Limit { FileBytes, Pixels, Text, Objects };

// The limits of an account that the measured design meets exactly in the limit checked, the
// others left as they are.
TDesignLimits MetBy(const TDesignDocument &d, Limit which)
{
    TDesignLimits l;
    const TDesignCost &t = d.Account().Total();
    switch (which) {
    case Limit::FileBytes:
        l.FileBytes = t.FileBytes;
        break;
    case Limit::Pixels:
        l.DecodedPixels = t.DecodedPixels;
        break;
    case Limit::Text:
        l.TextBytes = t.TextBytes;
        break;
    case Limit::Objects:
        l.ViewObjects = d.Aobjects().size();
        break;
    }
    return l;
}

struct TPath {
    const char *Name;
    std::function<void(TDesignDocument &)> Prepare; // before the steps, once
    std::function<void(TDesignDocument &)> Step;    // one step of the path
    // The same in the main window as the user takes them, through its menus, the tool
    // palette and the dialogs they open; the design they make is the same.
    std::function<void(TForm1 &)> WindowPrepare;
    std::function<void(TForm1 &)> WindowStep;
};

class DesignAccount : public EditorWindow {
protected:
    TMemoryStream clip;
    TOpenDialog noFile; // the text kinds choose no file
    std::string picture;

    void SetUp() override
    {
        EditorWindow::SetUp();
        picture = Path("run.bmp");
        const std::vector<uint8_t> bytes = RunLengthBitmap(16, 8);
        PutFile(picture, std::string(bytes.begin(), bytes.end()));
    }

    std::vector<TPath> Paths()
    {
        const auto none = [](TDesignDocument &) {};
        const auto noneInWindow = [](TForm1 &) {};
        const auto image = [this](TDesignDocument &d) {
            d.addobject(TBitmapCtrlObject::CreateFromFile(picture, nullptr));
        };
        const auto toolsImage = [this](TForm1 &w) {
            chosenFile = picture;
            Choose(w.MenuItem9);
        };
        const auto paste = [this](TDesignDocument &d) { d.Paste(clip, nullptr); };
        // A kind that is set up in its settings dialog, added as its command adds it: the
        // user types the words and presses OK.
        const auto added = [this](size_t kind, const char *words) {
            return [this, kind, words](TDesignDocument &d) {
                answerSettings(words, true);
                d.addobject(kObjectKinds[kind].Add(nullptr, noFile));
            };
        };
        const auto palette = [](size_t kind, const char *words) {
            return [kind, words](TForm1 &) {
                answerSettings(words, true);
                UserClick(Find<TSpeedButton>(*Tools, "SpeedButton" + std::to_string(kind + 1)));
            };
        };
        return {
            {"Tools Image", none, image, noneInWindow, toolsImage},
            {"Paste image",
             [this, image](TDesignDocument &d) {
                 image(d);
                 d.Copy(clip);
             },
             paste,
             [toolsImage](TForm1 &w) {
                 toolsImage(w);
                 Choose(w.MenuItem43); // Edit, Copy
             },
             [](TForm1 &w) { Choose(w.MenuItem41); }}, // Edit, Paste
            {"Paste text area",
             [this](TDesignDocument &d) {
                 d.addobject(Area("some text"));
                 d.Copy(clip);
             },
             paste,
             [](TForm1 &w) {
                 w.addobject(Area("some text", w.Panel1));
                 Choose(w.MenuItem51); // the object's popup, Copy
             },
             [](TForm1 &w) { Choose(w.MenuItem54); }}, // the page's popup, Paste
            {"Settings", [](TDesignDocument &d) { d.addobject(Area("start")); },
             [](TDesignDocument &d) { TypeMore([&d] { d.EditSettings(); }); },
             [](TForm1 &w) { w.addobject(Area("start", w.Panel1)); },
             [](TForm1 &w) { TypeMore([&w] { Choose(w.MenuItem3); }); }}, // Edit, Object settings
            {"Tools Text", none, added(1, "Hello"), noneInWindow,
             [](TForm1 &w) {
                 answerSettings("Hello", true);
                 Choose(w.MenuItem10);
             }},
            {"Palette Text area", none, added(2, "area"), noneInWindow, palette(2, "area")},
            {"Palette Arc text", none, added(3, "arc"), noneInWindow, palette(3, "arc")},
        };
    }
};

TEST_F(DesignAccount, UpToALimitEveryPathSavesAndLoadsBackWholeAndTheStepPastItIsRefused)
{
    struct {
        const char *path;
        Limit limit;
        const char *message;
    } cases[] = {
        {"Tools Image", Limit::FileBytes, "Design limit: a design file takes at most "},
        {"Tools Image", Limit::Pixels,
         "Design limit: the pictures of a design hold at most 384 pixels decoded"},
        {"Tools Image", Limit::Objects, "Design limit: a view holds at most 3 objects"},
        {"Paste image", Limit::Pixels,
         "Design limit: the pictures of a design hold at most 512 pixels decoded"},
        {"Paste image", Limit::FileBytes, "Design limit: a design file takes at most "},
        {"Paste image", Limit::Objects, "Design limit: a view holds at most 4 objects"},
        {"Paste text area", Limit::Text,
         "Design limit: the text areas of a design hold at most 40 bytes of text"},
        {"Paste text area", Limit::FileBytes, "Design limit: a design file takes at most "},
        {"Paste text area", Limit::Objects, "Design limit: a view holds at most 4 objects"},
        {"Settings", Limit::Text, "Design limit: the text areas of a design hold at most 306 bytes of text"},
        {"Settings", Limit::FileBytes, "Design limit: a design file takes at most "},
        {"Tools Text", Limit::Objects, "Design limit: a view holds at most 3 objects"},
        {"Tools Text", Limit::FileBytes, "Design limit: a design file takes at most "},
        {"Palette Text area", Limit::Text,
         "Design limit: the text areas of a design hold at most 15 bytes of text"},
        {"Palette Arc text", Limit::Objects, "Design limit: a view holds at most 3 objects"},
    };
    const std::vector<TPath> paths = Paths();
    for (const auto &k : cases) {
        const TPath &path = *std::find_if(paths.begin(), paths.end(),
                                          [&](const TPath &p) { return p.Name == std::string(k.path); });
        SCOPED_TRACE(std::string(k.path) + " " + std::to_string(int(k.limit)));
        const int steps = 3;
        TDesignDocument measured;
        path.Prepare(measured);
        for (int i = 0; i < steps; ++i)
            path.Step(measured);
        const TDesignLimits limits = MetBy(measured, k.limit);

        TDesignDocument doc(limits);
        path.Prepare(doc);
        for (int i = 0; i < steps; ++i)
            ASSERT_NO_THROW(path.Step(doc));
        const std::vector<uint8_t> saved = Written(doc);
        EXPECT_EQ(int64_t(saved.size()), doc.Account().Total().FileBytes);
        EXPECT_EQ(saved, Written(measured));

        // Loaded under the same limits: whole, and saved again to the same bytes.
        TDesignDocument back(limits);
        TMemoryStream in;
        in.WriteBuffer(saved.data(), int64_t(saved.size()));
        in.SetPosition(0);
        EXPECT_TRUE(ReadDesign(in, back, nullptr));
        EXPECT_EQ(Written(back), saved);

        // One step more: refused with a message naming the limit, nothing changed.
        std::string refusal;
        try {
            path.Step(doc);
            ADD_FAILURE() << "the step past the limit was taken";
        } catch (const EDesignLimit &e) {
            refusal = e.Message();
            EXPECT_TRUE(refusal.starts_with(k.message)) << refusal;
        }
        EXPECT_EQ(Written(doc), saved);
        EXPECT_EQ(doc.Account().Total().FileBytes, int64_t(saved.size()));
        EXPECT_EQ(doc.Aobjects().size(), measured.Aobjects().size());

        // The same path in the main window under the same limits, its boxes shown as the
        // user sees them and answered with Enter: the steps up to the limit show none, the
        // step past it an error box with the limit's words and OK only; the program goes on
        // and the design stays as it was.
        make(limits);
        form->Show(); // the tool palette comes with the window's first showing
        SetBoxHook(nullptr);
        bool halted = false;
        const auto halt = Application.Halt;
        Application.Halt = [&halted](int) { halted = true; };
        path.WindowPrepare(*form);
        for (int i = 0; i < steps; ++i)
            EXPECT_TRUE(BoxesShownBy([&] { path.WindowStep(*form); }, Qt::Key_Return).empty());
        EXPECT_EQ(Written(form->Document), saved);
        const std::vector<TSeenBox> seen = BoxesShownBy([&] { path.WindowStep(*form); }, Qt::Key_Return);
        Application.Halt = halt;
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].Text, refusal);
        EXPECT_NE(seen[0].Title, "Exception");
        EXPECT_EQ(seen[0].Icon, QMessageBox::Critical);
        EXPECT_EQ(seen[0].Buttons, QMessageBox::Ok);
        EXPECT_FALSE(halted);
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(Written(form->Document), saved);
        EXPECT_EQ(form->Aobjects().size(), measured.Aobjects().size());
        countBoxes();
    }
}

// A view of as many objects as a view may hold, each added as Tools or Paste adds it, saves
// and loads back whole; the object past them is refused, when added and when loaded, and
// the design stays as it was.
TEST_F(DesignAccount, AFullViewLoadsBackWholeAndTheObjectPastItIsRefused)
{
    TDesignDocument doc;
    for (size_t i = 0; i < kMaxViewObjects; ++i)
        ASSERT_NO_THROW(doc.addobject(Area("")));
    const std::vector<uint8_t> saved = Written(doc);
    EXPECT_EQ(int64_t(saved.size()), doc.Account().Total().FileBytes);

    const std::string file = Path("full.cd");
    PutFile(file, std::string(saved.begin(), saved.end()));
    TDesignDocument back;
    EXPECT_EQ(back.Load(file, TView::CD, nullptr).Message, "");
    EXPECT_EQ(back.ObjectArray(TView::CD).size(), kMaxViewObjects);
    EXPECT_EQ(Written(back), saved);

    try {
        doc.addobject(Area(""));
        ADD_FAILURE() << "the object past the limit was added";
    } catch (const EDesignLimit &e) {
        EXPECT_EQ(e.Message(), "Design limit: a view holds at most 16,384 objects");
    }
    EXPECT_EQ(doc.Aobjects().size(), kMaxViewObjects);
    EXPECT_EQ(Written(doc), saved);

    // The same view with one object more, made under a larger limit, loads up to the limit.
    TDesignLimits more;
    more.ViewObjects = kMaxViewObjects + 1;
    TDesignDocument over(more);
    for (size_t i = 0; i <= kMaxViewObjects; ++i)
        over.addobject(Area(""));
    const std::vector<uint8_t> overBytes = Written(over);
    PutFile(file, std::string(overBytes.begin(), overBytes.end()));
    TDesignDocument cut;
    EXPECT_EQ(cut.Load(file, TView::CD, nullptr).Message, "Error loading, design not fully loaded !");
    EXPECT_EQ(Written(cut), saved);
}

// The account's totals as they stand.
void ExpectTotals(const TDesignDocument &d, const TDesignCost &want, const char *when)
{
    const TDesignCost &got = d.Account().Total();
    EXPECT_EQ(got.FileBytes, want.FileBytes) << when;
    EXPECT_EQ(got.DecodedPixels, want.DecodedPixels) << when;
    EXPECT_EQ(got.TextBytes, want.TextBytes) << when;
}

// The totals of a design of text areas of these texts, added in this order.
TDesignCost TotalsOf(std::initializer_list<const char *> texts)
{
    TDesignDocument d;
    for (const char *t : texts)
        d.addobject(Area(t));
    return d.Account().Total();
}

// Deleting, cutting, clearing and loading give back what the objects were charged: the
// account holds what the design keeps after each, and in a view at its most objects each
// makes room for another object.
TEST_F(DesignAccount, DeletingCuttingClearingAndLoadingGiveBack)
{
    TDesignLimits limits;
    limits.ViewObjects = 2;
    const std::string empty = Path("empty.cd");
    {
        TDesignDocument e;
        TFileStream f(empty, fmCreate);
        WriteDesign(f, e);
    }
    const struct {
        const char *name;
        std::function<void(TDesignDocument &)> op;
        bool keepsOne; // the op takes the selected object ("two") only
    } cases[] = {
        {"delete", [](TDesignDocument &d) { d.deleteObject(); }, true},
        {"cut", [this](TDesignDocument &d) { d.Cut(clip); }, true},
        {"clear", [](TDesignDocument &d) { d.Clear(TView::CD); }, false},
        {"load", [&](TDesignDocument &d) { d.Load(empty, TView::CD, nullptr); }, false},
    };
    const TDesignCost none = TotalsOf({});
    EXPECT_EQ(none.FileBytes, 31);                    // the version, the view settings and three markers
    EXPECT_EQ(TotalsOf({"one", "two"}).TextBytes, 8); // each text and its zero byte
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDesignDocument d(limits);
        ExpectTotals(d, none, "new");
        d.addobject(Area("one"));
        d.addobject(Area("two"));
        ExpectTotals(d, TotalsOf({"one", "two"}), "two added");
        EXPECT_THROW(d.addobject(Area("three")), EDesignLimit);
        ExpectTotals(d, TotalsOf({"one", "two"}), "three refused");
        c.op(d);
        ExpectTotals(d, c.keepsOne ? TotalsOf({"one"}) : none, "after the op");
        EXPECT_NO_THROW(d.addobject(Area("three")));
        ExpectTotals(d, c.keepsOne ? TotalsOf({"one", "three"}) : TotalsOf({"three"}), "three added");
        d.Clear(TView::CD);
        ExpectTotals(d, none, "cleared");
    }
}

// A design saved under larger limits stops loading at the object past the limits of the
// document that reads it, keeping what was read, as a damaged design does.
TEST_F(DesignAccount, LoadingStopsAtTheObjectPastALimit)
{
    TDesignDocument big;
    for (const char *t : {"one", "two", "three"})
        big.addobject(Area(t));
    const std::string file = Path("three.cd");
    {
        TFileStream f(file, fmCreate);
        WriteDesign(f, big);
    }
    TDesignLimits limits;
    limits.TextBytes = 8; // "one" and "two" with their zero bytes
    TDesignDocument small(limits);
    EXPECT_EQ(small.Load(file, TView::CD, nullptr).Message, "Error loading, design not fully loaded !");
    EXPECT_EQ(small.ObjectArray(TView::CD).size(), 2u);
    EXPECT_EQ(small.AFilename(), file);
}

} // namespace
