// Design files: the exact bytes written, reading back every view, the older layout, damaged
// and cut-short files, the discard question, Save as onto an existing file and a save
// that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QFileDialog>
#include <QMessageBox>

#include "editor/DesignFile.h"
#include "objects/Unit19.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Classes.h"
#include "tests/editor/DesignBytes.h"
#include "tests/editor/EditorWindow.h"
#include "tests/platform/FileHelpers.h"

namespace {

const char *const kLoadError = "Error loading, design not fully loaded !";
const char *const kOpenError = "Error opening, design could not be loaded !";
const char *const kDiscard = "This will cause you to loose any changes, you may have made. Continue ?";

// The record bytes of each object of a view, in list order.
std::vector<std::vector<uint8_t>> Records(const TObjectList &l)
{
    std::vector<std::vector<uint8_t>> out;
    for (const auto &o : l) {
        TMemoryStream m;
        o->Save(m);
        out.push_back(m.Bytes());
    }
    return out;
}

std::vector<std::string> Texts(const TObjectList &l)
{
    std::vector<std::string> out;
    for (const auto &o : l)
        out.push_back(dynamic_cast<const TTextCtrlObject &>(*o).Text);
    return out;
}

// An object whose record breaks off with a write error after its first bytes.
class TBrokenObject : public TCtrlObject {
public:
    void DrawOn(TCanvas &, const TPrinterConvert *) override {}
    std::string GetMenuCaption() const override { return "Broken"; }
    void Save(TStream &Stream) const override
    {
        TCtrlObject::Save(Stream);
        if (!dynamic_cast<TCountingStream *>(&Stream)) // it can be sized, not written
            throw EWriteError("Stream write error");
    }
};

class DesignFile : public EditorWindow {
protected:
    void SaveAs(const std::string &name)
    {
        chosenFile = name;
        form->MenuItem25->Click();
    }
    void Load(const std::vector<uint8_t> &bytes)
    {
        WriteBytes(Path("in.cd"), bytes);
        form->load(Path("in.cd"));
    }
};

TEST_F(DesignFile, EmptyDesignIs31BytesAndLoadsAsThreeEmptyViews)
{
    EXPECT_FALSE(form->MenuItem24->Enabled());
    SaveAs(Path("empty.cd"));
    EXPECT_EQ(ReadBytes(Path("empty.cd")), DesignBytes::Empty());
    EXPECT_TRUE(form->MenuItem24->Enabled());
    EXPECT_TRUE(boxes.empty());

    AddText(1, 2, 3, 4, "gone");
    form->load(Path("empty.cd"));
    EXPECT_TRUE(boxes.empty());
    for (int v : {0, 1, 2})
        EXPECT_TRUE(View(v).empty());
    EXPECT_EQ(form->Document.AFilename(), Path("empty.cd"));
    EXPECT_EQ(DesignFileVersion, 2);
}

TEST_F(DesignFile, SaveAndLoadGiveBackEveryViewSettingAndObjectInOrder)
{
    form->Document.SetViewSettings(TView::CD, {true, 0x123456, true});
    form->Document.SetViewSettings(TView::Front, {false, 0xABCDEF, true});
    form->Document.SetViewSettings(TView::Back, {true, 0x000080, false});
    AddText(10, 20, 30, 40, "cd one");
    AddText(-5, 7, 300, 2, "cd two");
    tab(1);
    AddText(0, 0, 1, 1, "front");
    auto area = std::make_unique<TTextAreaCtrlObject>();
    area->Init(form->Panel1);
    area->Text = "line one\r\nline two";
    form->addobject(std::move(area));
    tab(2);
    auto arc = std::make_unique<TArcTextCtrlObject>();
    arc->Init(form->Panel1);
    arc->Text = "round";
    form->addobject(std::move(arc));

    SaveAs(Path("all.cd"));
    const auto saved = ReadBytes(Path("all.cd"));
    std::array<std::vector<std::vector<uint8_t>>, 3> before;
    for (int v : {0, 1, 2})
        before[size_t(v)] = Records(View(v));
    std::array<TViewSettings, 3> settings;
    for (const TView v : kViews)
        settings[size_t(v)] = form->Document.Settings(v);

    form->MenuItem12->Click(); // New, answered Yes
    ASSERT_EQ(boxes, std::vector<std::string>{kDiscard});
    form->load(Path("all.cd"));
    EXPECT_EQ(boxes.size(), 1u);
    for (int v : {0, 1, 2}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Records(View(v)), before[size_t(v)]);
        EXPECT_EQ(form->Document.Settings(kViews[size_t(v)]).Filled, settings[size_t(v)].Filled);
        EXPECT_EQ(form->Document.Settings(kViews[size_t(v)]).FillColor, settings[size_t(v)].FillColor);
        EXPECT_EQ(form->Document.Settings(kViews[size_t(v)]).PrintBorder, settings[size_t(v)].PrintBorder);
    }
    EXPECT_EQ(&form->Aobjects(), &View(2)); // the selected tab's view, nothing selected
    EXPECT_EQ(form->fLockObject(), nullptr);

    form->MenuItem24->Click(); // Save again under the loaded name
    EXPECT_EQ(ReadBytes(Path("all.cd")), saved);
}

TEST_F(DesignFile, Version1HoldsOnlyTheLabelsFillAndObjectsWithoutALeadingMarker)
{
    Load(DesignBytes().Byte(1).Byte(1).Int32(0x00FF8000).Text(1, 1, 5, 5, "a").Text(2, 2, 5, 5, "b").b);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Texts(View(0)), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(form->Document.Settings(TView::CD).Filled);
    EXPECT_EQ(form->Document.Settings(TView::CD).FillColor, 0x00FF8000);
    EXPECT_FALSE(form->Document.Settings(TView::CD).PrintBorder);
    for (int v : {1, 2}) {
        EXPECT_TRUE(View(v).empty());
        EXPECT_FALSE(form->Document.Settings(kViews[size_t(v)]).Filled);
        EXPECT_EQ(form->Document.Settings(kViews[size_t(v)]).FillColor, 0);
    }
    EXPECT_EQ(DesignFileVersion, 1);
}

TEST_F(DesignFile, VersionBytesOtherThan1ReadTheThreeViewSettings)
{
    for (uint8_t version : std::initializer_list<uint8_t>{0, 3, 255}) {
        SCOPED_TRACE(int(version));
        Load(DesignBytes()
                 .Byte(version)
                 .View(false, 0, true)
                 .View(true, 0x102030, false)
                 .View(false, 7, false)
                 .Marker()
                 .Marker()
                 .Text(3, 4, 5, 6, "front")
                 .Marker()
                 .b);
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(form->Document.Settings(TView::CD).PrintBorder);
        EXPECT_TRUE(form->Document.Settings(TView::Front).Filled);
        EXPECT_EQ(form->Document.Settings(TView::Front).FillColor, 0x102030);
        EXPECT_EQ(form->Document.Settings(TView::Back).FillColor, 7);
        EXPECT_EQ(Texts(View(1)), std::vector<std::string>{"front"});
        EXPECT_EQ(DesignFileVersion, version);
    }
}

TEST_F(DesignFile, DamagedFilesKeepWhatWasReadAndSaySo)
{
    const auto header =
        DesignBytes().Header().Marker().Text(0, 0, 9, 9, "cd").Marker().Text(0, 0, 9, 9, "front 1");
    auto cut = DesignBytes(header).Text(0, 0, 9, 9, "front 2").b;
    cut.resize(cut.size() - 6);
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> cd, front, back;
    } cases[] = {
        {"zero length", {}, {}, {}, {}},
        {"version byte only", {2}, {}, {}, {}},
        {"cut in the settings", {2, 1, 0x10}, {}, {}, {}},
        {"cut inside the second front object", cut, {"cd"}, {"front 1"}, {}},
        {"a fourth view marker",
         DesignBytes(header).Marker().Text(1, 1, 1, 1, "back").Marker().Text(1, 1, 1, 1, "never").b,
         {"cd"},
         {"front 1"},
         {"back"}},
        {"a tag cut short", DesignBytes(header).Byte(1).Byte(0).b, {"cd"}, {"front 1"}, {}},
    };
    tab(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        Load(c.bytes);
        EXPECT_EQ(boxes, std::vector<std::string>{kLoadError});
        EXPECT_EQ(Texts(View(0)), c.cd);
        EXPECT_EQ(Texts(View(1)), c.front);
        EXPECT_EQ(Texts(View(2)), c.back);
        EXPECT_EQ(form->Document.AFilename(), Path("in.cd"));
        EXPECT_TRUE(form->MenuItem24->Enabled());
        EXPECT_EQ(&form->Aobjects(), &View(1));
        EXPECT_EQ(form->fLockObject(), nullptr);
    }
    Load({2, 1, 0x10}); // the bytes of the settings read before the cut stay
    EXPECT_TRUE(form->Document.Settings(TView::CD).Filled);
}

// A view of more objects than a view holds is a damaged design: the load error, and the
// view's first kMaxViewObjects objects each with its Objects entry, in list order, until
// "~New" empties the submenu.
TEST_F(DesignFile, AViewPastTheMostObjectsKeepsItsFirstObjectsAndSaysSo)
{
    DesignBytes d;
    d.Header().Marker();
    for (size_t i = 0; i <= kMaxViewObjects; ++i)
        d.Image(int32_t(i), 0, 1, 1, std::to_string(i) + ".bmp");
    Load(d.Marker().Marker().b);
    EXPECT_EQ(boxes, std::vector<std::string>{kLoadError});
    ASSERT_EQ(View(0).size(), kMaxViewObjects);
    ASSERT_EQ(Opened(form->MenuItem7)->Count(), int(kMaxViewObjects));
    for (int i : {0, int(kMaxViewObjects) - 1}) {
        auto *entry = dynamic_cast<tObjectmenuitem *>(form->MenuItem7->Items(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Control, View(0)[size_t(i)].get());
        EXPECT_EQ(entry->Caption(), "Image : " + std::to_string(i) + ".bmp");
    }
    // Pasting into the full view is refused with the limit named, the view as it was.
    form->setlockobject(View(0)[0].get());
    form->MenuItem43->Click(); // Copy
    boxes.clear();
    answer = cmNo;                         // the program goes on
    form->MenuItem41->Action()->trigger(); // Paste
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("Design limit: a view holds at most 16,384 objects")) << boxes[0];
    EXPECT_EQ(View(0).size(), kMaxViewObjects);
    EXPECT_EQ(Opened(form->MenuItem7)->Count(), int(kMaxViewObjects));
    answer = cmYes;
    form->MenuItem12->Click();
    EXPECT_TRUE(View(0).empty());
    EXPECT_EQ(Opened(form->MenuItem7)->Count(), 0);
}

TEST_F(DesignFile, Tags0And7AreSkippedSilently)
{
    Load(DesignBytes()
             .Header()
             .Marker()
             .Text(0, 0, 1, 1, "one")
             .Int32(0)
             .Int32(7)
             .Int32(-1)
             .Text(0, 0, 1, 1, "two")
             .Marker()
             .Marker()
             .b);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Texts(View(0)), (std::vector<std::string>{"one", "two"}));
}

TEST_F(DesignFile, OnlyAMarkerThatIsTheVeryFirstTagIsSkipped)
{
    Load(DesignBytes().Header().Text(0, 0, 1, 1, "cd").Marker().Text(0, 0, 1, 1, "front").Marker().b);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Texts(View(0)), std::vector<std::string>{"cd"});
    EXPECT_EQ(Texts(View(1)), std::vector<std::string>{"front"});
}

TEST_F(DesignFile, AFileThatCannotBeOpenedLeavesAnEmptyDesignNamedAfterIt)
{
    AddText(0, 0, 1, 1, "old");
    form->Document.SetViewSettings(TView::CD, {true, 0, false});
    form->load(Path("missing.cd"));
    EXPECT_EQ(boxes, std::vector<std::string>{kOpenError});
    EXPECT_TRUE(View(0).empty());
    EXPECT_FALSE(form->Document.Settings(TView::CD).Filled);
    EXPECT_EQ(form->Document.AFilename(), Path("missing.cd"));
    EXPECT_TRUE(form->MenuItem24->Enabled());
}

TEST_F(DesignFile, AReadOnlyDesignFileLoads)
{
    WriteBytes(Path("ro.cd"), DesignBytes().Header().Marker().Text(0, 0, 1, 1, "kept").Marker().Marker().b);
    std::filesystem::permissions(Path("ro.cd"), std::filesystem::perms::owner_read);
    form->load(Path("ro.cd"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Texts(View(0)), std::vector<std::string>{"kept"});
}

// A path longer than 255 bytes loads and saves that very file, not the one its first 255
// bytes name.
TEST_F(DesignFile, LongPathsStayWhole)
{
    const std::string folder = Path(std::string(80, 'f'));
    std::filesystem::create_directory(folder);
    const std::string cut = folder + "/" + std::string(255 - folder.size() - 1, 'd');
    const std::string whole = cut + std::string(40, 'd') + ".cd";
    ASSERT_EQ(cut.size(), 255u);
    const auto other = DesignBytes().Header().Marker().Text(0, 0, 1, 1, "other").Marker().Marker().b;
    WriteBytes(cut, other);
    WriteBytes(whole, DesignBytes().Header().Marker().Text(0, 0, 1, 1, "mine").Marker().Marker().b);

    chosenFile = whole;
    form->MenuItem27->Action()->trigger(); // File, Load
    EXPECT_EQ(Texts(View(0)), std::vector<std::string>{"mine"});
    EXPECT_EQ(form->Document.AFilename(), whole);
    AddText(0, 0, 1, 1, "more");
    form->MenuItem24->Action()->trigger(); // File, Save
    EXPECT_EQ(ReadBytes(cut), other);
    form->load(whole);
    EXPECT_EQ(Texts(View(0)), (std::vector<std::string>{"mine", "more"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DesignFile, DiscardQuestionOnlyWhenAViewHoldsObjects)
{
    // Load with no objects: no question; the file dialog cancelled changes nothing.
    form->Document.SetViewSettings(TView::Back, {true, 0, false});
    form->MenuItem27->Click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form->Document.Settings(TView::Back).Filled);

    // New on the front tab while only the label view holds objects asks; No keeps all.
    AddText(0, 0, 1, 1, "cd");
    form->SetFilename("named.cd");
    tab(1);
    answer = cmNo;
    form->MenuItem12->Click();
    EXPECT_EQ(boxes, std::vector<std::string>{kDiscard});
    EXPECT_EQ(View(0).size(), 1u);
    EXPECT_EQ(form->Document.AFilename(), "named.cd");
    answer = cmNo;
    form->MenuItem27->Click();
    EXPECT_EQ(View(0).size(), 1u);

    // Yes empties all three views, zeroes the settings and the name.
    boxes.clear();
    answer = cmYes;
    form->MenuItem12->Click();
    EXPECT_EQ(boxes, std::vector<std::string>{kDiscard});
    for (int v : {0, 1, 2})
        EXPECT_TRUE(View(v).empty());
    EXPECT_FALSE(form->Document.Settings(TView::Back).Filled);
    EXPECT_EQ(form->Document.AFilename(), "");
    EXPECT_FALSE(form->MenuItem24->Enabled());
    EXPECT_EQ(&form->Aobjects(), &View(1));
}

TEST_F(DesignFile, SaveAsOntoAnExistingFileAsksFirst)
{
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    WriteBytes(Path("there.cd"), old);
    form->SetFilename(Path("former.cd"));
    answer = cmNo;
    SaveAs(Path("there.cd"));
    EXPECT_EQ(boxes, std::vector<std::string>{"File exists, overwrite ?"});
    EXPECT_EQ(ReadBytes(Path("there.cd")), old);
    EXPECT_EQ(form->Document.AFilename(), Path("former.cd"));

    answer = cmYes;
    SaveAs(Path("there.cd"));
    EXPECT_EQ(ReadBytes(Path("there.cd")), DesignBytes::Empty());
    EXPECT_EQ(form->Document.AFilename(), Path("there.cd"));

    chosenFile.clear(); // a cancelled dialog does nothing
    boxes.clear();
    form->MenuItem25->Click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Document.AFilename(), Path("there.cd"));
}

// A design that did not load whole keeps its file's name, and the first Save over that file
// asks before it replaces it, saying that only what was read is saved, with No the default:
// Enter and Esc leave the file as it was, Yes saves, and the Saves after that ask nothing.
// Save as asks its own question. A design that loaded whole is saved without a question.
TEST_F(DesignFile, SavingOverADesignThatDidNotLoadWholeAsksFirst)
{
    auto cut = DesignBytes().Header().Marker().Text(0, 0, 9, 9, "kept").Text(0, 0, 9, 9, "lost").b;
    cut.resize(cut.size() - 6);
    Load(cut);
    ASSERT_EQ(boxes, std::vector<std::string>{kLoadError});
    EXPECT_EQ(form->Document.AFilename(), Path("in.cd"));
    EXPECT_TRUE(form->MenuItem24->Enabled());

    boxes.clear();
    answer = cmNo;
    SaveAs(Path("in.cd"));
    EXPECT_EQ(boxes, std::vector<std::string>{"File exists, overwrite ?"});
    EXPECT_EQ(ReadBytes(Path("in.cd")), cut);

    // The real box, answered by the user: Enter and Esc keep the file.
    SetBoxHook(nullptr);
    const auto save = [this] { form->MenuItem24->Action()->trigger(); }; // File, Save
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        const std::vector<TSeenBox> seen = BoxesShownBy(save, key);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].Text,
                  Path("in.cd") +
                      " was not fully loaded. Saving replaces that file with only "
                      "what was read from it. Save anyway ?");
        EXPECT_EQ(seen[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(seen[0].Default, QMessageBox::No);
        EXPECT_EQ(ReadBytes(Path("in.cd")), cut);
    }
    // Yes saves.
    WhenQtDialog<QMessageBox>([](QMessageBox &box) { box.button(QMessageBox::Yes)->click(); });
    save();
    const auto saved = ReadBytes(Path("in.cd"));
    EXPECT_NE(saved, cut);

    // Any further box is counted, not shown.
    countBoxes();
    boxes.clear();
    AddText(0, 0, 9, 9, "more");
    form->MenuItem24->Action()->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_GT(ReadBytes(Path("in.cd")).size(), saved.size());

    // Loaded whole, another file is saved over without a question; so is the file of a
    // damaged design once it is gone.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        boxes.clear();
        Load(whole ? saved : cut);
        EXPECT_EQ(boxes.size(), whole ? 0u : 1u);
        EXPECT_EQ(Texts(View(0)), std::vector<std::string>{"kept"});
        boxes.clear();
        if (!whole)
            std::filesystem::remove(Path("in.cd"));
        form->MenuItem24->Action()->trigger();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(ReadBytes(Path("in.cd")), saved);
    }
}

// Each file dialog opens in the folder it was last used in, not in the one last used in
// another: a picture chosen in one folder, then Load, Save as and Tools, Image again.
TEST_F(DesignFile, EachFileDialogOpensWhereItWasLastUsed)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    for (const char *folder : {"pictures", "designs"})
        std::filesystem::create_directory(Path(folder));
    const std::string picture = Path("pictures/two.bmp");
    WriteBytes(picture, TwoPixelBitmap());
    WriteBytes(Path("designs/d.cd"), DesignBytes::Empty());
    SetDialogHook(nullptr);

    // Shows the next file dialog, notes the folder it opens in and the file it proposes, and
    // chooses the file, or cancels with an empty name.
    std::string opened, proposed;
    auto use = [&](TMenuItem *entry, const std::string &choose) {
        opened = proposed = "none";
        WhenQtDialog<QFileDialog>([&opened, &proposed, choose](QFileDialog &d) {
            opened = d.directory().absolutePath().toStdString();
            const QStringList selected = d.selectedFiles();
            proposed = selected.isEmpty() ?
                "" :
                std::filesystem::path(selected[0].toStdString()).filename().string();
            if (choose.empty()) {
                d.reject();
                return;
            }
            d.selectFile(QString::fromStdString(choose));
            QMetaObject::invokeMethod(&d, "accept");
        });
        entry->Action()->trigger();
    };

    use(form->MenuItem9, picture); // Tools, Image
    EXPECT_EQ(opened, dir.string());
    ASSERT_EQ(View(0).size(), 1u);
    use(form->MenuItem27, Path("designs/d.cd")); // File, Load, after the discard question
    EXPECT_EQ(opened, dir.string());
    EXPECT_EQ(form->Document.AFilename(), Path("designs/d.cd"));
    use(form->MenuItem25, ""); // File, Save as: the open design
    EXPECT_EQ(opened, Path("designs"));
    EXPECT_EQ(proposed, "d.cd");
    use(form->MenuItem9, ""); // Tools, Image
    EXPECT_EQ(opened, Path("pictures"));
    use(form->MenuItem27, ""); // File, Load
    EXPECT_EQ(opened, Path("designs"));
    std::filesystem::current_path(before);
}

// Save as starts at the open design: its folder and name, whether it was opened by File,
// Load or named on the command line relative to the current folder.
TEST_F(DesignFile, SaveAsProposesTheOpenDesign)
{
    WriteBytes(Path("mine.cd"), DesignBytes::Empty());
    std::filesystem::create_directory(Path("sub"));
    WriteBytes(Path("sub/there.cd"), DesignBytes::Empty());
    std::string proposed = "none";
    auto saveAs = [&] {
        SetDialogHook([&](TComponent *d) {
            proposed = dynamic_cast<TOpenDialog &>(*d).FileName;
            return false; // cancelled
        });
        form->MenuItem25->Action()->trigger();
    };

    chosenFile = Path("mine.cd");
    form->MenuItem27->Action()->trigger(); // File, Load
    saveAs();
    EXPECT_EQ(proposed, Path("mine.cd"));
    EXPECT_EQ(form->Document.AFilename(), Path("mine.cd"));

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    form->load("sub/there.cd"); // as Vardel sub/there.cd opens it at start
    saveAs();
    std::filesystem::current_path(before);
    EXPECT_EQ(proposed, Path("sub/there.cd"));
    EXPECT_TRUE(boxes.empty());
}

// A save that fails says why in an information box; the design stays open with its name,
// and nothing on disk changes.
TEST_F(DesignFile, ASaveThatFailsIsReportedAndChangesNothing)
{
    AddText(0, 0, 1, 1, "first");
    SaveAs(Path("design.cd"));
    const auto good = ReadBytes(Path("design.cd"));
    ASSERT_GT(good.size(), 31u);
    WriteBytes(Path("file"), {'f'});
    AddText(0, 0, 1, 1, "second");
    auto failure = [](const std::string &name, const std::string &cause) {
        return "The design could not be saved to " + name + ": " + cause +
            ". It is still open; save it elsewhere with Save as.";
    };
    auto files = [&] {
        std::vector<std::string> out;
        for (const auto &e : std::filesystem::directory_iterator(dir))
            if (e.path().filename() != "vardel.INI")
                out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto choose = [](TMenuItem *m) { m->Action()->trigger(); }; // as from the menu bar
    answer = cmOK;

    // Save as into a folder that is a file, or that is missing.
    for (const auto &[name, cause] : {std::pair{Path("file/new.cd"), "not a directory"},
                                      std::pair{Path("gone/new.cd"), "no such file or directory"}}) {
        boxes.clear();
        chosenFile = name;
        choose(form->MenuItem25);
        EXPECT_EQ(boxes, std::vector<std::string>{failure(name, cause)});
        EXPECT_EQ(form->Document.AFilename(), Path("design.cd"));
    }
    // Save onto a full disk.
    boxes.clear();
    {
        FullDisk full(good.size());
        choose(form->MenuItem24);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{failure(Path("design.cd"), "file too large")});
    // An object whose record cannot be written, behind text areas that take more than the
    // block of 1 MiB the save gathers, so that the new file beside the design has bytes on
    // disk when its writing breaks off.
    for (int i = 0; i < 5; ++i) {
        auto area = std::make_unique<TTextAreaCtrlObject>();
        area->Init(form->Panel1);
        area->Text.assign(250000, 'a');
        form->addobject(std::move(area));
    }
    auto broken = std::make_unique<TBrokenObject>();
    broken->Init(form->Panel1);
    form->addobject(std::move(broken));
    boxes.clear();
    choose(form->MenuItem24);
    EXPECT_EQ(boxes, std::vector<std::string>{failure(Path("design.cd"), "stream write error")});

    EXPECT_EQ(ReadBytes(Path("design.cd")), good);
    EXPECT_EQ(files(), (std::vector<std::string>{"design.cd", "file"}));
    EXPECT_EQ(View(0).size(), 8u); // the design is unchanged
    EXPECT_EQ(form->Document.AFilename(), Path("design.cd"));
    EXPECT_TRUE(form->MenuItem24->Enabled());
}

// A design whose pictures are small files of huge run-length bitmaps is refused once they
// pass the pictures' budget, keeping what came before.
TEST_F(DesignFile, PicturesPastTheBudgetStopTheLoad)
{
    const std::vector<uint8_t> picture = RunLengthBitmap(8000, 8000);
    // A design of n of the pictures on the label.
    const auto pictures = [&picture](int n) {
        DesignBytes d;
        d.Header().Marker();
        for (int i = 0; i < n; ++i) {
            d.Int32(CtrlBMPType).Int32(1).Int32(10 * i).Int32(10).Int32(100).Int32(100).Line("big.bmp");
            d.Int32(int32_t(picture.size()));
            d.b.insert(d.b.end(), picture.begin(), picture.end());
        }
        return d.Marker().Marker().b;
    };
    const std::vector<uint8_t> three = pictures(3);
    ASSERT_LT(three.size(), 2u << 20) << "a design of a few megabytes";
    Load(three);
    EXPECT_EQ(boxes, std::vector<std::string>{kLoadError});
    EXPECT_EQ(View(0).size(), 2u) << "the pictures within the budget";

    // Within the budget the same pictures load.
    boxes.clear();
    Load(pictures(2));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(View(0).size(), 2u);
}

} // namespace
