#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tambrell {

// The decimal number at the start of `text` as the C library's atoi reads it: leading blanks, an
// optional sign, then digits; no digits give 0. The value is kept modulo 2^64, so cutting the
// result to 16 or 8 bits gives exactly the low bits of the written number, however long it is.
[[nodiscard]] std::int64_t parseDecimal(std::string_view text);

[[nodiscard]] std::string formatDecimal(std::int64_t value);

}  // namespace tambrell
