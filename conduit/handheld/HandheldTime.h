#pragma once

#include <cstdint>
#include <string_view>

namespace tambrell {

// A time of day as the handheld stores it: the hour byte, then the minute byte.
struct HandheldTime {
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;

    // From "hh:mm" or "hh:mm:ss"; each field is read as atoi reads it and cut to its low 8 bits,
    // seconds are ignored, and an empty text is 00:00.
    [[nodiscard]] static HandheldTime fromText(std::string_view text);

    friend bool operator==(const HandheldTime&, const HandheldTime&) = default;
};

}  // namespace tambrell
