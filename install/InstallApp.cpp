#include "install/InstallApp.h"

#include <cstdlib>
#include <iostream>

#include "install/SetupDlg.h"

namespace tambrell::install {

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

// Without any of these Qt would end the program with its own abort: the user is told about the
// unattended mode instead.
bool InstallApp::canShowWindows() {
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        return true;
    }
    std::cerr << "install: no display to show the setup window on; "
                 "run \"install --unattended\" to install without one\n";
    return false;
}

int InstallApp::run() {
    SetupDlg dialog;
    dialog.becomeMainWindow();
    dialog.runModal();
    return 0;
}

}  // namespace tambrell::install
