#include "conduit/library/QtSession.h"

#include <QApplication>
#include <cstdlib>

#include "conduit/ui/InterfaceTexts.h"

namespace tambrell {

namespace {

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// QApplication keeps a reference to its argument count and vector for its whole life.
int applicationArgumentCount = 1;
char applicationName[] = "TMBRL_DC";
char* applicationArguments[] = {applicationName, nullptr};

}  // namespace

bool QtSession::displayAvailable() {
    return QApplication::instance() != nullptr || environmentSet("QT_QPA_PLATFORM") ||
           environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY");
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
