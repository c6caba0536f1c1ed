#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

// Splits a command line as Windows programs split theirs, so that a command registered for
// Windows (a quoted program path, arguments in quotes with backslash escapes) can be started
// without a shell. The program name ends at its closing quote or the first blank and keeps its
// backslashes; in the arguments 2n backslashes before a quote give n and the quote toggles
// quoting, 2n+1 give n and a literal quote.
[[nodiscard]] std::vector<std::string> splitWindowsCommandLine(std::string_view commandLine);

}  // namespace tambrell
