#include "platform/RegistryCall.h"
#include "platform/RegistryKeyName.h"

#include "platform/RegistryPath.h"

namespace tambrell {

namespace {

thread_local std::string lastError;

}  // namespace

RegistryStatus failRegistryCall(RegistryStatus status, std::string reason) {
    lastError = std::move(reason);
    return status;
}

RegistryStatus failRegistryCall(RegistryStatus status, const char* reason) noexcept {
    try {
        lastError = reason;
    } catch (...) {
        lastError.clear();
    }
    return status;
}

void clearRegistryError() noexcept {
    lastError.clear();
}

std::string registryLastError() {
    return lastError;
}

RegistryStatus nullRegistryArgument() {
    return failRegistryCall(kRegistryInvalidArgument, "a null key handle or result pointer");
}

RegistryStatus invalidKeyPath(std::string_view path) {
    return failRegistryCall(kRegistryInvalidArgument,
                            "empty part in key path \"" + std::string(path) + "\"");
}

RegistryStatus keyNotFound(const std::string& storePath, RegistryHive hive, std::string_view path) {
    return failRegistryCall(kRegistryNotFound,
                            storePath + ": " + registryKeyName(hive, path) + " not found");
}

bool checkValueData(std::uint32_t type, std::string_view data) {
    if (type != REG_DWORD || data.size() == 4) {
        return true;
    }
    failRegistryCall(kRegistryInvalidArgument,
                     "REG_DWORD data of " + std::to_string(data.size()) + " bytes instead of 4");
    return false;
}

}  // namespace tambrell
