// Design files from and to streams: the version byte, the three views' settings, then
// each view's marker followed by its object records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/Document.h"
#include "objects/Limits.h"

class TPanel;
class TStream;

// Reads a design from the stream into the document, its objects drawing on AOwner (may be
// null): each view's list is made current in turn and its objects are added to it, as the
// document adds. Everything read stays in the document, also when reading stops early;
// false then: the stream ended inside the design, a record was damaged, a fourth view
// marker came, or an object would take the design past a limit of its account, as any
// object added would (reading stops at that object's record). The last list read is left
// current, its last object read selected (if it got one); the changes are not shown
// (TDesignDocument::Load shows a loaded design).
bool ReadDesign(TStream &fs, TDesignDocument &Doc, TPanel *AOwner);
// Writes the whole design, as version 2.
void WriteDesign(TStream &fs, const TDesignDocument &Doc);
