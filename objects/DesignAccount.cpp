/*
 * Keeps a running total of what a design's objects cost, checked against a set of limits, with
 * each object's last charge remembered in a map keyed by the object's address. Recharge works out
 * the new total on a copy, checks it, and only then stores the charge and the total, so a raise
 * leaves the account as it was. Charge first checks the view's object count and then charges
 * through Recharge; GiveBack subtracts the remembered charge.
 */
#include "objects/DesignAccount.h"

#include "objects/Unit18.h"

namespace {

// A count with its thousands grouped: 134,217,728.
std::string Grouped(int64_t n)
{
    // Commas go in from the right, so the positions still to the left stay valid: 1234567 gives
    // "1234,567" at i = 7, then "1,234,567" at i = 4, and stops at i = 1.
    std::string s = std::to_string(n);
    for (auto i = s.size(); i > 3; i -= 3)
        s.insert(i - 3, ",");
    return s;
}

// A size in bytes as a user reads it: whole GiB or MiB where it is one, else bytes.
std::string Bytes(int64_t n)
{
    // Only exact multiples take the larger unit: 1 << 30 gives "1 GiB", 6 << 20 gives "6 MiB", and
    // zero falls through to "0 bytes".
    if (n > 0 && n % (int64_t(1) << 30) == 0)
        return std::to_string(n >> 30) + " GiB";
    if (n > 0 && n % (int64_t(1) << 20) == 0)
        return std::to_string(n >> 20) + " MiB";
    return Grouped(n) + " bytes";
}

// A sign of -1 takes a charge back out of the total.
void Add(TDesignCost &to, const TDesignCost &c, int64_t sign)
{
    to.FileBytes += sign * c.FileBytes;
    to.DecodedPixels += sign * c.DecodedPixels;
    to.TextBytes += sign * c.TextBytes;
}

} // namespace

TDesignAccount::TDesignAccount(const TDesignLimits &limits) : limits_(limits) {}

void TDesignAccount::Clear(int64_t emptyFileBytes)
{
    // The total starts at the empty design's file bytes, not at zero.
    charged_.clear();
    total_ = TDesignCost{};
    total_.FileBytes = emptyFileBytes;
}

void TDesignAccount::Check(const TDesignCost &total) const
{
    // Each limit is passed only when exceeded, so a total equal to it is allowed; the first limit
    // passed, in the order file, pixels, text, names the message.
    if (total.FileBytes > limits_.FileBytes)
        throw EDesignLimit("Design limit: a design file takes at most " + Bytes(limits_.FileBytes));
    if (total.DecodedPixels > limits_.DecodedPixels)
        throw EDesignLimit("Design limit: the pictures of a design hold at most " +
                           Grouped(limits_.DecodedPixels) + " pixels decoded");
    if (total.TextBytes > limits_.TextBytes)
        throw EDesignLimit("Design limit: the text areas of a design hold at most " +
                           Bytes(limits_.TextBytes) + " of text");
}

void TDesignAccount::Charge(const TCtrlObject &o, size_t viewObjects)
{
    // The count is taken before o joins, so a view already holding the limit refuses one more.
    if (viewObjects >= limits_.ViewObjects)
        throw EDesignLimit("Design limit: a view holds at most " + Grouped(int64_t(limits_.ViewObjects)) +
                           " objects");
    Recharge(o); // o holds no charge yet: it is charged as a whole
}

void TDesignAccount::Recharge(const TCtrlObject &o)
{
    // E.g. o charged 100 file bytes, now costing 150, in a total of 1000: the copy goes to 900,
    // then 1050, and is checked before anything is stored.
    const auto it = charged_.find(&o);
    const TDesignCost c = o.Cost();
    TDesignCost total = total_;
    if (it != charged_.end())
        Add(total, it->second, -1);
    Add(total, c, 1);
    Check(total);
    if (it != charged_.end())
        it->second = c;
    else
        charged_.emplace(&o, c);
    total_ = total;
}

void TDesignAccount::GiveBack(const TCtrlObject &o)
{
    // An object that was never charged, or already given back, changes nothing.
    if (const auto it = charged_.find(&o); it != charged_.end()) {
        Add(total_, it->second, -1);
        charged_.erase(it);
    }
}
