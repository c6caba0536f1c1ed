#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tambrell {

// Export data and handheld records keep Windows-1252 bytes; the interface shows Unicode. These
// convert at that boundary.

// The Unicode code point of one Windows-1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows converts
// them, so no byte is lost.
[[nodiscard]] char16_t windows1252CodePoint(unsigned char byte);

[[nodiscard]] std::u16string windows1252ToUtf16(std::string_view bytes);

// Characters the code page cannot hold become `replacement`.
[[nodiscard]] std::string utf16ToWindows1252(std::u16string_view text, char replacement = '?');

// The same for UTF-8 text, as a terminal gives it; a malformed sequence counts as one character
// the code page cannot hold.
[[nodiscard]] std::string utf8ToWindows1252(std::string_view utf8, char replacement = '?');
[[nodiscard]] std::string windows1252ToUtf8(std::string_view bytes);
// None when the text holds a character the code page cannot hold, or is no valid UTF-8: names
// that are stored must come back as they were typed.
[[nodiscard]] std::optional<std::string> utf8ToWindows1252Exactly(std::string_view utf8);

}  // namespace tambrell
