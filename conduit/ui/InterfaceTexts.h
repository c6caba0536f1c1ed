#pragma once

#include <cstdint>
#include <string_view>

namespace tambrell {

// The conduit program's title, the caption of its own message boxes.
inline constexpr const char* kProgramTitle = "TMBRL_DC";

// The interface texts of the conduit program, UTF-8, in German, English and Dutch. A full id is a
// text id below 1000 plus the language offset 0 (German), 1000 (English) or 2000 (Dutch); an id
// the table does not hold gives the empty text, as a missing string would load.
[[nodiscard]] std::string_view interfaceText(int id);

// The text `textId` in the language of `languageOffset`; a text id outside 0-999 gives the empty
// text rather than reaching into another language.
[[nodiscard]] std::string_view interfaceText(int textId, std::uint16_t languageOffset);

}  // namespace tambrell
