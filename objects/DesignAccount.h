// The account of what a design's objects hold and what its file takes, kept by the design
// and charged by every path that adds or changes an object, so that one set of limits binds
// what a user makes, pastes and loads alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "objects/Limits.h"
#include "platform/SysUtils.h"

class TCtrlObject;

// What objects hold, or a design holds together.
struct TDesignCost {
    int64_t FileBytes = 0;     // bytes of the design file: the object records (and, for a
                               // design, its version, view settings and markers)
    int64_t DecodedPixels = 0; // picture pixels held decoded besides the file bytes
    int64_t TextBytes = 0;     // text area text as its records carry it
};

// The limits an account holds a design to; tests give smaller ones.
struct TDesignLimits {
    int64_t FileBytes = kMaxDesignFileBytes;
    int64_t DecodedPixels = kMaxDesignDecodedPixels;
    int64_t TextBytes = kMaxDesignTextBytes;
    size_t ViewObjects = kMaxViewObjects;
};

// A step that would take a design past one of its limits; the message names the limit.
VARDEL_EXCEPTION_KIND(EDesignLimit, Exception);

class TDesignAccount {
public:
    explicit TDesignAccount(const TDesignLimits &limits = {});

    // Starts over for an empty design whose file takes emptyFileBytes.
    void Clear(int64_t emptyFileBytes);
    // Charges o, about to join a view that holds viewObjects objects. Past a limit it raises
    // EDesignLimit and the account stays as it was.
    void Charge(const TCtrlObject &o, size_t viewObjects);
    // Charges o anew after it changed (its settings), in place of what it was charged.
    // Past a limit it raises EDesignLimit and keeps o's former charge.
    void Recharge(const TCtrlObject &o);
    // Gives back what o was charged (nothing for an object never charged).
    void GiveBack(const TCtrlObject &o);

    const TDesignCost &Total() const { return total_; }
    const TDesignLimits &Limits() const { return limits_; }

private:
    // Raises EDesignLimit when the total would pass a limit.
    void Check(const TDesignCost &total) const;

    TDesignLimits limits_;
    TDesignCost total_;
    std::unordered_map<const TCtrlObject *, TDesignCost> charged_;
};
