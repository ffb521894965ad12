// Named pipes given as the design, as an image or as the templates file are refused at once,
// as a missing file is, instead of waiting for a writer.
#include <gtest/gtest.h>

#include "objects/TemplateR.h"
#include "tests/editor/EditorWindow.h"
#include "tests/platform/FileHelpers.h"

namespace {

class NamedPipe : public EditorWindow {};

TEST_F(NamedPipe, IsRefusedLikeAMissingFile)
{
    PipeGuard guard({Path("pipe.cd"), Path("pipe.gif"), Path("Templates.dat")});
    answer = cmOK;
    chosenFile = Path("pipe.cd");
    form->MenuItem27->Action()->trigger(); // File, Load
    EXPECT_EQ(boxes, std::vector<std::string>{"Error opening, design could not be loaded !"});
    EXPECT_EQ(form->Document.AFilename(), Path("pipe.cd"));

    boxes.clear();
    chosenFile = Path("pipe.gif");
    form->MenuItem9->Action()->trigger(); // Tools, Image
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(View(0).size(), 1u);
    EXPECT_FALSE(dynamic_cast<TBitmapCtrlObject &>(*View(0).front()).Bitmap);

    EXPECT_TRUE(ReadTemplatesFile(Path("Templates.dat")).Templates.empty());
    EXPECT_FALSE(guard.Blocked);
}

} // namespace
