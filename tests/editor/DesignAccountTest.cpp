// The design's account on every path that adds or changes an object: a design built up to a
// limit saves, loads back whole and saves to the same bytes; the step past it is refused and
// leaves the design as it was. Small limits keep the fixtures small.
#include <gtest/gtest.h>

#include <functional>

#include "editor/DesignFile.h"
#include "objects/Unit12.h"
#include "objects/Unit19.h"
#include "objects/Unit21.h"
#include "platform/Classes.h"
#include "tests/DialogDriver.h"
#include "tests/editor/DesignBytes.h"
#include "tests/platform/FileHelpers.h"

namespace {

std::unique_ptr<TTextAreaCtrlObject> Area(const std::string &text)
{
    auto a = std::make_unique<TTextAreaCtrlObject>();
    a->Init(nullptr);
    a->Text = text + '\0';
    return a;
}

// The text area's settings dialog run by the user, who adds to its text and presses OK.
void TypeMore(TDesignDocument &doc)
{
    WhenModal([](TForm &) {
        Form9->Memo1->SetText(Form9->Memo1->Text() + std::string(100, 'w'));
        UserClick(Form9->Button2);
    });
    doc.EditSettings();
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
};

class DesignAccount : public ::testing::Test {
protected:
    TempDir dir{"account"};
    TMemoryStream clip;
    std::string picture = dir / "run.bmp";

    void SetUp() override
    {
        const std::vector<uint8_t> bytes = RunLengthBitmap(16, 8);
        PutFile(picture, std::string(bytes.begin(), bytes.end()));
    }

    std::vector<TPath> Paths()
    {
        const auto none = [](TDesignDocument &) {};
        const auto image = [this](TDesignDocument &d) {
            d.addobject(TBitmapCtrlObject::CreateFromFile(picture, nullptr));
        };
        const auto paste = [this](TDesignDocument &d) { d.Paste(clip, nullptr); };
        return {
            {"Tools Image", none, image},
            {"Paste image",
             [this, image](TDesignDocument &d) {
                 image(d);
                 d.Copy(clip);
             },
             paste},
            {"Paste text area",
             [this](TDesignDocument &d) {
                 d.addobject(Area("some text"));
                 d.Copy(clip);
             },
             paste},
            {"Settings", [](TDesignDocument &d) { d.addobject(Area("start")); }, TypeMore},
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
        try {
            path.Step(doc);
            ADD_FAILURE() << "the step past the limit was taken";
        } catch (const EDesignLimit &e) {
            EXPECT_TRUE(e.Message().starts_with(k.message)) << e.Message();
        }
        EXPECT_EQ(Written(doc), saved);
        EXPECT_EQ(doc.Account().Total().FileBytes, int64_t(saved.size()));
        EXPECT_EQ(doc.Aobjects().size(), measured.Aobjects().size());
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

    const std::string file = dir / "full.cd";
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
    const std::string empty = dir / "empty.cd";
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
    const std::string file = dir / "three.cd";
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
