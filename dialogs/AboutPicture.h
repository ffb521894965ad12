// The about box's picture: a compact disc beside the program's name, drawn here in 16
// colours.
#pragma once

#include <memory>

class TBitmap;

constexpr int kAboutPictureWidth = 213;
constexpr int kAboutPictureHeight = 92;

// The picture, kAboutPictureWidth x kAboutPictureHeight.
std::unique_ptr<TBitmap> AboutPicture();
