#include "tools/TerminalText.h"

#include "platform/Windows1252.h"

namespace tambrell::tool {

std::optional<std::string> storedName(const CommandSyntax& syntax, const std::string& typed) {
    std::optional<std::string> stored = utf8ToWindows1252Exactly(typed);
    if (!stored) {
        usageError(syntax, "\"" + typed +
                               "\" holds a character that Windows-1252 cannot hold; names are "
                               "kept in that code page");
    }
    return stored;
}

std::string forTerminal(std::string_view windows1252) {
    return windows1252ToUtf8(windows1252);
}

}  // namespace tambrell::tool
