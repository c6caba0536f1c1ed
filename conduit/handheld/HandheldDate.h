#pragma once

#include <cstdint>
#include <string_view>

#include "conduit/data/CalendarDate.h"

namespace tambrell {

// A date as the handheld stores it: bits 15-9 the year since 1904, bits 8-5 the month, bits 4-0
// the day.
struct HandheldDate {
    static constexpr std::uint16_t kNoDate = 0xFFFF;

    std::uint16_t value = 0;

    // From a text "dd.mm.yyyy"; each field is read as atoi reads it, and two-digit years below 32
    // are 20xx, other two-digit years 19xx. Values out of range wrap in the 16 bits, as the
    // handheld's own arithmetic would.
    [[nodiscard]] static HandheldDate fromText(std::string_view text);
    // The calendar date; 0xFFFF, the handheld's "no date", is 31.12.2031. Fields the handheld
    // would not write (day 0, month 13) carry over as the date arithmetic carries them.
    [[nodiscard]] CalendarDate toDate() const;

    friend bool operator==(const HandheldDate&, const HandheldDate&) = default;
};

}  // namespace tambrell
