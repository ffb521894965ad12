// The about box's picture: a compact disc beside the program's name, drawn here in 16
// colours and handed out as a bitmap file's bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;

constexpr int kAboutPictureWidth = 213;
constexpr int kAboutPictureHeight = 92;

// A 4-bit Windows bitmap file of kAboutPictureWidth x kAboutPictureHeight.
std::vector<uint8_t> AboutPictureFile();
// That file loaded as a bitmap.
std::unique_ptr<TBitmap> AboutPicture();
