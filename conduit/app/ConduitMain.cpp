#include <QApplication>
#include <string>
#include <vector>

#include "conduit/app/ConduitApp.h"
#include "conduit/ui/InterfaceTexts.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!tambrell::ConduitApp::checkArguments(arguments)) {
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(tambrell::kProgramTitle);
    return tambrell::ConduitApp().run(arguments);
}
