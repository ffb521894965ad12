// The outlines of the three views on the design panel: the label's disc with its hole, the
// front insert's square and the back insert's rectangle, all centred on the panel. A screen
// paint draws them and records their sizes; a print run maps them onto the paper.
#pragma once

#include <cstdint>

#include "editor/View.h"
#include "platform/Types.h"

class TControl;

struct TViewGeometry {
    int32_t CentreX = 0, CentreY = 0; // the panel's centre, where every outline is centred
    int32_t CDRadius = 0;             // the label's disc (its hole: HoleRadius(CDRadius))
    int32_t FrontSide = 0;            // the front insert's square
    int32_t BackWidth = 0;            // the back insert's rectangle, flaps included
    int32_t BackHeight = 0;

    // The box of a view's outline (the square around the disc, the front square, the back
    // rectangle), in panel pixels.
    TRect Outline(TView View) const;
};

// The outlines on a panel of Width x Height pixels, the back insert as wide and high as the
// page geometry's BackWidthMm and BackHeightMm in proportion.
TViewGeometry ViewGeometry(int32_t Width, int32_t Height, double BackWidthMm, double BackHeightMm);

// The same on the panel as it is now, with the page geometry in force.
TViewGeometry ViewGeometryOf(const TControl &Panel);

// The radius of the hole in a disc of radius DiscRadius (in any pixels).
int32_t HoleRadius(int32_t DiscRadius);
