#pragma once

#include <optional>
#include <string_view>

namespace tambrell::install {

// The files the installer carries inside itself, by resource number; the name of each is the
// installer's text of the same number.
inline constexpr int kConduitLibraryResource = 10042;
inline constexpr int kUninstallerResource = 10043;
// The conduit program: carried, never written.
inline constexpr int kConduitProgramResource = 10046;

// The bytes of the carried file `resource`, as this build made it; none for a number that
// names no carried file.
[[nodiscard]] std::optional<std::string_view> payloadFile(int resource);

}  // namespace tambrell::install
