#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tambrell {

// The decimal number at the start of `text` as the C library's atoi reads it: leading blanks, an
// optional sign, then digits; no digits give 0. The value is kept modulo 2^64, so cutting the
// result to 16 or 8 bits gives exactly the low bits of the written number, however long it is.
[[nodiscard]] std::int64_t parseDecimal(std::string_view text);

// The decimal number of a fixed field of a date or time text: the characters from `from` on, at
// most `length` of them, so that a number never runs into the next field whatever separates
// them. A field beyond the text's end reads as 0.
[[nodiscard]] std::int64_t parseDecimalField(std::string_view text, std::size_t from,
                                             std::size_t length);

[[nodiscard]] std::string formatDecimal(std::int64_t value);

}  // namespace tambrell
