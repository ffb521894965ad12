// Every limit on what the program reads and what a design may hold, in one place: those of
// the design, its objects and the templates file here, those of the layer below (text lines,
// streams, the settings file, the picture readers, the canvas) from platform/Limits.h. All
// are int64_t.
#pragma once

#include <cstdint>

#include "platform/Limits.h"

// The largest design file: the most that a design's records, settings and markers may take
// (TDesignAccount), and the most that loading reads; a larger file is damaged and nothing of
// it is read.
constexpr int64_t kMaxDesignFileBytes = int64_t(1) << 30;

// The most objects a view holds: far more than any label needs, so that a file of a million
// small records cannot take minutes and gigabytes to open (each object of the view shown has
// its entry in the Objects menu).
constexpr int64_t kMaxViewObjects = 16384;

// The most pixels that the pictures of a design hold decoded besides their file bytes (the
// pictures that cannot be drawn from them), so that a small file of run-length pictures
// cannot take gigabytes.
constexpr int64_t kMaxDesignDecodedPixels = int64_t(1) << 27;

// The most text the text areas of a design hold together: 24 texts of the largest size a
// text area record has, so that a view wrapping all of them (text set at the bottom is
// wrapped whole) still opens in a few seconds.
constexpr int64_t kMaxDesignTextBytes = int64_t(6) << 20;

// The most bytes a text area's text may hold in a record, its zero byte included: 25 times
// what the settings dialog takes, and little enough that wrapping the most awkward text of
// that size stays within a second; a record that announces more is damaged.
constexpr int64_t kMaxTextAreaRecordBytes = int64_t(256) << 10;

// The most text the text area settings dialog's memo takes from the user; a longer text
// given to the dialog is taken whole, and the memo then holds that length.
constexpr int64_t kMaxTextAreaDialogBytes = 10239;

// The most records of the templates file that are read: far more templates than anyone keeps,
// and few enough that the page settings dialog opens at once with all of them listed. The
// records after them are not read, and every write keeps them in the file as they are.
constexpr int64_t kMaxTemplatesRead = 10000;

// The longest name of a template, in bytes: what its record holds. A longer name is cut when
// the template is stored; a record that announces more is damaged.
constexpr int64_t kMaxTemplateNameBytes = 40;
