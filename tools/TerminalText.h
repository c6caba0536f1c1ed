#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/CommandLine.h"

namespace tambrell::tool {

// The terminal speaks UTF-8; the store and the export data keep Windows-1252.

// A name typed on the command line as the store keeps it; none, after a usage message, when it
// holds a character that Windows-1252 lacks.
[[nodiscard]] std::optional<std::string> storedName(const CommandSyntax& syntax,
                                                    const std::string& typed);
// Text from the store or the export data, for the terminal.
[[nodiscard]] std::string forTerminal(std::string_view windows1252);

}  // namespace tambrell::tool
