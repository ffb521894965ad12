// The template lists of the page settings dialog and the file they are stored in.
#include "dialogs/Unit2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "DialogTestUtil.h"
#include "tests/platform/FileHelpers.h"

namespace {

class Templates : public ::testing::Test {
protected:
    TempDir dir{"templates"};
    CurrentDirectory here{dir.Path()};
    std::string file = dir / "Templates.dat";
    InputAnswer answer;

    void SetUp() override { ResetUnit10Globals(); }
    void TearDown() override { ResetUnit10Globals(); }

    // Opens a dialog on the templates file, shows both template pages and runs the script.
    int run(const std::function<void(TForm2 &)> &script, bool inches = false)
    {
        TForm2 f;
        f.CheckBox2->SetChecked(inches);
        return RunModal(f, [&] {
            f.TabbedNotebook1->SetPageIndex(2);
            f.TabbedNotebook1->SetPageIndex(1);
            script(f);
        });
    }
    void store(TControl *box, const std::string &name)
    {
        answer.Text = name;
        PressCtrlAltF8(box);
    }
    static std::vector<std::string> items(TComboBox *box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box->Count(); ++i)
            out.push_back(box->Items(i));
        return out;
    }
    std::vector<TTemplateRec> records()
    {
        std::vector<TTemplateRec> out;
        for (const auto &t : ReadTemplatesFile(file).Templates)
            out.push_back(t->Template);
        return out;
    }
};

TEST_F(Templates, FirstInsertTemplateMakesAFileOfOneRecord)
{
    run([&](TForm2 &f) {
        EXPECT_EQ(items(f.ComboBox1), std::vector<std::string>{""});
        EXPECT_EQ(items(f.ComboBox2), std::vector<std::string>{""});
        f.Edit11->SetText("118");
        f.Edit9->SetText("x"); // no number: 0 in the template
        store(f.ComboBox2, "A");
        EXPECT_EQ(answer.Caption, "Templatename");
        EXPECT_EQ(answer.Prompt, "Please enter name of template");
        EXPECT_EQ(items(f.ComboBox2), (std::vector<std::string>{"", "A"}));
        f.BitBtn2->Click();
    });
    const std::string bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 163u);
    EXPECT_EQ(bytes.substr(0, 2),
              "\x01"
              "A");
    EXPECT_EQ(bytes[41], 0);
    EXPECT_EQ(bytes[42], 0);
    auto recs = records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].FrontHeight, 118);
    EXPECT_EQ(recs[0].FrontFromTop, 24);
    EXPECT_EQ(recs[0].BackFlapSize, 0);
    EXPECT_EQ(InsertFrontHeight, 121); // the cancelled dialog changed no global
}

TEST_F(Templates, LabelTemplateTakesTheCountAndEverySlotUpToIt)
{
    NrLabels = 3;
    TopMargen = {{10, 20, 30, 0}};
    run([&](TForm2 &f) {
        f.TabSet1->SetTabIndex(1);
        f.Edit4->SetText("22"); // typed, not yet stored
        f.UpDown1->Step(-1);
        store(f.ComboBox1, "Two up");
        EXPECT_EQ(f.TabSet1->TabIndex(), 0);
        f.BitBtn2->Click();
    });
    const std::string bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 163u);
    EXPECT_EQ(bytes[41], 2);
    EXPECT_EQ(bytes.substr(103), std::string(60, '\0'));
    auto recs = records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].Sizes[1], (TLabelSize{10, 46.5, 117}));
    EXPECT_EQ(recs[0].Sizes[2].FromTop, 22);
}

TEST_F(Templates, FileHoldsLabelTemplatesThenInsertTemplatesEachInNameOrder)
{
    run([&](TForm2 &f) {
        for (const char *name : {"b", "C", "a"})
            store(f.ComboBox1, name);
        for (const char *name : {"Z", "Y"})
            store(f.ComboBox2, name);
        // Same name again: replaced, not added; another case is another template.
        f.Edit5->SetText("99");
        store(f.ComboBox2, "Y");
        store(f.ComboBox2, "y");
        f.BitBtn2->Click();
    });
    std::vector<std::string> names;
    for (const TTemplateRec &r : records())
        names.push_back(r.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "a", "b", "Y", "Z", "y"}));
    EXPECT_EQ(records()[3].FrontFromTop, 99);
    EXPECT_EQ(FileBytes(file).size(), 6 * 163u);

    // The next dialog lists them again.
    run([&](TForm2 &f) {
        EXPECT_EQ(items(f.ComboBox1), (std::vector<std::string>{"", "C", "a", "b"}));
        EXPECT_EQ(items(f.ComboBox2), (std::vector<std::string>{"", "Y", "Z", "y"}));
    });
}

TEST_F(Templates, CtrlShiftF8StoresAsCtrlAltF8Does)
{
    // Many X11 desktops take Ctrl+Alt+F8 for themselves; Ctrl+Shift+F8 always arrives.
    run([&](TForm2 &f) {
        answer.Text = "Labels";
        PressKey(f.ComboBox1, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
        answer.Text = "Inserts";
        PressKey(f.ComboBox2, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(items(f.ComboBox1), (std::vector<std::string>{"", "Labels"}));
        EXPECT_EQ(items(f.ComboBox2), (std::vector<std::string>{"", "Inserts"}));
        const int asked = answer.Asked;
        PressKey(f.ComboBox2, Qt::Key_F8, Qt::ShiftModifier); // Shift alone stores nothing
        EXPECT_EQ(answer.Asked, asked);
    });
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(Templates, NamesAreCutAndACancelledPromptUsesTheCurrentEntry)
{
    run([&](TForm2 &f) {
        store(f.ComboBox2, std::string(50, 'n'));
        EXPECT_EQ(items(f.ComboBox2)[1], std::string(40, 'n'));
        store(f.ComboBox2, "Other");
        Pick(f.ComboBox2, 1); // "Other"
        f.Edit5->SetText("5");
        answer.Cancel = true;
        PressCtrlAltF8(f.ComboBox2);
        EXPECT_EQ(f.ComboBox2->Count(), 3);
    });
    auto recs = records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].Name, "Other");
    EXPECT_EQ(recs[0].FrontFromTop, 5);
}

TEST_F(Templates, NothingIsStoredWithoutANameOrFromTheDiameterEdit)
{
    run([&](TForm2 &f) {
        store(f.ComboBox1, ""); // the empty entry carries no template
        answer.Cancel = true;   // the current entry is the empty one
        PressCtrlAltF8(f.ComboBox2);
        answer.Cancel = false;
        store(f.Edit3, "Diameter");
        EXPECT_EQ(f.ComboBox1->Count(), 1);
        EXPECT_EQ(f.ComboBox2->Count(), 1);
        // Other keys pass: F8 alone stores nothing and asks nothing.
        const int asked = answer.Asked;
        PressKey(f.ComboBox1, Qt::Key_F8, Qt::NoModifier);
        EXPECT_EQ(answer.Asked, asked);
    });
    EXPECT_FALSE(FileExists(file));
}

TEST_F(Templates, ChoosingALabelTemplateSetsItsSlotsAndKeepsTheOthers)
{
    TTemplateRec three;
    three.Name = "Three";
    three.NrLabels = 3;
    for (int i = 1; i <= 3; ++i)
        three.Sizes[i] = {100.0 + i, 200.0 + i, 300.0 + i};
    TTemplateRec two = three;
    two.Name = "Two";
    two.NrLabels = 2;
    ASSERT_TRUE(WriteTemplatesFile(file, {&three, &two}));

    NrLabels = 4;
    TopMargen = {{1, 2, 3, 4}};
    run([&](TForm2 &f) {
        ASSERT_EQ(items(f.ComboBox1), (std::vector<std::string>{"", "Three", "Two"}));
        f.TabSet1->SetTabIndex(3);
        f.Edit4->SetText("44");
        Pick(f.ComboBox1, 2); // "Two": slot 4's typed value stays
        EXPECT_EQ(f.Edit1->Text(), "2");
        EXPECT_EQ(f.TabSet1->TabIndex(), 0);
        EXPECT_EQ(f.Edit4->Text(), "101");
        f.UpDown1->Step(1);
        f.UpDown1->Step(1);
        f.TabSet1->SetTabIndex(1);
        f.Edit4->SetText("55"); // typed into slot 2, then the template wins there
        Pick(f.ComboBox1, 1);   // "Three"
        EXPECT_EQ(f.Edit1->Text(), "3");
        EXPECT_EQ(f.TabSet1->Tabs().size(), 3u);
        f.BitBtn1->Click();
    });
    EXPECT_EQ(NrLabels, 3);
    EXPECT_EQ(TopMargen[1], 101);
    EXPECT_EQ(TopMargen[2], 102);
    EXPECT_EQ(TopMargen[3], 103);
    EXPECT_EQ(LeftMargen[3], 203);
    EXPECT_EQ(Diameter[2], 302);
    EXPECT_EQ(TopMargen[4], 44);
}

TEST_F(Templates, ChoosingAnInsertTemplateFillsTheEditsInTheShownUnit)
{
    TTemplateRec jewel;
    jewel.Name = "Jewel";
    jewel.FrontHeight = 121;
    jewel.BackFlapSize = 6.5;
    ASSERT_TRUE(WriteTemplatesFile(file, {&jewel}));
    run(
        [&](TForm2 &f) {
            Pick(f.ComboBox2, 1);
            EXPECT_EQ(f.Edit11->Text(), "4.76377952755906");
            EXPECT_EQ(InsertFrontHeight, 121); // globals wait for OK
            Pick(f.ComboBox2, 0);              // the empty entry changes nothing
            EXPECT_EQ(f.Edit11->Text(), "4.76377952755906");
            f.BitBtn1->Click();
        },
        true);
    EXPECT_EQ(InsertBackFlapWidth, 6.5);
    EXPECT_EQ(InsertFrontHeight, 121);
    EXPECT_EQ(InsertFrontTop, 0);
}

// A record as another program may leave it: a significand no double holds, bytes past the
// name, an unused slot and the reserved bytes not zero.
std::string Untidy(TTemplateRec rec)
{
    auto b = EncodeTemplateRec(rec);
    b[43] |= 1;
    b[1 + rec.Name.size()] = 'x';
    for (size_t i = 133; i < 163; ++i)
        b[i] = 0x5A;
    return std::string(b.begin(), b.end());
}

TEST_F(Templates, StoringKeepsEveryOtherRecordByteForByte)
{
    TTemplateRec a;
    a.Name = "A";
    a.NrLabels = 1;
    a.Sizes[1] = {10, 20, 30};
    TTemplateRec b;
    b.Name = "B";
    b.FrontHeight = 121;
    TTemplateRec broken = b;
    broken.Name = "Broken";
    std::string unsound = Untidy(broken);
    unsound[0] = 41; // a name longer than a record holds
    const std::string before = Untidy(a) + unsound + Untidy(b);
    PutFile(file, before);
    run([&](TForm2 &f) {
        EXPECT_EQ(items(f.ComboBox1), (std::vector<std::string>{"", "A"}));
        EXPECT_EQ(items(f.ComboBox2), (std::vector<std::string>{"", "B"})); // read past the damage
        store(f.ComboBox2, "C");
    });
    const std::string after = FileBytes(file);
    ASSERT_EQ(after.size(), 4 * 163u);
    EXPECT_EQ(after.substr(0, 3 * 163), before);

    // Replacing a template writes it anew; the others stay as they were.
    run([&](TForm2 &f) { store(f.ComboBox1, "A"); });
    const std::string replaced = FileBytes(file);
    ASSERT_EQ(replaced.size(), 4 * 163u);
    EXPECT_NE(replaced.substr(0, 163), after.substr(0, 163));
    EXPECT_EQ(replaced.substr(163), after.substr(163));

    // A template that sorts first goes first; the damaged record stays behind A.
    run([&](TForm2 &f) { store(f.ComboBox1, "0"); });
    const std::string more = FileBytes(file);
    ASSERT_EQ(more.size(), 5 * 163u);
    EXPECT_EQ(more.substr(163), replaced);
}

TEST_F(Templates, ManyTemplatesInNoOrderGoInNameOrderWithoutMovingEntries)
{
    // 2,000 templates in no order, of both kinds, some names twice. Each list takes its
    // entries at its end in name order: an entry put before others would move all of them.
    std::vector<int> order(2000);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i % 1900);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::string bytes;
    std::vector<std::string> labels{""}, inserts{""};
    for (const int k : order) {
        TTemplateRec rec;
        rec.Name = "T" + std::to_string(k);
        rec.NrLabels = k % 3 ? 1 : 0;
        (rec.NrLabels ? labels : inserts).push_back(rec.Name);
        const auto b = EncodeTemplateRec(rec);
        bytes.append(b.begin(), b.end());
    }
    std::sort(labels.begin(), labels.end());
    std::sort(inserts.begin(), inserts.end());
    PutFile(file, bytes);
    TForm2 f;
    int moving = 0;
    for (TComboBox *box : {f.ComboBox1, f.ComboBox2}) {
        QAbstractItemModel *model = static_cast<QComboBox *>(box->Widget())->model();
        QObject::connect(
            model, &QAbstractItemModel::rowsInserted,
            [&moving, model](const QModelIndex &, int, int last) { moving += last + 1 < model->rowCount(); });
    }
    RunModal(f, [&] {
        f.TabbedNotebook1->SetPageIndex(2);
        f.TabbedNotebook1->SetPageIndex(1);
        EXPECT_EQ(items(f.ComboBox1), labels);
        EXPECT_EQ(items(f.ComboBox2), inserts);
        EXPECT_EQ(moving, 0);
        // One more goes to its place.
        store(f.ComboBox2, "T1000");
        inserts.insert(std::upper_bound(inserts.begin(), inserts.end(), "T1000"), "T1000");
        EXPECT_EQ(items(f.ComboBox2), inserts);
    });
    EXPECT_EQ(FileBytes(file).size(), bytes.size() + 163);
}

TEST_F(Templates, AFileThatCannotBeWrittenIsLeftAndTheUserIsTold)
{
    std::filesystem::create_directory(file); // a directory stands where the file goes
    std::string told;
    SetBoxHook([&](const std::string &Kind, const std::string &, const std::string &Text) {
        if (Kind == "input")
            return std::string("A");
        told = Text;
        return std::to_string(cmOK);
    });
    run([&](TForm2 &f) {
        store(f.ComboBox2, "A");
        EXPECT_EQ(items(f.ComboBox2), (std::vector<std::string>{"", "A"}));
    });
    EXPECT_NE(told.find("could not be written"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(Templates, RecordsPastTheLimitAreNotListedAndStayInTheFile)
{
    // The file holds more records than are read: the lists show those read, and every store
    // writes the others behind the stored ones, as they were. What the user stores is listed
    // the next time, even when its name sorts after every other.
    std::string bytes;
    auto put = [&](const TTemplateRec &rec) {
        const auto b = EncodeTemplateRec(rec);
        bytes.append(b.begin(), b.end());
    };
    for (size_t i = 0; i < kMaxTemplatesRead; ++i) {
        TTemplateRec rec;
        rec.Name = "T" + std::to_string((i * 7919) % kMaxTemplatesRead);
        rec.NrLabels = i % 2;
        put(rec);
    }
    TTemplateRec past;
    past.Name = "Past the limit";
    put(past);
    put(past);
    bytes[bytes.size() - 163] = 41; // unsound
    const std::string unread = bytes.substr(kMaxTemplatesRead * 163);
    PutFile(file, bytes);
    run([&](TForm2 &f) {
        EXPECT_EQ(f.ComboBox1->Count() + f.ComboBox2->Count(), int(kMaxTemplatesRead) + 2);
        EXPECT_EQ(f.ComboBox2->IndexOf("Past the limit"), -1);
        store(f.ComboBox2, "New");
        store(f.ComboBox1, "Another");
        store(f.ComboBox2, "Zed");
    });
    const std::string after = FileBytes(file);
    ASSERT_EQ(after.size(), bytes.size() + 3 * 163);
    EXPECT_EQ(after.substr(after.size() - unread.size()), unread);
    run([&](TForm2 &f) {
        EXPECT_NE(f.ComboBox2->IndexOf("New"), -1);
        EXPECT_NE(f.ComboBox1->IndexOf("Another"), -1);
        ASSERT_NE(f.ComboBox2->IndexOf("Zed"), -1);
        // Stored again, it replaces itself.
        f.Edit11->SetText("99");
        store(f.ComboBox2, "Zed");
    });
    const std::string again = FileBytes(file);
    EXPECT_EQ(again.size(), after.size());
    EXPECT_EQ(again.substr(again.size() - unread.size()), unread);
    size_t zeds = 0;
    for (size_t i = 0; i + 163 <= again.size(); i += 163)
        zeds += again.compare(i, 4, "\x03Zed") == 0;
    EXPECT_EQ(zeds, 1u);
    const auto read = records();
    const auto zed =
        std::find_if(read.begin(), read.end(), [](const TTemplateRec &r) { return r.Name == "Zed"; });
    ASSERT_NE(zed, read.end());
    EXPECT_EQ(zed->FrontHeight, 99);
}

} // namespace
