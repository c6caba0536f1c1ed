#include "install/InstallApp.h"

#include <iostream>

#include "install/SetupDlg.h"
#include "platform/DisplayCheck.h"

namespace tambrell::install {

// Without a display Qt would end the program with its own abort: the user is told about the
// unattended mode instead.
bool InstallApp::canShowWindows() {
    if (canOpenDisplay()) {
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
