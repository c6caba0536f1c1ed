#include "conduit/library/QtSession.h"

#include <QApplication>

#include "conduit/ui/InterfaceTexts.h"
#include "platform/DisplayCheck.h"

namespace tambrell {

namespace {

// QApplication keeps a reference to its argument count and vector for its whole life.
int applicationArgumentCount = 1;
char applicationName[] = "TMBRL_DC";
char* applicationArguments[] = {applicationName, nullptr};

}  // namespace

bool QtSession::displayAvailable() {
    return QApplication::instance() != nullptr || canOpenDisplay();
}

QtSession::QtSession() {
    if (QApplication::instance() == nullptr) {
        application_ =
            std::make_unique<QApplication>(applicationArgumentCount, applicationArguments);
        QApplication::setApplicationName(kProgramTitle);
    }
}

QtSession::~QtSession() = default;

}  // namespace tambrell
