#pragma once

#include <optional>
#include <string>

#include "tools/CommandLine.h"

namespace tambrell::tool {

// The options that `pass` and `sync` share.

inline constexpr int kDefaultWaitSeconds = 120;

// The seconds of `--wait` (the default without it), or none when the value is no number of
// seconds from 0 to 86400.
[[nodiscard]] std::optional<int> waitSeconds(const CommandLine& line);

// Makes the folder that stands for the handheld, with its parents; false with the reason.
[[nodiscard]] bool makeHandheldFolder(const std::string& folder, std::string& reason);

}  // namespace tambrell::tool
