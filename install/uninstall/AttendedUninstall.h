#pragma once

#include "install/uninstall/UninstallReport.h"

namespace tambrell {

// The uninstall with the user: a question first, in the language the conduit was installed in,
// and a message at the end that says what was done. Needs a running QApplication.
class AttendedUninstall {
public:
    enum class Result { Cancelled, Removed, Failed };

    explicit AttendedUninstall(bool removeSettings);

    Result run();

    // What the uninstall did; empty when the user cancelled.
    [[nodiscard]] const UninstallReport& report() const { return report_; }

private:
    bool removeSettings_;
    UninstallReport report_;
};

}  // namespace tambrell
