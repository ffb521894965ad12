/*
 * Works out where the label disc, the front square and the back rectangle sit on a panel.
 * ViewGeometry sizes all three from the panel's pixels and the back insert's millimetre
 * proportion. Outline turns one of them into a box around the panel centre.
 */
#include "editor/ViewGeometry.h"

#include <algorithm>

#include "objects/Unit10.h"
#include "platform/Controls.h"
#include "platform/SysUtils.h"

namespace {

// Outer diameter of the label over the diameter of its centre hole.
constexpr double kHoleRatio = 2.853658;

} // namespace

int32_t HoleRadius(int32_t DiscRadius)
{
    // A disc of radius 100 gives 100 / 2.853658 ≈ 35.04, so a hole of radius 35.
    return Round(DiscRadius / kHoleRatio);
}

TViewGeometry ViewGeometry(int32_t Width, int32_t Height, double BackWidthMm, double BackHeightMm)
{
    TViewGeometry g;
    g.CentreX = Width / 2;
    g.CentreY = Height / 2;
    // The disc fits the panel's shorter half with a 5-pixel margin: a 471 x 391 panel has its
    // centre at (235, 195), so CDRadius is 190.
    g.CDRadius = std::min(g.CentreX, g.CentreY) - 5;
    // The side is rounded down to an even number, so Outline's halving is exact: 391 - 20 = 371
    // gives 370.
    g.FrontSide = 2 * ((std::min(Width, Height) - 20) / 2);
    const int32_t halfBack = (Width - 20) / 2;
    g.BackWidth = 2 * halfBack;
    // The back height keeps the millimetre proportion: halfBack 225 times BackHeightMm over
    // BackWidthMm, rounded, then doubled so it stays even.
    g.BackHeight = 2 * Round(Divide(halfBack, Divide(BackWidthMm, BackHeightMm)));
    return g;
}

TViewGeometry ViewGeometryOf(const TControl &Panel)
{
    return ViewGeometry(Panel.ClientWidth(), Panel.ClientHeight(), InsertBackWidth, InsertBackHeight);
}

TRect TViewGeometry::Outline(TView View) const
{
    auto centred = [this](int32_t halfWidth, int32_t halfHeight) {
        return TRect{CentreX - halfWidth, CentreY - halfHeight, CentreX + halfWidth, CentreY + halfHeight};
    };
    switch (View) {
    case TView::CD:
        return centred(CDRadius, CDRadius);
    case TView::Front:
        return centred(FrontSide / 2, FrontSide / 2);
    case TView::Back:
        break;
    }
    // The Back case breaks out to this return, so any value not matched above also gets the back
    // rectangle.
    return centred(BackWidth / 2, BackHeight / 2);
}
