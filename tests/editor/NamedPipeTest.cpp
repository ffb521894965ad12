// Named pipes given as the design, as an image or as the templates file are refused at once
// instead of waiting for a writer: the design and the picture with the message of a file
// that cannot be opened, the templates file as a missing one.
#include <gtest/gtest.h>

#include "objects/TemplateR.h"
#include "tests/editor/EditorWindow.h"
#include "tests/platform/FileHelpers.h"

namespace {

class NamedPipe : public EditorWindow {};

TEST_F(NamedPipe, IsRefusedWithoutWaiting)
{
    PipeGuard guard({Path("pipe.cd"), Path("pipe.gif"), Path("Templates.dat")});
    answer = cmOK;
    chosenFile = Path("pipe.cd");
    form->MenuItem27->Action()->trigger(); // File, Load
    EXPECT_EQ(boxes, std::vector<std::string>{"Error opening, design could not be loaded !"});
    EXPECT_EQ(form->Document.AFilename, Path("pipe.cd"));

    // A pipe chosen as a picture is refused as a file that cannot be opened; nothing is added.
    boxes.clear();
    chosenFile = Path("pipe.gif");
    form->MenuItem9->Action()->trigger(); // Tools, Image
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("Cannot open file " + Path("pipe.gif") + " at ")) << boxes[0];
    EXPECT_TRUE(View(0).empty());

    EXPECT_TRUE(ReadTemplatesFile(Path("Templates.dat")).Templates.empty());
    EXPECT_FALSE(guard.Blocked);
}

} // namespace
