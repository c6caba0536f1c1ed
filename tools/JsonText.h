#pragma once

#include <string>
#include <string_view>

namespace tambrell::tool {

// The Windows-1252 bytes as a quoted JSON string in UTF-8, escaped where JSON requires it and
// where a terminal would act on a control character instead of showing it.
[[nodiscard]] std::string jsonString(std::string_view windows1252);

}  // namespace tambrell::tool
