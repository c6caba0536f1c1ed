#pragma once

#include <iosfwd>

#include "install/uninstall/UninstallReport.h"

namespace tambrell {

// Writes what an unattended uninstall did: one line per key and file on `out`, and on `err`
// what could not be removed, each naming the key or file and the reason.
void printUninstallReport(const UninstallReport& report, std::ostream& out, std::ostream& err);

}  // namespace tambrell
