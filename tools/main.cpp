#include <cstdlib>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "conduit/data/AppointmentBudget.h"
#include "tools/Commands.h"

namespace tambrell::tool {
namespace {

const SubCommand kRegCommands[] = {
    {kRegImportSyntax, runRegImport}, {kRegExportSyntax, runRegExport}, {kRegGetSyntax, runRegGet},
    {kRegSetSyntax, runRegSet},       {kRegDeleteSyntax, runRegDelete},
};

const SubCommand kGroupsCommands[] = {
    {kGroupsCreateSyntax, runGroupsCreate},
    {kGroupsDeleteSyntax, runGroupsDelete},
    {kGroupsMergeSyntax, runGroupsMerge},
    {kGroupsRemoveEmployeeSyntax, runGroupsRemoveEmployee},
};

const Command kCommands[] = {
    {kDumpSyntax, runDump, {}},       {kScrambleSyntax, runScramble, {}},
    {kModelSyntax, runModel, {}},     {kGenerateSyntax, runGenerate, {}},
    {kPassSyntax, runPass, {}},       {kSyncSyntax, runSync, {}},
    {kHotSyncSyntax, runHotSync, {}}, {kShowSyntax, runShow, {}},
    {kLockSyntax, runLock, {}},       {kSettingsSyntax, runSettings, {}},
    {kActionSyntax, runAction, {}},   {kGroupsSyntax, runGroups, kGroupsCommands},
    {kSelectSyntax, runSelect, {}},   {kRegSyntax, nullptr, kRegCommands},
};

bool asksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "help";
}

// A command with sub-commands shows each of its forms.
void printUsageLines(std::ostream& out, const Command& command) {
    if (command.run != nullptr) {
        out << "  " << usageLine(command.syntax) << '\n';
    }
    for (const SubCommand& form : command.subCommands) {
        out << "  " << usageLine(form.syntax) << '\n';
    }
}

void printOverview(std::ostream& out) {
    out << "usage: tambrell COMMAND [ARGUMENTS]\n\n"
           "The command-line companion of the TAMBRELL conduit. Commands:\n";
    for (const Command& command : kCommands) {
        printUsageLines(out, command);
    }
    out << "\n`tambrell COMMAND --help` describes a command and its options.\n"
           "`tambrell --version` prints the version. Texts are read and written as UTF-8.\n"
           "Exit codes: 0 success, 1 failure (with a message naming the file), 2 usage error.\n";
}

void printForms(std::ostream& out, const Command& command) {
    out << "usage: " << usageLine(command.syntax) << "\n\n";
    printUsageLines(out, command);
}

int runForm(const CommandSyntax& syntax, int (*run)(const CommandLine&),
            const std::vector<std::string>& arguments) {
    const CommandLine line = parseCommandLine(syntax, arguments);
    if (line.helpWanted) {
        std::cout << "usage: " << usageLine(syntax) << "\n\n" << syntax.help;
        return kSuccess;
    }
    if (line.error) {
        return usageError(syntax, *line.error);
    }
    return run(line);
}

int runSubCommand(const Command& command, const std::vector<std::string>& arguments) {
    if (!arguments.empty() && asksForHelp(arguments[0])) {
        printForms(std::cout, command);
        std::cout << '\n' << command.syntax.help;
        return kSuccess;
    }
    const std::string& name = command.syntax.name;
    if (arguments.empty()) {
        std::cerr << "tambrell " << name << ": expected a command\n";
    } else {
        const std::string formName = name + ' ' + arguments[0];
        for (const SubCommand& form : command.subCommands) {
            if (form.syntax.name == formName) {
                const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
                return runForm(form.syntax, form.run, rest);
            }
        }
        std::cerr << "tambrell " << name << ": unknown command '" << arguments[0] << "'\n";
    }
    printForms(std::cerr, command);
    return kUsageError;
}

int runTool(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        printOverview(std::cerr);
        return kUsageError;
    }
    if (asksForHelp(arguments[0])) {
        printOverview(std::cout);
        return kSuccess;
    }
    if (arguments[0] == "--version") {
        std::cout << "tambrell " << TAMBRELL_VERSION << '\n';
        return kSuccess;
    }
    for (const Command& command : kCommands) {
        if (command.syntax.name != arguments[0]) {
            continue;
        }
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        if (!command.subCommands.empty() && !(rest.empty() && command.run != nullptr)) {
            return runSubCommand(command, rest);
        }
        return runForm(command.syntax, command.run, rest);
    }
    std::cerr << "tambrell: unknown command '" << arguments[0] << "'\n";
    printOverview(std::cerr);
    return kUsageError;
}

// A limit that cannot be read leaves the default in force; saying so keeps a typing mistake from
// looking like a limit that was set.
void warnAboutUnreadableBudget() {
    const char* text = std::getenv(AppointmentBudget::kVariable);
    if (text != nullptr && !AppointmentBudget::parseLimit(text)) {
        std::cerr << "tambrell: " << AppointmentBudget::kVariable << " \"" << text
                  << "\" is not a whole number from 1 on; the default of "
                  << AppointmentBudget::kDefaultLimit << " day appointments applies\n";
    }
}

}  // namespace
}  // namespace tambrell::tool

// Memory can run out anywhere. A file being rewritten is only put in place once it is complete,
// so ending with a message here loses nothing, where an abort would leave a core and no reason.
int main(int argc, char** argv) {
    using tambrell::tool::fail;
    const std::string outOfMemory = "out of memory; the command was stopped";
    try {
        tambrell::tool::warnAboutUnreadableBudget();
        return tambrell::tool::runTool(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        return fail(outOfMemory);
    } catch (const std::length_error&) {
        return fail(outOfMemory);
    }
}
