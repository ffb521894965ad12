// TEMPORARY stand-in until the printer lands on main; replaced on merge.
#pragma once
#include "platform/Graphics.h"

class TPrinter {
public:
    TCanvas &Canvas();
};
TPrinter &Printer();
