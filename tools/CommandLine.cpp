#include "tools/CommandLine.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/File.h"

namespace tambrell::tool {

bool CommandLine::has(const std::string& option) const {
    return switches.count(option) != 0 || values.count(option) != 0;
}

std::optional<std::string> CommandLine::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

namespace {

std::string expectedCount(std::size_t fewest, std::size_t most) {
    std::string text = "expected " + std::to_string(fewest);
    if (most != fewest) {
        text += (most == fewest + 1 ? " or " : " to ") + std::to_string(most);
    }
    return text + (most == 1 && fewest == 1 ? " argument" : " arguments");
}

}  // namespace

CommandLine parseCommandLine(const CommandSyntax& syntax,
                             const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size() && !line.error; ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.helpWanted = true;
            return line;
        }
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            line.positional.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name =
            argument.substr(2, equals == std::string::npos ? equals : equals - 2);
        if (syntax.switches.count(name) != 0 && equals == std::string::npos) {
            line.switches.insert(name);
        } else if (syntax.valueOptions.count(name) == 0) {
            line.error = "unknown option --" + name;
        } else if (equals != std::string::npos) {
            line.values[name] = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            line.values[name] = arguments[++i];
        } else {
            line.error = "--" + name + " needs a value";
        }
    }
    const std::size_t most = syntax.positionalCount;
    const std::size_t fewest = syntax.fewestPositionals.value_or(most);
    if (!line.error && (line.positional.size() < fewest || line.positional.size() > most)) {
        line.error = expectedCount(fewest, most);
    }
    return line;
}

std::string systemReason() {
    return describeFileError(errno);
}

std::string usageLine(const CommandSyntax& syntax) {
    return "tambrell " + syntax.name + (syntax.usage.empty() ? "" : " " + syntax.usage);
}

int fail(const std::string& message) {
    std::cerr << "tambrell: " << message << '\n';
    return kFailure;
}

int usageError(const CommandSyntax& syntax, const std::string& problem) {
    std::cerr << "tambrell " << syntax.name << ": " << problem << '\n'
              << "usage: " << usageLine(syntax) << '\n';
    return kUsageError;
}

}  // namespace tambrell::tool
