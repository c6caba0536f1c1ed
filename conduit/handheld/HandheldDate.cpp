#include "conduit/handheld/HandheldDate.h"

#include "conduit/data/DecimalText.h"

namespace tambrell {

HandheldDate HandheldDate::fromText(std::string_view text) {
    text = text.substr(0, 10);
    const std::int64_t day = parseDecimalField(text, 0, 2);
    const std::int64_t month = parseDecimalField(text, 3, 2);
    std::int64_t year = parseDecimalField(text, 6, 4);
    if (year < 32) {
        year += 2000;
    } else if (year < 100) {
        year += 1900;
    }
    // Wide enough for any field a ten-character text can hold; the cut to 16 bits is modular.
    const std::int64_t packed = (year - 1904) * 512 + month * 32 + day;
    return HandheldDate{static_cast<std::uint16_t>(packed)};
}

}  // namespace tambrell
