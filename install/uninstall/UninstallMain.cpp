/*
 * Entry point of the uninstaller. It parses the options and prints the usage for help (exit 0) or
 * for an error (exit 2). It then either uninstalls without asking and prints the report, or checks
 * for a display and asks through AttendedUninstall. Exit 0 means removed or cancelled; 1 means a
 * failure or no display.
 */
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "install/uninstall/AttendedUninstall.h"
#include "platform/DisplayCheck.h"
#include "install/uninstall/ReportPrinter.h"
#include "install/uninstall/UninstallOptions.h"
#include "install/uninstall/UninstallTexts.h"
#include "install/uninstall/Uninstaller.h"

namespace {

using tambrell::kUninstallProgramName;

int runUnattended(bool removeSettings) {
    const tambrell::UninstallReport report = tambrell::Uninstaller(removeSettings).run();
    tambrell::printUninstallReport(report, std::cout, std::cerr);
    // Exit code 1 follows the same succeeded() that the report's failures decide.
    return report.succeeded() ? 0 : 1;
}

int runAttended(int argc, char** argv, bool removeSettings) {
    // This check precedes the QApplication, so without a display the program ends with a message
    // and removes nothing.
    if (!tambrell::canOpenDisplay()) {
        std::cerr << kUninstallProgramName
                  << ": no display to ask on (neither DISPLAY nor WAYLAND_DISPLAY nor "
                     "QT_QPA_PLATFORM is set); nothing was removed. Give --unattended to "
                     "uninstall without asking.\n";
        return 1;
    }
    QApplication application(argc, argv);
    // The caption is UTF-8 text, converted so Qt shows the same name as the message boxes.
    QApplication::setApplicationName(QString::fromUtf8(tambrell::UninstallTexts::caption()));
    switch (tambrell::AttendedUninstall(removeSettings).run()) {
        case tambrell::AttendedUninstall::Result::Cancelled:
            std::cout << kUninstallProgramName << ": cancelled, nothing was removed\n";
            // Cancelling is the user's choice, not a failure, so it exits with 0 after saying that
            // nothing was removed.
            return 0;
        case tambrell::AttendedUninstall::Result::Removed:
            return 0;
        case tambrell::AttendedUninstall::Result::Failed:
            break;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const tambrell::UninstallOptions options =
        tambrell::UninstallOptions::fromArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.parse) {
        case tambrell::UninstallOptions::Parse::Help:
            std::cout << tambrell::UninstallOptions::usage();
            return 0;
        case tambrell::UninstallOptions::Parse::UsageError:
            std::cerr << kUninstallProgramName << ": " << options.error << '\n'
                      << tambrell::UninstallOptions::usage();
            return 2;
        case tambrell::UninstallOptions::Parse::Run:
            break;
    }
    return options.unattended ? runUnattended(options.removeSettings)
                              : runAttended(argc, argv, options.removeSettings);
}
