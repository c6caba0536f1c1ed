#include "conduit/library/HostLogDialogs.h"

#include <cerrno>
#include <string>

#include "conduit/app/HeldFileWait.h"
#include "conduit/data/ExportFile.h"
#include "platform/Windows1252.h"

namespace tambrell {

bool HostLogDialogs::waitForDataFile(ExportFile& file) {
    const std::string& name = file.dataPath();
    if (file.openError() == EBUSY) {
        log_.write(name + " is in use, waiting up to " + std::to_string(kHeldFileWaitSeconds) +
                   " s");
    }
    if (waitForHeldFile(file, kHeldFileWaitSeconds, [](int) {})) {
        return true;
    }
    log_.write(name + heldFileReason(file) + "; nothing was written");
    return false;
}

void HostLogDialogs::reportDataFileUnreadable(const std::string& path) {
    log_.write("Can't open DATAFILE: " + path);
}

void HostLogDialogs::showMessage(std::string_view text) {
    log_.write(windows1252ToUtf8(text));
}

void HostLogDialogs::showNotice(std::string_view text) {
    log_.write(text);
}

}  // namespace tambrell
