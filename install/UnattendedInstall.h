#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

namespace tambrell::install {

// Installs the conduit without a window: in language `language`, else the stored one, printing
// on `out` what was written and on `err` what could not be. The exit code: 0 when everything
// is in place, 1 when HotSync Manager is missing or something could not be written.
int runUnattendedInstall(std::optional<std::uint16_t> language, std::ostream& out,
                         std::ostream& err);

}  // namespace tambrell::install
