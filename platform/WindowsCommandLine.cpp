/*
 * Splits one command line into the program and its arguments in a single left-to-right scan.
 * Blanks between words are skipped. readProgram reads the first word and readArgument reads every
 * later one, each returning the position after what it consumed.
 */
#include "platform/WindowsCommandLine.h"

namespace tambrell {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    return at;
}

// A quoted program name runs to the next quote, with no escapes; with no closing quote it takes
// the rest of the line.
std::size_t readProgram(std::string_view text, std::size_t at, std::string& program) {
    if (at < text.size() && text[at] == '"') {
        const std::size_t close = text.find('"', at + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        program.assign(text.substr(at + 1, end - at - 1));
        return end == text.size() ? end : end + 1;
    }
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end])) {
        ++end;
    }
    program.assign(text.substr(at, end - at));
    return end;
}

// Example: a\\\"b gives a\"b, since three backslashes leave one plus a literal quote. A bare ""
// toggles quoting on and off and yields an empty argument.
std::size_t readArgument(std::string_view text, std::size_t at, std::string& argument) {
    bool quoted = false;
    while (at < text.size() && (quoted || !isBlank(text[at]))) {
        std::size_t backslashes = 0;
        while (at < text.size() && text[at] == '\\') {
            ++backslashes;
            ++at;
        }
        if (at < text.size() && text[at] == '"') {
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
            } else {
                quoted = !quoted;
            }
            ++at;
        } else {
            argument.append(backslashes, '\\');
            if (at < text.size() && (quoted || !isBlank(text[at]))) {
                argument += text[at++];
            }
        }
    }
    return at;
}

}  // namespace

std::vector<std::string> splitWindowsCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::size_t at = skipBlanks(commandLine, 0);
    // A blank or empty line gives no words at all, not an empty program name.
    if (at == commandLine.size()) {
        return words;
    }
    at = readProgram(commandLine, at, words.emplace_back());
    for (at = skipBlanks(commandLine, at); at < commandLine.size();
         at = skipBlanks(commandLine, at)) {
        at = readArgument(commandLine, at, words.emplace_back());
    }
    return words;
}

}  // namespace tambrell
