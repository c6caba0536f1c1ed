#include "conduit/app/ConduitApp.h"

#include <iostream>

#include "conduit/app/TestDialog.h"
#include "conduit/data/Settings.h"
#include "conduit/ui/ExportDlg.h"

namespace tambrell {

namespace {

bool wantsTestDialog(const std::vector<std::string>& arguments) {
    return arguments.size() == 1 && arguments.front() == "--test";
}

}  // namespace

bool ConduitApp::checkArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty() || wantsTestDialog(arguments)) {
        return true;
    }
    std::cerr << "usage: TMBRL_DC [--test]\n"
                 "Without an argument the export settings window opens; with --test the\n"
                 "conduit's test dialog.\n";
    return false;
}

int ConduitApp::run(const std::vector<std::string>& arguments) {
    if (wantsTestDialog(arguments)) {
        TestDialog dialog;
        dialog.becomeMainWindow();
        dialog.runModal();
        return 0;
    }
    Settings settings;
    ExportDlg dialog(settings.LanguageOffset());
    dialog.becomeMainWindow();
    dialog.runModal();
    return 0;
}

}  // namespace tambrell
