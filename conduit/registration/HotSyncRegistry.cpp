#include "conduit/registration/HotSyncRegistry.h"

#include "conduit/data/RegistryKey.h"

namespace tambrell::hotsync {

std::optional<std::string> HotSyncFolder() {
    std::string folder;
    RegistryKey key;
    if (!key.ReadString(HKEY_CURRENT_USER, kCoreKey, kCorePathValue, folder) || folder.empty()) {
        return std::nullopt;
    }
    return folder;
}

std::string InHotSyncFolder(const std::string& folder, std::string_view file) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += file;
    return path;
}

}  // namespace tambrell::hotsync
