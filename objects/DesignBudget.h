// What the objects read from one design may hold together: far more than any label needs,
// so that a file of pictures or texts at their largest cannot take gigabytes.
#pragma once

#include <cstdint>

// The most pixels the pictures of a design hold, so that a small file of run-length
// pictures cannot take gigabytes.
constexpr int64_t DesignPicturePixels = int64_t(1) << 27;
// The most bytes the pictures of a design hold: their file bytes and their decoded pixels.
constexpr int64_t DesignPictureBytes = int64_t(320) << 20;
// The most bytes of text the text areas of a design hold.
constexpr int64_t DesignTextBytes = int64_t(64) << 20;

// While one lives, the objects read from records count against it; the record that would
// pass a limit raises ENotEnoughMemory, so that reading stops there.
class TDesignBudget {
public:
    explicit TDesignBudget(int64_t pixels = DesignPicturePixels, int64_t pictureBytes = DesignPictureBytes,
                           int64_t textBytes = DesignTextBytes);
    ~TDesignBudget();
    TDesignBudget(const TDesignBudget &) = delete;
    TDesignBudget &operator=(const TDesignBudget &) = delete;

    // Count a picture of that many pixels, the bytes a picture will hold, text area text.
    static void SpendPixels(int64_t pixels);
    static void SpendPictureBytes(int64_t bytes);
    static void SpendText(int64_t bytes);

private:
    int64_t pixels_, pictureBytes_, textBytes_;
    TDesignBudget *outer_;
};
