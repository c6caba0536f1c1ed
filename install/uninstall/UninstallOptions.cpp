/*
 * Turns the uninstaller's command-line arguments into options and gives its usage text; parsing
 * stops at the first argument it does not know.
 */
#include "install/uninstall/UninstallOptions.h"

namespace tambrell {

UninstallOptions UninstallOptions::fromArguments(const std::vector<std::string>& arguments) {
    UninstallOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "--all") {
            options.removeSettings = true;
        } else if (argument == "--unattended") {
            options.unattended = true;
        } else if (argument == "--help" || argument == "-h") {
            // Help does not end the loop, so an unknown argument after it still turns the result
            // into a usage error.
            options.parse = Parse::Help;
        } else {
            options.parse = Parse::UsageError;
            options.error = "unknown argument \"" + argument + "\"";
            // Returning here leaves the rest unread, so only the first unknown argument is named
            // in the error.
            return options;
        }
    }
    return options;
}

std::string UninstallOptions::usage() {
    return "usage: " + std::string(kUninstallProgramName) +
           " [--all] [--unattended]\n"
           "Removes the TAMBRELL conduit: its HotSync registration, its entry among the installed\n"
           "programs, and the conduit library and this uninstaller in HotSync Manager's folder.\n"
           "  --all         also remove the conduit's settings and its language\n"
           "  --unattended  ask nothing and show no dialog; report each step on the terminal\n"
           "Exit status: 0 done or cancelled, 1 something could not be removed, 2 usage error.\n";
}

}  // namespace tambrell
