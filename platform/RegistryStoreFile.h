#pragma once

#include <string>

namespace tambrell {

// Whether the registry's store file is there; throws RegistryStoreError when something that
// cannot be the store is in its place.
[[nodiscard]] bool registryStoreFileExists(const std::string& path);

// Makes the empty store file, mode 0600, with its missing folders, mode 0700. A file that another
// process made meanwhile is left as it is.
void createRegistryStoreFile(const std::string& path);

}  // namespace tambrell
