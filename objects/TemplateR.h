// Templates of page geometry: one record per named label-sheet or jewel-case layout, and
// the templates file that holds them as a plain sequence of 163-byte records.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/Limits.h"
#include "objects/Unit10.h"
#include "platform/Controls.h"

constexpr size_t kTemplateRecSize = 163;

// One label slot of a label template, millimetres.
struct TLabelSize {
    double FromTop = 0;
    double FromLeft = 0;
    double Radius = 0; // the label's diameter, despite the name
    bool operator==(const TLabelSize &) const = default;
};

// One template. NrLabels 1 to 4 makes it a label template (Sizes), 0 an insert template
// (the nine insert lengths). All lengths are millimetres.
struct TTemplateRec {
    std::string Name; // at most kMaxTemplateNameBytes bytes
    uint16_t NrLabels = 0;
    Array1<TLabelSize, 4> Sizes;
    double FrontFromTop = 0;
    double FrontWidth = 0;
    double FrontFromLeft = 0;
    double FrontHeight = 0;
    double BackFromTop = 0;
    double BackWidth = 0;
    double BackFromLeft = 0;
    double Backheight = 0;
    double BackFlapSize = 0;
    // The record's bytes as the file held them: written back as they are, so that a
    // template nobody replaced keeps every bit. A new or replaced template has none.
    std::optional<std::array<uint8_t, kTemplateRecSize>> AsRead;
};

constexpr const char *kTemplatesFileName = "Templates.dat";

// The holder a template list entry carries.
class TtemplateObject : public TObject {
public:
    TTemplateRec Template;
};

// A real as a 10-byte x87 double-extended number, little-endian, and back. The reading
// rounds to the nearest double; an unnormal or a value out of range gives a non-finite one.
void ExtendedToBytes(double v, uint8_t *out);
double ExtendedFromBytes(const uint8_t *in);

// The record's 163 bytes: the name cut to 40 bytes (never inside a character) with zero
// padding, the label count, then the four slots or the nine insert lengths and 30 zeros.
std::array<uint8_t, kTemplateRecSize> EncodeTemplateRec(const TTemplateRec &rec);
// Reads a record; false when it is unsound: a name length over 40, a label count over 4,
// or a length in use that is not finite.
bool DecodeTemplateRec(const uint8_t *bytes, TTemplateRec &rec);

// A record of the file that cannot be shown (see DecodeTemplateRec): kept aside and written
// back as it was, at its place: right behind the sound record that came before it.
struct TKeptRecord {
    const TTemplateRec *After; // that record, or null for the start of the file
    std::array<uint8_t, kTemplateRecSize> Bytes;
};

// What the templates file holds: the sound records among its first maxRecords in file order,
// each with its bytes, and the unsound ones. Reading stops at a record cut short or after
// maxRecords; a missing or unreadable file gives nothing. Never raises.
struct TTemplatesFile {
    std::vector<std::unique_ptr<TtemplateObject>> Templates;
    std::vector<TKeptRecord> Kept;
    // Where the whole records after the first maxRecords begin in the file, or -1 when it
    // holds none.
    int64_t Unread = -1;
};
TTemplatesFile ReadTemplatesFile(const std::string &fileName, size_t maxRecords = kMaxTemplatesRead);
// Writes the records in their order (each as read, when it was read), with every kept record
// put back at its place (at the end when its record is not written), into a new file that
// replaces the old one only when all of it is written; false (and the old file as it was)
// otherwise. With unread (Unread of the reading) at 0 or more, the whole records of the file
// from there on follow, copied as they are, and unread is set to where they begin in the new
// file. When more than maxRecords records are written, the templates stored since the reading
// (those without bytes as read) come among the first maxRecords, so that the next reading lists
// them; the records they push past follow right behind. Never raises.
bool WriteTemplatesFile(const std::string &fileName, const std::vector<const TTemplateRec *> &records,
                        const std::vector<TKeptRecord> &kept = {}, int64_t *unread = nullptr,
                        size_t maxRecords = kMaxTemplatesRead);
