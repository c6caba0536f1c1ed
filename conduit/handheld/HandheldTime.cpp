#include "conduit/handheld/HandheldTime.h"

#include "conduit/data/DecimalText.h"

namespace tambrell {

HandheldTime HandheldTime::fromText(std::string_view text) {
    return HandheldTime{static_cast<std::uint8_t>(parseDecimalField(text, 0, 2)),
                        static_cast<std::uint8_t>(parseDecimalField(text, 3, 2))};
}

}  // namespace tambrell
