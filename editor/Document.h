// The design document: the object lists of the three views, their view settings and the
// design's file name. It knows no window: the main window shows it, and the design file
// unit reads and writes it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "objects/Unit18.h"
#include "platform/Types.h"

// Per-view settings: the label or insert area filled or not, its colour, and whether its
// outline is printed. Six bytes in a design file.
struct TViewSettings {
    bool Filled = false;
    TColor FillColor = 0;
    bool PrintBorder = false;
};

// A view's objects in stacking order: the first is drawn first, the last lies on top.
using TObjectList = std::vector<std::unique_ptr<TCtrlObject>>;

class TDesignDocument {
public:
    std::array<TObjectList, 3> ObjectArray; // 0 CD label, 1 front insert, 2 back insert
    std::array<TViewSettings, 3> Settings{};
    std::string AFilename; // the design's file name, at most 255 bytes

    // True when no view holds an object.
    bool IsEmpty() const;
    // Empties the three views and zeroes their settings; the name stays.
    void Clear();
};
