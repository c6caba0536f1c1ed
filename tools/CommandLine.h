#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tambrell::tool {

// What a command accepts: its positional arguments, options that take a value, and switches.
struct CommandSyntax {
    std::string name;
    std::string usage;  // the arguments after the command name, as shown in the usage line
    std::string help;   // the text of `tambrell NAME --help`
    std::size_t positionalCount = 0;  // the most positional arguments
    std::set<std::string> valueOptions;
    std::set<std::string> switches;
    // The fewest positional arguments, when the last ones may be left out; else all are needed.
    std::optional<std::size_t> fewestPositionals;
};

// A parsed command line; `error` is set when it does not fit the syntax.
struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> switches;
    bool helpWanted = false;
    std::optional<std::string> error;

    [[nodiscard]] bool has(const std::string& option) const;
    [[nodiscard]] std::optional<std::string> value(const std::string& option) const;
};

// "tambrell NAME USAGE", or "tambrell NAME" for a command without arguments.
[[nodiscard]] std::string usageLine(const CommandSyntax& syntax);

// Parses `--name value`, `--name=value` and `--switch` in any order among the positionals.
[[nodiscard]] CommandLine parseCommandLine(const CommandSyntax& syntax,
                                           const std::vector<std::string>& arguments);

// Exit codes of every command.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;

// The reason of the last failed system call, for messages that name a file.
[[nodiscard]] std::string systemReason();
// Prints "tambrell: MESSAGE" to standard error and gives kFailure.
int fail(const std::string& message);
// Prints the problem and the command's usage line to standard error and gives kUsageError.
int usageError(const CommandSyntax& syntax, const std::string& problem);

}  // namespace tambrell::tool
