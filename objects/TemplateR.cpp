#include "objects/TemplateR.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/Classes.h"
#include "platform/Endian.h"
#include "platform/SafeSave.h"
#include "platform/SysUtils.h"

namespace {

constexpr int kExtendedBias = 16383;
constexpr int kExtendedMaxExponent = 0x7FFF;
constexpr size_t kExtendedSize = 10;
constexpr size_t kNameOffset = 0;
constexpr size_t kNrLabelsOffset = kNameOffset + 1 + kMaxTemplateNameBytes;
constexpr size_t kVariantOffset = 43;
// Records read or copied at a time: about 650 KB.
constexpr size_t kRecordsPerBlock = 4096;

// The nine insert lengths in the order the record holds them.
std::array<double TTemplateRec::*, 9> InsertFields()
{
    return {&TTemplateRec::FrontFromTop, &TTemplateRec::FrontWidth,  &TTemplateRec::FrontFromLeft,
            &TTemplateRec::FrontHeight,  &TTemplateRec::BackFromTop, &TTemplateRec::BackWidth,
            &TTemplateRec::BackFromLeft, &TTemplateRec::Backheight,  &TTemplateRec::BackFlapSize};
}

} // namespace

void ExtendedToBytes(double v, uint8_t *out)
{
    uint16_t signExp = std::signbit(v) ? 0x8000 : 0;
    uint64_t mantissa = 0;
    if (std::isnan(v)) {
        signExp |= kExtendedMaxExponent;
        mantissa = 0xC000000000000000ull; // the quiet NaN
    } else if (std::isinf(v)) {
        signExp |= kExtendedMaxExponent;
        mantissa = 0x8000000000000000ull;
    } else if (v != 0) {
        int exp = 0;
        double frac = std::frexp(std::fabs(v), &exp); // v = frac * 2^exp, frac in [0.5, 1)
        mantissa = static_cast<uint64_t>(std::ldexp(frac, 64));
        signExp |= static_cast<uint16_t>(exp - 1 + kExtendedBias);
    }
    PutLe64(out, mantissa);
    PutLe16(out + 8, signExp);
}

double ExtendedFromBytes(const uint8_t *in)
{
    uint64_t mantissa = GetLe64(in);
    unsigned signExp = GetLe16(in + 8);
    bool negative = (signExp & 0x8000) != 0;
    int exp = static_cast<int>(signExp & kExtendedMaxExponent);
    double v;
    if (exp == kExtendedMaxExponent) {
        bool infinite = (mantissa & 0x7FFFFFFFFFFFFFFFull) == 0 && (mantissa >> 63) != 0;
        v = infinite ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else if (exp == 0) {
        v = 0; // zero, or a denormal far below the smallest double
    } else if ((mantissa >> 63) == 0) {
        v = std::numeric_limits<double>::quiet_NaN(); // unnormal: the processor rejects it
    } else {
        // One rounding to 53 bits in the conversion, then an exact scaling (or an overflow
        // to infinity, or an underflow towards zero).
        v = std::ldexp(static_cast<double>(mantissa), exp - kExtendedBias - 63);
    }
    return negative ? -v : v;
}

std::array<uint8_t, kTemplateRecSize> EncodeTemplateRec(const TTemplateRec &rec)
{
    std::array<uint8_t, kTemplateRecSize> b{};
    std::string name = Utf8Left(rec.Name, kMaxTemplateNameBytes);
    b[kNameOffset] = static_cast<uint8_t>(name.size());
    std::memcpy(b.data() + kNameOffset + 1, name.data(), name.size());
    PutLe16(b.data() + kNrLabelsOffset, rec.NrLabels);
    uint8_t *p = b.data() + kVariantOffset;
    if (rec.NrLabels != 0) {
        for (int i = 1; i <= 4; ++i) {
            ExtendedToBytes(rec.Sizes[i].FromTop, p);
            ExtendedToBytes(rec.Sizes[i].FromLeft, p + kExtendedSize);
            ExtendedToBytes(rec.Sizes[i].Radius, p + 2 * kExtendedSize);
            p += 3 * kExtendedSize;
        }
    } else {
        for (double TTemplateRec::*field : InsertFields()) {
            ExtendedToBytes(rec.*field, p);
            p += kExtendedSize;
        }
    }
    return b;
}

bool DecodeTemplateRec(const uint8_t *bytes, TTemplateRec &rec)
{
    size_t nameLength = bytes[kNameOffset];
    uint16_t nrLabels = GetLe16(bytes + kNrLabelsOffset);
    if (nameLength > kMaxTemplateNameBytes || nrLabels > 4)
        return false;
    TTemplateRec r;
    r.Name.assign(reinterpret_cast<const char *>(bytes + kNameOffset + 1), nameLength);
    r.NrLabels = nrLabels;
    const uint8_t *p = bytes + kVariantOffset;
    if (nrLabels != 0) {
        for (int i = 1; i <= 4; ++i) {
            r.Sizes[i].FromTop = ExtendedFromBytes(p);
            r.Sizes[i].FromLeft = ExtendedFromBytes(p + kExtendedSize);
            r.Sizes[i].Radius = ExtendedFromBytes(p + 2 * kExtendedSize);
            p += 3 * kExtendedSize;
            // Slots above the count are never applied; only those in use must be lengths.
            if (i <= nrLabels &&
                !(std::isfinite(r.Sizes[i].FromTop) && std::isfinite(r.Sizes[i].FromLeft) &&
                  std::isfinite(r.Sizes[i].Radius)))
                return false;
        }
    } else {
        for (double TTemplateRec::*field : InsertFields()) {
            r.*field = ExtendedFromBytes(p);
            p += kExtendedSize;
            if (!std::isfinite(r.*field))
                return false;
        }
    }
    rec = std::move(r);
    return true;
}

TTemplatesFile ReadTemplatesFile(const std::string &fileName, size_t maxRecords)
{
    TTemplatesFile result;
    if (!FileExists(fileName))
        return result;
    try {
        TFileStream file(fileName, fmOpenRead);
        const auto records = std::min(size_t(file.GetSize()) / kTemplateRecSize, maxRecords);
        if (file.GetSize() / int64_t(kTemplateRecSize) > int64_t(records))
            result.Unread = int64_t(records * kTemplateRecSize);
        // Read in blocks of many records.
        std::vector<uint8_t> block(std::min(records, kRecordsPerBlock) * kTemplateRecSize);
        const TTemplateRec *previous = nullptr;
        for (size_t done = 0; done < records;) {
            const size_t n = std::min(records - done, kRecordsPerBlock);
            const int64_t got = file.Read(block.data(), int64_t(n * kTemplateRecSize));
            const size_t whole = size_t(got) / kTemplateRecSize;
            for (size_t i = 0; i < whole; ++i) {
                const uint8_t *bytes = block.data() + i * kTemplateRecSize;
                TTemplateRec rec;
                if (DecodeTemplateRec(bytes, rec)) {
                    auto obj = std::make_unique<TtemplateObject>();
                    obj->Template = std::move(rec);
                    obj->Template.AsRead.emplace();
                    std::memcpy(obj->Template.AsRead->data(), bytes, kTemplateRecSize);
                    previous = &obj->Template;
                    result.Templates.push_back(std::move(obj));
                } else {
                    result.Kept.push_back(TKeptRecord{previous, {}});
                    std::memcpy(result.Kept.back().Bytes.data(), bytes, kTemplateRecSize);
                }
            }
            done += whole;
            if (whole < n) { // the file became shorter while it was read
                result.Unread = -1;
                break;
            }
        }
    } catch (const Exception &) {
        // What was read before the failure stays.
    }
    return result;
}

namespace {

// Copies the whole records of the file from byte `from` on, as they are, in blocks.
void PutUnreadRecords(const std::string &fileName, int64_t from, const TSaveSink &put)
{
    TFileStream file(fileName, fmOpenRead);
    int64_t left =
        std::max<int64_t>(file.GetSize() - from, 0) / int64_t(kTemplateRecSize) * int64_t(kTemplateRecSize);
    file.SetPosition(from);
    std::vector<uint8_t> block(size_t(std::min<int64_t>(left, int64_t(kRecordsPerBlock * kTemplateRecSize))));
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, int64_t(block.size()));
        file.ReadBuffer(block.data(), n); // raises when the file ends early: nothing is written
        put(block.data(), size_t(n));
        left -= n;
    }
}

// Only the first maxRecords records of the file are read back. The stored templates go among
// them, so that each is listed the next time the file is read, and the records they push out
// follow right behind; the order is kept otherwise.
std::vector<uint8_t> StoredFirst(const std::vector<uint8_t> &bytes, const std::vector<bool> &stored,
                                 size_t maxRecords)
{
    const auto storedCount = size_t(std::count(stored.begin(), stored.end(), true));
    size_t storedRoom = std::min(storedCount, maxRecords);
    size_t otherRoom = maxRecords - storedRoom;
    std::vector<uint8_t> read, past;
    read.reserve(maxRecords * kTemplateRecSize);
    past.reserve(bytes.size() - maxRecords * kTemplateRecSize);
    for (size_t i = 0; i < stored.size(); ++i) {
        size_t &room = stored[i] ? storedRoom : otherRoom;
        std::vector<uint8_t> &to = room > 0 ? read : past;
        if (room > 0)
            --room;
        const auto from = bytes.begin() + std::ptrdiff_t(i * kTemplateRecSize);
        to.insert(to.end(), from, from + std::ptrdiff_t(kTemplateRecSize));
    }
    read.insert(read.end(), past.begin(), past.end());
    return read;
}

} // namespace

bool WriteTemplatesFile(const std::string &fileName, const std::vector<const TTemplateRec *> &records,
                        const std::vector<TKeptRecord> &kept, int64_t *unread, size_t maxRecords)
{
    std::vector<uint8_t> bytes;
    bytes.reserve((records.size() + kept.size()) * kTemplateRecSize);
    // Whether each record put is a template stored since the file was read.
    std::vector<bool> stored;
    stored.reserve(records.size() + kept.size());
    // The kept records by the record they stood behind, each group in file order.
    std::unordered_map<const TTemplateRec *, std::vector<const TKeptRecord *>> behind;
    for (const TKeptRecord &k : kept)
        behind[k.After].push_back(&k);
    const auto putKept = [&](const TTemplateRec *after) {
        const auto it = behind.find(after);
        if (it == behind.end())
            return;
        for (const TKeptRecord *k : it->second) {
            bytes.insert(bytes.end(), k->Bytes.begin(), k->Bytes.end());
            stored.push_back(false);
        }
        behind.erase(it);
    };
    putKept(nullptr);
    for (const TTemplateRec *rec : records) {
        const auto b = rec->AsRead ? *rec->AsRead : EncodeTemplateRec(*rec);
        bytes.insert(bytes.end(), b.begin(), b.end());
        stored.push_back(!rec->AsRead);
        putKept(rec);
    }
    for (const TKeptRecord &k : kept) // behind a record that is not written
        if (behind.count(k.After)) {
            bytes.insert(bytes.end(), k.Bytes.begin(), k.Bytes.end());
            stored.push_back(false);
        }
    if (stored.size() > maxRecords)
        bytes = StoredFirst(bytes, stored, maxRecords);
    const bool withUnread = unread && *unread >= 0;
    try {
        SafeSaveFileWith(fileName, [&](const TSaveSink &put) {
            put(bytes.data(), bytes.size());
            if (withUnread)
                PutUnreadRecords(fileName, *unread, put);
        });
    } catch (const Exception &) {
        return false;
    }
    if (withUnread)
        *unread = int64_t(bytes.size());
    return true;
}
