// The private clipboard: copy, cut and paste from the menus and popups, across views and
// designs, and images that keep their picture.
#include <gtest/gtest.h>

#include "objects/Unit19.h"
#include "platform/Classes.h"
#include "tests/editor/DesignBytes.h"
#include "tests/editor/EditorWindow.h"

namespace {

// Saves an object into a memory stream and returns the bytes. Objects are compared by these bytes,
// which are also what the clipboard holds after a copy.
std::vector<uint8_t> Record(const TCtrlObject &o)
{
    TMemoryStream m;
    o.Save(m);
    return m.Bytes();
}

using Clipboard = EditorWindow;

TEST_F(Clipboard, NothingToCopyOrPasteLeavesTheCommandUnhandled)
{
    // With an empty view, paste, copy and cut all report the command as not handled, and the
    // clipboard stays empty.
    EXPECT_FALSE(SendCommand(form.get(), cmPaste));
    EXPECT_TRUE(View(0).empty());
    EXPECT_FALSE(SendCommand(form.get(), cmCopy));
    EXPECT_FALSE(SendCommand(form.get(), cmCut));
    EXPECT_EQ(form->ClipData->GetSize(), 0);

    // Copy with nothing selected leaves what the clipboard held.
    TTextCtrlObject *t = AddText(1, 2, 3, 4, "held");
    form->MenuItem43->Click();
    const auto held = form->ClipData->Bytes();
    EXPECT_EQ(held, Record(*t));
    // Clearing the selection makes copy unhandled, and the clipboard keeps the bytes copied
    // before.
    form->setlockobject(nullptr);
    EXPECT_FALSE(SendCommand(form.get(), cmCopy));
    EXPECT_EQ(form->ClipData->Bytes(), held);
}

TEST_F(Clipboard, EachPasteAddsANewSelectedObjectAtTheCopiedPlace)
{
    TTextCtrlObject *t = AddText(10, 20, 30, 40, "twice");
    // Each paste appends a new object at the view's end, here at indices 1 and 2, and selects it.
    // Both match the original byte for byte, so each sits at the copied place.
    form->MenuItem43->Click(); // Copy
    form->MenuItem41->Click(); // Paste
    TCtrlObject *first = form->fLockObject();
    form->MenuItem54->Click(); // Paste from the page popup
    TCtrlObject *second = form->fLockObject();
    ASSERT_EQ(View(0).size(), 3u);
    EXPECT_EQ(View(0)[1].get(), first);
    EXPECT_EQ(View(0)[2].get(), second);
    EXPECT_NE(first, t);
    EXPECT_NE(first, second);
    EXPECT_EQ(Record(*first), Record(*t));
    EXPECT_EQ(Record(*second), Record(*t));
    EXPECT_EQ(Opened(form->MenuItem8)->Count(), 3); // each has its Objects entry
}

TEST_F(Clipboard, CopyInOneViewPastesIntoAnother)
{
    TTextCtrlObject *t = AddText(5, 6, 70, 80, "moved over");
    const auto record = Record(*t);
    form->MenuItem51->Click(); // Copy from the object popup
    // tab(2) switches to view 2, and the paste lands there while view 0 keeps the very object
    // copied.
    tab(2);
    EXPECT_TRUE(SendCommand(form.get(), cmPaste));
    ASSERT_EQ(View(2).size(), 1u);
    EXPECT_EQ(Record(*View(2)[0]), record);
    ASSERT_EQ(View(0).size(), 1u);
    EXPECT_EQ(View(0)[0].get(), t);
}

TEST_F(Clipboard, CutThenPasteGivesTheObjectBackOnTop)
{
    TTextCtrlObject *below = AddText(0, 0, 50, 50, "below");
    AddText(0, 0, 50, 50, "above");
    form->setlockobject(below);
    const auto record = Record(*below);
    // Cut removes the selected lower object, clears the selection, disables MenuItem20 and drops
    // its Objects entry. The paste then appends it after "above", at index 1, selected and listed.
    form->MenuItem42->Click(); // Cut
    ASSERT_EQ(View(0).size(), 1u);
    EXPECT_EQ(form->fLockObject(), nullptr);
    EXPECT_FALSE(form->MenuItem20->Enabled());
    EXPECT_EQ(Opened(form->MenuItem8)->Count(), 1);

    form->MenuItem41->Click();
    ASSERT_EQ(View(0).size(), 2u);
    EXPECT_EQ(Record(*View(0)[1]), record);
    EXPECT_EQ(form->fLockObject(), View(0)[1].get());
    ASSERT_EQ(Opened(form->MenuItem8)->Count(), 2);
    EXPECT_EQ(Opened(form->MenuItem8)->Items(1)->Caption(), View(0)[1]->GetMenuCaption());

    // Cut from the object popup.
    form->MenuItem52->Click();
    EXPECT_EQ(View(0).size(), 1u);
}

TEST_F(Clipboard, SurvivesNewAndLoadingAnotherDesign)
{
    AddText(1, 1, 9, 9, "kept");
    form->MenuItem43->Click();
    // Neither New nor loading an empty design clears the clipboard: each later paste gives one
    // object, and its text is still "kept".
    form->MenuItem12->Click(); // New, answered Yes
    EXPECT_TRUE(View(0).empty());
    form->MenuItem41->Click();
    ASSERT_EQ(View(0).size(), 1u);

    WriteBytes(Path("other.cd"), DesignBytes::Empty());
    form->load(Path("other.cd"));
    form->MenuItem41->Click();
    ASSERT_EQ(View(0).size(), 1u);
    EXPECT_EQ(dynamic_cast<TTextCtrlObject &>(*View(0)[0]).Text, "kept");
}

TEST_F(Clipboard, ACopiedImageKeepsItsPictureWhenItsFileIsGone)
{
    const std::string file = Path("two.bmp");
    WriteBytes(file, TwoPixelBitmap());
    auto image = TBitmapCtrlObject::CreateFromFile(file, form->Panel1);
    ASSERT_TRUE(image->Bitmap && !image->Bitmap->Empty());
    form->addobject(std::move(image));
    form->MenuItem43->Click();
    // The file is removed before the paste, so the pasted bitmap's pixels must come from the
    // clipboard bytes.
    std::filesystem::remove(file);
    form->MenuItem41->Click();
    ASSERT_EQ(View(0).size(), 2u);
    auto &pasted = dynamic_cast<TBitmapCtrlObject &>(*View(0)[1]);
    ASSERT_TRUE(pasted.Bitmap && !pasted.Bitmap->Empty());
    EXPECT_EQ(pasted.Bitmap->Pixel(0, 0), 0xFF0000);
    EXPECT_EQ(pasted.Bitmap->Pixel(1, 0), 0x0000FF);
}

} // namespace
