/*
 * Reports whether a dialog can be shown by checking three environment variables; any one of them
 * set and non-empty is enough.
 */
#include "platform/DisplayCheck.h"

#include <cstdlib>

namespace tambrell {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool canOpenDisplay() {
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace tambrell
