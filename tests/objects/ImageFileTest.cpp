// Image objects made from files: BMP, GIF and files of no known type.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "objects/Unit19.h"
#include "platform/Classes.h"
#include "platform/Endian.h"
#include "tests/objects/ObjectTestUtil.h"
#include "tests/platform/FileHelpers.h"

namespace {

std::string WriteFile(const std::string &name, const std::vector<uint8_t> &bytes)
{
    const std::string path = testing::TempDir() + name;
    TMemoryStream m;
    m.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    m.SaveToFile(path);
    return path;
}

// The picture bytes of an image object's record.
std::vector<uint8_t> PictureBytes(const TBitmapCtrlObject &img)
{
    auto record = Saved(img);
    size_t at = 24 + img.FileName.size() + 2;
    const auto n = int32_t(GetLe32(&record[at]));
    EXPECT_EQ(record.size(), at + 4 + static_cast<size_t>(n));
    return std::vector<uint8_t>(record.begin() + static_cast<long>(at) + 4, record.end());
}

// A 1 x 1 Windows bitmap, 24 bits per pixel, one red pixel.
const std::string kRedBmp = "424d 3a000000 0000 0000 36000000"
                            "28000000 01000000 01000000 0100 1800 00000000 04000000"
                            "00000000 00000000 00000000 00000000"
                            "0000ff00";
// A 1 x 1 GIF of one red pixel.
const std::string kRedGif = "474946383961 0100 0100 80 00 00 ff0000 000000"
                            "2c 00000000 0100 0100 00 02 02 4401 00 3b";

TEST(ImageFromFile, BmpKeepsTheFileBytesAndGifBecomesABitmap)
{
    const std::string bmp = WriteFile("red.bmp", Hex(kRedBmp));
    auto a = TBitmapCtrlObject::CreateFromFile(bmp, nullptr);
    ASSERT_TRUE(a && a->Bitmap);
    EXPECT_EQ(a->GetRect(), (TRect{100, 100, 200, 200}));
    EXPECT_EQ(a->FileName, bmp);
    EXPECT_EQ(PictureBytes(*a), Hex(kRedBmp));
    EXPECT_EQ(a->Bitmap->Pixel(0, 0), 0xFF0000);
    std::remove(bmp.c_str());
    EXPECT_EQ(PictureBytes(*a), Hex(kRedBmp)); // the file is no longer needed

    const std::string gif = WriteFile("red.GIF", Hex(kRedGif));
    auto g = TBitmapCtrlObject::CreateFromFile(gif, nullptr);
    ASSERT_TRUE(g && g->Bitmap);
    EXPECT_EQ(g->Bitmap->Pixel(0, 0), 0xFF0000);
    auto picture = PictureBytes(*g);
    ASSERT_GE(picture.size(), 2u);
    EXPECT_EQ(picture[0], 'B'); // a bitmap file, not the GIF data
    EXPECT_EQ(picture[1], 'M');
    std::remove(gif.c_str());
}

TEST(ImageFromFile, UnknownTypeGivesNoPictureAndBadDataRaises)
{
    const std::string txt = WriteFile("notes.txt", Hex(kRedBmp));
    auto t = TBitmapCtrlObject::CreateFromFile(txt, nullptr);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->Bitmap);
    EXPECT_EQ(t->GetMenuCaption(), "Image : " + txt);
    EXPECT_TRUE(PictureBytes(*t).empty());
    std::remove(txt.c_str());

    auto missing = TBitmapCtrlObject::CreateFromFile(testing::TempDir() + "gone.bmp", nullptr);
    EXPECT_FALSE(missing->Bitmap);

    // Right signature, damaged data: the reader's error goes to the caller.
    const std::string bad = WriteFile("bad.bmp", Hex("424d 00000000 0000"));
    EXPECT_THROW(TBitmapCtrlObject::CreateFromFile(bad, nullptr), Exception);
    std::remove(bad.c_str());
}

TEST(ImageFromFile, WhatIsNoRegularFileGivesNoPictureAtOnce)
{
    // Named pipes nobody writes to, a device and a directory under picture names: each is a
    // file that cannot be opened, so an object without a picture, made without waiting.
    const std::string dir = testing::TempDir() + "not-a-file/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "folder.gif");
    std::filesystem::create_symlink("/dev/zero", dir + "zero.bmp");
    PipeGuard guard({dir + "pipe.gif", dir + "pipe.bmp"});
    for (const std::string name : {"pipe.gif", "pipe.bmp", "zero.bmp", "folder.gif"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<TBitmapCtrlObject> img;
        ASSERT_NO_THROW(img = TBitmapCtrlObject::CreateFromFile(dir + name, nullptr));
        EXPECT_FALSE(img->Bitmap);
        EXPECT_EQ(img->FileName, dir + name);
        EXPECT_TRUE(PictureBytes(*img).empty());
    }
    EXPECT_FALSE(guard.Blocked);
    std::filesystem::remove_all(dir);
}

} // namespace
