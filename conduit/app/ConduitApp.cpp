#include "conduit/app/ConduitApp.h"

#include <iostream>

#include "conduit/app/TestDialog.h"

namespace tambrell {

bool ConduitApp::checkArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1 && arguments.front() == "--test") {
        return true;
    }
    std::cerr << "usage: TMBRL_DC --test\n"
                 "Opens the conduit's test dialog. The export settings window, the program's\n"
                 "main window, is not part of this version yet.\n";
    return false;
}

int ConduitApp::run() {
    TestDialog dialog;
    dialog.becomeMainWindow();
    dialog.runModal();
    return 0;
}

}  // namespace tambrell
