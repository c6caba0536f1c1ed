#include "conduit/handheld/HandheldTime.h"

#include "conduit/data/DecimalText.h"

namespace tambrell {

namespace {

// The separators at positions 2 and 5 end the fields, so a field's number never runs into the
// next one, whatever character stands there.
std::int64_t fieldNumber(std::string_view text, std::size_t from, std::size_t length) {
    return from < text.size() ? parseDecimal(text.substr(from, length)) : 0;
}

}  // namespace

HandheldTime HandheldTime::fromText(std::string_view text) {
    return HandheldTime{static_cast<std::uint8_t>(fieldNumber(text, 0, 2)),
                        static_cast<std::uint8_t>(fieldNumber(text, 3, 2))};
}

}  // namespace tambrell
