#include "conduit/handheld/HandheldDate.h"

namespace tambrell {

HandheldDate HandheldDate::fromText(std::string_view text) {
    const auto [day, month, year] = readDateFields(text);
    // Wide enough for any field a ten-character text can hold; the cut to 16 bits is modular.
    const std::int64_t packed = (year - 1904) * 512 + month * 32 + day;
    return HandheldDate{static_cast<std::uint16_t>(packed)};
}

CalendarDate HandheldDate::toDate() const {
    if (value == kNoDate) {
        return CalendarDate{2031, 12, 31};
    }
    return normaliseDate(1904 + (value >> 9), value >> 5 & 0x0F, value & 0x1F);
}

}  // namespace tambrell
