#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

inline constexpr std::uint16_t kEnglishOffset = 1000;

// The conduit program's title, the caption of its own message boxes.
inline constexpr const char* kProgramTitle = "TMBRL_DC";

// The interface texts of the conduit program, UTF-8, in German, English and Dutch. A full id is a
// text id below 1000 plus the language offset 0 (German), 1000 (English) or 2000 (Dutch); an id
// the table does not hold gives the empty text, as a missing string would load.
[[nodiscard]] std::string_view interfaceText(int id);

// The text `textId` in the language of `languageOffset`; a text id outside 0-999 gives the empty
// text rather than reaching into another language.
[[nodiscard]] std::string_view interfaceText(int textId, std::uint16_t languageOffset);

// `text` with "%1" to "%9" replaced by the values in that order; a placeholder without a value
// stays as it is.
[[nodiscard]] std::string fillIn(std::string_view text, const std::vector<std::string>& values);

}  // namespace tambrell
