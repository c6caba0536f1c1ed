/*
 * Keeps one planted fault per file operation, which the file layer consumes through injectedFault.
 */
#include "platform/FileFaults.h"

#include <array>
#include <cerrno>
#include <string>

namespace tambrell {

namespace {

struct PlantedFault {
    int countdown = 0;  // 0: none planted
    std::string pathPart;
};

std::array<PlantedFault, 4> planted{};

PlantedFault& faultOf(FileOperation operation) {
    return planted[static_cast<std::size_t>(operation)];
}

}  // namespace

void failFileOperation(FileOperation operation, std::string_view pathPart, int nth) {
    faultOf(operation) = {nth, std::string(pathPart)};
}

void clearFileFaults() {
    planted.fill({});
}

bool injectedFault(FileOperation operation, std::string_view path) {
    PlantedFault& fault = faultOf(operation);
    // Only calls on a matching path count down: with nth 2, the first match takes the count to 1
    // and passes, and the second reaches 0, fails and leaves nothing planted.
    if (fault.countdown == 0 || path.find(fault.pathPart) == std::string_view::npos ||
        --fault.countdown != 0) {
        return false;
    }
    errno = EIO;
    return true;
}

}  // namespace tambrell
