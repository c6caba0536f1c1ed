#pragma once

#include <string>
#include <vector>

#include "install/uninstall/UninstallReport.h"
#include "platform/Registry.h"

namespace tambrell {

// Takes the conduit off this computer: first its registration with HotSync and with the system,
// in one registry transaction, so that no host ever loads a conduit whose library is half gone;
// then the conduit library and the uninstaller in HotSync Manager's folder. HotSync Manager's own
// key is never touched. Whatever is already missing counts as removed, so it may run again.
class Uninstaller {
public:
    // With `removeSettings`, the conduit's settings and its language go too.
    explicit Uninstaller(bool removeSettings);

    [[nodiscard]] UninstallReport run() const;

private:
    struct OwnedKey {
        RegistryHive hive;
        std::string path;
    };

    [[nodiscard]] std::vector<OwnedKey> ownedKeys() const;
    // True when the registration is gone, so that the files may follow.
    bool removeKeys(UninstallReport& report) const;
    // Reports each key as there (to be removed by `changes`) or absent; false when one cannot
    // even be looked at.
    bool surveyKeys(UninstallReport& report, std::vector<RegistryChange>& changes) const;
    static void removeFiles(const std::string& folder, UninstallReport& report);
    [[nodiscard]] static UninstallItem removeInstalledFile(const std::string& path);

    bool removeSettings_;
};

}  // namespace tambrell
