// The design document driven through the menus: adding through the Tools menu, selecting
// through the Objects submenus, switching views, deleting, restacking and object settings.
#include "tests/editor/MainWindowTest.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/gif/GifFiles.h"
#include "tests/objects/DrawTestUtil.h"

namespace {

// A 1 x 1 Windows bitmap of one red pixel.
const unsigned char kRedBmp[] = {0x42, 0x4d, 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0,    0,    0x28,
                                 0,    0,    0,    1, 0, 0, 0, 1, 0, 0, 0,    1, 0,    0x18, 0,
                                 0,    0,    0,    0, 4, 0, 0, 0, 0, 0, 0,    0, 0,    0,    0,
                                 0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0,    0, 0xff, 0,    0};

// An object that counts the focus frames drawn for it.
class TFramedObject : public TCtrlObject {
public:
    static inline int frames = 0;
    void DrawOn(TCanvas &, const TPrinterConvert *) override {}
    std::string GetMenuCaption() const override { return "Framed"; }
    void DrawFocusFrame() override { ++frames; }
};

class DocumentTest : public MainWindowTest {
protected:
    // Adds an image through Tools/Image, the file dialog answered with a bitmap file.
    void addImage()
    {
        const std::string bmp = (dir / "red.bmp").string();
        std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char *>(kRedBmp), sizeof kRedBmp);
        SetDialogHook([bmp](TComponent *d) {
            static_cast<TOpenDialog *>(d)->FileName = bmp;
            return true;
        });
        form->MenuItem9->Click();
        SetDialogHook(nullptr);
    }
    const TObjectList &list() { return form->Aobjects(); }
};

// Pictures added through Tools, Image show at once, even when the window repaints while
// the file is still being read.
TEST_F(DocumentTest, AddedPicturesShowAtOnce)
{
    const std::vector<Rgb> colours{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const Bytes gif =
        Cat({GifHeader(300, 300, colours), GifImage(EncodedImage(300, 300, Bytes(300 * 300, 1))), kTrailer});
    Bytes bmp(std::begin(kRedBmp), std::end(kRedBmp));
    bmp.resize(58);
    bmp[56] = 0xff; // its one pixel red
    for (auto [name, bytes] : {std::pair{"red.bmp", bmp}, {"red.gif", gif}}) {
        make();
        form->Show();
        QCoreApplication::processEvents();
        const std::string file = (dir / name).string();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), long(bytes.size()));
        SetDialogHook([file](TComponent *d) {
            static_cast<TOpenDialog *>(d)->FileName = file;
            return true;
        });
        // Pending events are handled while the rows are decoded.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        form->MenuItem9->Click();
        SetDialogHook(nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(painted().Pixel(150, 150), 0xFF0000) << name;
        form.reset();
    }
}

TEST_F(DocumentTest, AddingATextThroughTheToolsMenu)
{
    make();
    EXPECT_FALSE(editEntriesEnabled());
    choose(form->MenuItem10);
    ASSERT_EQ(list().size(), 1u);
    TCtrlObject *text = list()[0].get();
    EXPECT_EQ(form->fLockObject(), text);
    EXPECT_EQ(captions(form->MenuItem8), std::vector<std::string>{"Text : Hello"});
    EXPECT_TRUE(editEntriesEnabled());
    // After the repaint the frame of the selected object shows once, at its box.
    TPanel &p = painted();
    EXPECT_NE(p.Pixel(100, 150), clWhite);
    EXPECT_NE(p.Pixel(200, 150), clWhite);

    // A cancelled dialog adds nothing and changes nothing.
    choose(form->MenuItem10, "No", false);
    choose(form->MenuItem39, "No", false);
    choose(form->MenuItem55, "No", false);
    EXPECT_EQ(list().size(), 1u);
    EXPECT_EQ(form->fLockObject(), text);
    EXPECT_EQ(Opened(form->MenuItem8)->Count(), 1);
    EXPECT_EQ(Opened(form->MenuItem38)->Count() + Opened(form->MenuItem56)->Count(), 0);
    EXPECT_TRUE(editEntriesEnabled());
}

TEST_F(DocumentTest, SelectingThroughTheObjectsMenu)
{
    make();
    choose(form->MenuItem10);
    TCtrlObject *first = list()[0].get();
    first->Display_x = 20;
    first->Display_y = 20;
    first->Display_Width = 50;
    first->Display_height = 30;
    choose(form->MenuItem10, "Second");
    TCtrlObject *second = list()[1].get();
    form->Panel1->Invalidate();
    TPanel &p = painted();
    ASSERT_EQ(form->fLockObject(), second);
    EXPECT_EQ(p.Pixel(20, 45), clWhite) << "no frame on the unselected object";
    EXPECT_NE(p.Pixel(100, 150), clWhite) << "the frame of the selected one";

    // Choosing the selected object again draws nothing.
    Opened(form->MenuItem8)->Items(1)->Click();
    EXPECT_NE(p.Pixel(100, 150), clWhite);

    // Choosing the other one moves the frame at once, without a repaint.
    Opened(form->MenuItem8)->Items(0)->Click();
    EXPECT_EQ(form->fLockObject(), first);
    EXPECT_NE(p.Pixel(20, 45), clWhite);
    EXPECT_EQ(p.Pixel(100, 150), clWhite);
}

TEST_F(DocumentTest, SwitchingViewsRebuildsTheObjectsMenu)
{
    make();
    addImage();
    choose(form->MenuItem10);
    choose(form->MenuItem39, "Area");
    choose(form->MenuItem55, "Arc");
    choose(form->MenuItem10, "Two");
    ASSERT_EQ(list().size(), 5u);
    EXPECT_EQ(Opened(form->MenuItem7)->Count(), 1);
    EXPECT_EQ(captions(form->MenuItem8), (std::vector<std::string>{"Text : Hello", "Text : Two"}));
    EXPECT_EQ(Opened(form->MenuItem38)->Count(), 1);
    EXPECT_EQ(Opened(form->MenuItem56)->Count(), 1);
    const std::vector<std::string> images = captions(form->MenuItem7);
    // The first text goes on top: the texts' order changes while the view is not shown.
    form->setlockobject(list()[1].get());
    form->MenuItem32OnClick(form->MenuItem32);

    tab(2);
    EXPECT_EQ(&form->Aobjects(), &form->Document.ObjectArray(TView::Back));
    for (TMenuItem *m : {form->MenuItem7, form->MenuItem8, form->MenuItem38, form->MenuItem56})
        EXPECT_EQ(Opened(m)->Count(), 0);
    EXPECT_EQ(form->fLockObject(), nullptr);
    EXPECT_FALSE(editEntriesEnabled());

    // Back on the CD view every object is listed again, in list order under its kind.
    tab(0);
    EXPECT_EQ(captions(form->MenuItem8), (std::vector<std::string>{"Text : Two", "Text : Hello"}));
    EXPECT_EQ(captions(form->MenuItem7), images);
    EXPECT_EQ(form->fLockObject(), nullptr);
    // An entry stands for its object.
    Opened(form->MenuItem56)->Items(0)->Click();
    EXPECT_EQ(form->fLockObject(), list()[2].get());
}

TEST_F(DocumentTest, RestackingKeepsTheMenuEntriesInPlace)
{
    make();
    for (const char *w : {"A", "B", "C"})
        choose(form->MenuItem10, w);
    TCtrlObject *a = list()[0].get(), *b = list()[1].get(), *c = list()[2].get();
    auto order = [&] {
        std::vector<TCtrlObject *> out;
        for (auto &o : list())
            out.push_back(o.get());
        return out;
    };
    form->MenuItem30->Click(); // C to the back
    EXPECT_EQ(order(), (std::vector<TCtrlObject *>{c, a, b}));
    EXPECT_EQ(captions(form->MenuItem8), (std::vector<std::string>{"Text : A", "Text : B", "Text : C"}));
    EXPECT_EQ(form->fLockObject(), c);
    form->MenuItem30->Click(); // already at the back
    EXPECT_EQ(order(), (std::vector<TCtrlObject *>{c, a, b}));
    Opened(form->MenuItem8)->Items(0)->Click();
    form->MenuItem46->Click(); // A to the front, from the object popup
    EXPECT_EQ(order(), (std::vector<TCtrlObject *>{c, b, a}));
    form->MenuItem32->Click(); // already in front
    EXPECT_EQ(order(), (std::vector<TCtrlObject *>{c, b, a}));
    form->MenuItem47->Click();
    EXPECT_EQ(order(), (std::vector<TCtrlObject *>{a, c, b}));
}

TEST_F(DocumentTest, DeletingTheOnlyObject)
{
    make();
    choose(form->MenuItem10);
    form->Panel1->Update();
    form->MenuItem20->Click();
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(Opened(form->MenuItem8)->Count(), 0);
    EXPECT_EQ(form->fLockObject(), nullptr);
    EXPECT_FALSE(editEntriesEnabled());
    EXPECT_TRUE(boxes.empty()) << "no question";
    TPanel &p = painted();
    EXPECT_EQ(p.Pixel(100, 150), clWhite) << "the frame and the object are gone";

    // The object popup's delete does the same; with nothing selected nothing happens.
    choose(form->MenuItem10);
    choose(form->MenuItem10, "Keep");
    form->MenuItem49->Click();
    ASSERT_EQ(list().size(), 1u);
    EXPECT_EQ(captions(form->MenuItem8), std::vector<std::string>{"Text : Hello"});
    form->MenuItem49->Click();
    EXPECT_EQ(list().size(), 1u);
}

// What is repainted after a delete, a restack or new settings covers all the object drew:
// an arc text's band round the whole circle reaches past its box at the left and right.
TEST_F(DocumentTest, RepaintsCoverAllAnObjectDrew)
{
    const std::vector<std::pair<const char *, std::function<void(TForm1 &)>>> steps{
        {"delete", [](TForm1 &f) { f.MenuItem20->Click(); }},
        {"to back", [](TForm1 &f) { f.MenuItem30->Click(); }},
        {"band off",
         [](TForm1 &f) {
             WhenModal([](TForm &d) {
                 auto &arc = static_cast<TForm11 &>(d);
                 UserClick(arc.CheckBox1);
                 UserClick(arc.Button4);
             });
             f.MenuItem3->Click();
         }},
    };
    for (const auto &[name, step] : steps) {
        make();
        // A text area with a coloured box under the left part of the band.
        choose(form->MenuItem39, " ");
        auto *area = static_cast<TTextAreaCtrlObject *>(list()[0].get());
        area->Display_x = 60;
        area->Display_y = 130;
        area->Display_Width = 30;
        area->Display_height = 40;
        area->ColoredBackground = true;
        area->BackgroundColor = 0x00FF00;
        choose(form->MenuItem55, "Arc");
        auto *arc = static_cast<TArcTextCtrlObject *>(list()[1].get());
        arc->Font->PointSize = 24;
        arc->ColoredBackground = true;
        arc->ColorFullCircle = true;
        arc->BackgroundColor = 0x0000FF;
        form->Panel1->Invalidate();
        TPanel &p = painted();
        ASSERT_LT(InkBounds(p, [](TColor c) { return c == 0x0000FF; }).Left, 90)
            << "the band reaches past the box";

        step(*form);
        painted();
        std::vector<TColor> after;
        for (int y = 0; y < p.ClientHeight(); ++y)
            for (int x = 0; x < p.ClientWidth(); ++x)
                after.push_back(p.Pixel(x, y));
        form->Panel1->Invalidate();
        painted();
        size_t i = 0;
        int differ = 0;
        for (int y = 0; y < p.ClientHeight(); ++y)
            for (int x = 0; x < p.ClientWidth(); ++x)
                differ += after[i++] != p.Pixel(x, y);
        EXPECT_EQ(differ, 0) << name;
        form.reset();
    }
}

TEST_F(DocumentTest, ObjectSettingsLeaveTheEntryCaptionUntilTheMenuIsRebuilt)
{
    make();
    choose(form->MenuItem10);
    choose(form->MenuItem3, "Changed");
    auto *text = static_cast<TTextCtrlObject *>(list()[0].get());
    EXPECT_EQ(text->Text, "Changed");
    EXPECT_EQ(captions(form->MenuItem8), std::vector<std::string>{"Text : Hello"});
    tab(1);
    tab(0);
    EXPECT_EQ(captions(form->MenuItem8), std::vector<std::string>{"Text : Changed"});

    // Cancelled settings change nothing; an image has no dialog and is only repainted.
    Opened(form->MenuItem8)->Items(0)->Click();
    choose(form->MenuItem44, "Dropped", false);
    EXPECT_EQ(text->Text, "Changed");
    addImage();
    form->MenuItem3->Click();
    EXPECT_EQ(list().size(), 2u);

    // Filled again after an object is added, the submenu keeps each entry's caption as it
    // was made.
    Opened(form->MenuItem8)->Items(0)->Click();
    choose(form->MenuItem3, "Third");
    choose(form->MenuItem10, "Added");
    EXPECT_EQ(captions(form->MenuItem8), (std::vector<std::string>{"Text : Changed", "Text : Added"}));
}

TEST_F(DocumentTest, WordsOfAnObjectGiveItsEntryNoShortcut)
{
    make();
    choose(form->MenuItem10, "C:\\tmp\\Del");
    choose(form->MenuItem55, "Tab\tDel");
    EXPECT_EQ(Opened(form->MenuItem8)->Items(0)->ShortCutText(), "");
    EXPECT_EQ(Opened(form->MenuItem56)->Items(0)->ShortCutText(), "");
    EXPECT_EQ(form->MenuItem20->ShortCutText(), "Del");
}

TEST_F(DocumentTest, ObjectsGoIntoTheCurrentView)
{
    make();
    tab(1);
    choose(form->MenuItem10);
    EXPECT_EQ(form->Document.ObjectArray(TView::Front).size(), 1u);
    EXPECT_TRUE(form->Document.ObjectArray(TView::CD).empty());
    // The tool palette's commands reach the same handlers.
    answerSettings("Arc", true);
    SendCommand(form.get(), cmAddArcText);
    EXPECT_EQ(form->Document.ObjectArray(TView::Front).size(), 2u);
    EXPECT_EQ(Opened(form->MenuItem56)->Count(), 1);
}

} // namespace

// Clearing takes away the selection's frame once, not a frame per object it deletes.
TEST_F(DocumentTest, ClearingDrawsNoFocusFramePerObject)
{
    make();
    for (int view : {2, 0}) {
        form->setobjects(kViews[size_t(view)]);
        for (int i = 0; i < 20; ++i) {
            auto o = std::make_unique<TFramedObject>();
            o->Init(form->Panel1);
            form->addobject(std::move(o));
        }
    }
    choose(form->MenuItem10);
    TFramedObject::frames = 0;
    form->clear();
    EXPECT_EQ(TFramedObject::frames, 0);
    EXPECT_TRUE(form->Document.IsEmpty());
    EXPECT_EQ(form->fLockObject(), nullptr);
    EXPECT_EQ(Opened(form->MenuItem8)->Count(), 0);
    EXPECT_EQ(&form->Aobjects(), &form->Document.ObjectArray(TView::CD));
}
