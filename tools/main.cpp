#include <iostream>
#include <string>
#include <vector>

#include "tools/Commands.h"

namespace tambrell::tool {
namespace {

const Command kCommands[] = {
    {kDumpSyntax, runDump},
    {kScrambleSyntax, runScramble},
    {kModelSyntax, runModel},
    {kGenerateSyntax, runGenerate},
};

void printOverview(std::ostream& out) {
    out << "usage: tambrell COMMAND [ARGUMENTS]\n\n"
           "The command-line companion of the TAMBRELL conduit. Commands:\n";
    for (const Command& command : kCommands) {
        out << "  tambrell " << command.syntax.name << ' ' << command.syntax.usage << '\n';
    }
    out << "\n`tambrell COMMAND --help` describes a command and its options.\n"
           "Exit codes: 0 success, 1 failure (with a message naming the file), 2 usage error.\n";
}

int runTool(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        printOverview(std::cerr);
        return kUsageError;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        printOverview(std::cout);
        return kSuccess;
    }
    for (const Command& command : kCommands) {
        if (command.syntax.name != arguments[0]) {
            continue;
        }
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        const CommandLine line = parseCommandLine(command.syntax, rest);
        if (line.helpWanted) {
            std::cout << "usage: tambrell " << command.syntax.name << ' ' << command.syntax.usage
                      << "\n\n"
                      << command.syntax.help;
            return kSuccess;
        }
        if (line.error) {
            return usageError(command.syntax, *line.error);
        }
        return command.run(line);
    }
    std::cerr << "tambrell: unknown command '" << arguments[0] << "'\n";
    printOverview(std::cerr);
    return kUsageError;
}

}  // namespace
}  // namespace tambrell::tool

int main(int argc, char** argv) {
    return tambrell::tool::runTool(std::vector<std::string>(argv + 1, argv + argc));
}
