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

// Makes a folder the command works in (the handheld's, the traces'), with its parents; false
// with the reason.
[[nodiscard]] bool makeFolder(const std::string& folder, std::string& reason);

// The folder of `--traces`, made when missing; empty (the current directory) without the option.
// None after a failure, whose message is printed.
[[nodiscard]] std::optional<std::string> traceFolder(const CommandLine& line);

}  // namespace tambrell::tool
