// Design files from and to streams: the version byte, the three views' settings, then
// each view's marker followed by its object records.
#pragma once

#include "editor/Document.h"

class TPanel;
class TStream;

// Reads a design from the stream into the document, its objects owned by AOwner (may be
// null). Everything read stays in the document, also when reading stops early; false then:
// the stream ended inside the design, a record was damaged, or a fourth view marker came.
bool ReadDesign(TStream &fs, TDesignDocument &Doc, TPanel *AOwner);
// Writes the whole design, as version 2.
void WriteDesign(TStream &fs, const TDesignDocument &Doc);
