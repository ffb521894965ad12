// Design files from and to streams: the version byte, the three views' settings, then
// each view's marker followed by its object records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/Document.h"

class TPanel;
class TStream;

// The most objects a view of a design file holds: far more than any label needs, so that a
// file of a million small records cannot take minutes and gigabytes to open (each object
// of the view shown has its entry in the Objects menu).
constexpr size_t kMaxViewObjects = 16384;

// The largest design file that is read; a larger one is a damaged design of which nothing
// is read.
constexpr int64_t kMaxDesignFileBytes = int64_t(1) << 30;

// Reads a design from the stream into the document, its objects owned by AOwner (may be
// null): each view's list is made current in turn and its objects are added to it, as the
// document adds. Everything read stays in the document, also when reading stops early;
// false then: the stream ended inside the design, a record was damaged, a fourth view
// marker came, or a view's objects went past kMaxViewObjects (reading stops at the record
// past them). The last list read is left current, its last object read selected (if it
// got one); the changes are not shown (TDesignDocument::Load shows a loaded design).
bool ReadDesign(TStream &fs, TDesignDocument &Doc, TPanel *AOwner);
// Writes the whole design, as version 2.
void WriteDesign(TStream &fs, const TDesignDocument &Doc);
