// What the objects read from one design may hold together: far more than any label needs,
// so that a file of pictures or texts at their largest cannot take gigabytes.
#pragma once

#include <cstdint>

// The most pixels the pictures of a design hold, so that a small file of run-length
// pictures cannot take gigabytes.
constexpr int64_t DesignPicturePixels = int64_t(1) << 27;
// The most bytes the pictures and the text areas of a design hold together: the pictures'
// file bytes and decoded pixels, and the texts. Room for the largest picture there is.
constexpr int64_t DesignHeldBytes = int64_t(544) << 20;
// The most of them that the text areas' texts hold: 24 texts of the largest size a text area
// has, so that a view wrapping all of them (text set at the bottom is wrapped whole) still
// opens in a few seconds.
constexpr int64_t DesignTextBytes = int64_t(6) << 20;

// While one lives, the objects read from records count against it; the record that would
// pass a limit raises ENotEnoughMemory, so that reading stops there.
class TDesignBudget {
public:
    explicit TDesignBudget(int64_t pixels = DesignPicturePixels, int64_t heldBytes = DesignHeldBytes,
                           int64_t textBytes = DesignTextBytes);
    ~TDesignBudget();
    TDesignBudget(const TDesignBudget &) = delete;
    TDesignBudget &operator=(const TDesignBudget &) = delete;

    // Count a picture of that many pixels, the bytes a picture will hold, text area text.
    static void SpendPixels(int64_t pixels);
    static void SpendPictureBytes(int64_t bytes);
    static void SpendText(int64_t bytes);

private:
    int64_t pixels_, heldBytes_, textBytes_;
    TDesignBudget *outer_;
};
