/*
 * Chooses how the installer runs from its command line. A usage error ends with code 2, and help
 * prints the usage. Unattended mode installs without ever building a QApplication. Only the dialog
 * mode checks for a display and builds a QApplication before it runs the setup window.
 */
#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "install/InstallApp.h"
#include "install/InstallArguments.h"
#include "install/UnattendedInstall.h"

using tambrell::install::InstallArguments;

int main(int argc, char** argv) {
    // argv[0], the program's own name, is left out, so parse sees only the user's words.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<InstallArguments> parsed = InstallArguments::parse(arguments, error);
    if (!parsed) {
        std::cerr << "install: " << error << "\n" << tambrell::install::installUsage();
        return 2;
    }
    switch (parsed->mode) {
        case InstallArguments::Mode::Help:
            std::cout << tambrell::install::installUsage();
            return 0;
        case InstallArguments::Mode::Unattended:
            // No QApplication: this mode must run where there is no display.
            return tambrell::install::runUnattendedInstall(parsed->language, std::cout, std::cerr);
        case InstallArguments::Mode::Dialog:
            break;
    }
    // This comes before the QApplication is built, because Qt without a display would abort the
    // program itself; here it ends with code 1 and a hint instead.
    if (!tambrell::install::InstallApp::canShowWindows()) {
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("install");
    return tambrell::install::InstallApp().run();
}
