#include "conduit/app/HeldFileWait.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "conduit/data/ExportFile.h"
#include "platform/File.h"

namespace tambrell {

bool waitForHeldFile(ExportFile& file, int seconds, const std::function<void(int)>& onWait) {
    for (int left = seconds; left > 0 && file.openError() == EBUSY; --left) {
        onWait(left);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (file.Reopen()) {
            return true;
        }
    }
    return false;
}

std::string heldFileReason(const ExportFile& file) {
    return file.openError() == EBUSY ? " is still in use"
                                     : ": " + describeFileError(file.openError());
}

}  // namespace tambrell
