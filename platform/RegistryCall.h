#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "platform/RegistryStore.h"

namespace tambrell {

// How every registry call ends: its status, and the reason of a failure kept for
// registryLastError on the calling thread.

RegistryStatus failRegistryCall(RegistryStatus status, std::string reason);
RegistryStatus failRegistryCall(RegistryStatus status, const char* reason) noexcept;
void clearRegistryError() noexcept;

RegistryStatus nullRegistryArgument();
RegistryStatus invalidKeyPath(std::string_view path);
RegistryStatus keyNotFound(const std::string& storePath, RegistryHive hive, std::string_view path);
// Windows keeps a REG_DWORD as its 4 little-endian bytes; another size is the caller's mistake.
[[nodiscard]] bool checkValueData(std::uint32_t type, std::string_view data);

// Runs one call on the store at its path of the moment. A store that cannot be used gives "not
// found" to a read and a store failure to a write; nothing is thrown to the caller.
template <typename Work>
RegistryStatus runRegistryCall(RegistryStore::Access access, Work work) noexcept {
    try {
        const RegistryStatus status = work(registryStorePath());
        if (status == kRegistrySuccess) {
            clearRegistryError();
        }
        return status;
    } catch (const std::exception& error) {
        return failRegistryCall(
            access == RegistryStore::Access::Read ? kRegistryNotFound : kRegistryStoreFailure,
            error.what());
    }
}

}  // namespace tambrell
