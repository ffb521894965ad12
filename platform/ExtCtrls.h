// TEMPORARY stand-in until the panel lands on main; replaced on merge.
#pragma once
#include "platform/Graphics.h"

class TPanel {
public:
    TCanvas &Canvas();
    void Invalidate();
    void InvalidateRect(const TRect &r);
};
