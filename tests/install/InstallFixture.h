#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TestFiles.h"
#include "platform/Registry.h"
#include "platform/RegistryFixture.h"

namespace tambrell::test {

// A desktop to install on: a registry store of its own with HotSync Manager installed in a
// fresh folder, and a runtime folder of its own where no HotSync Manager answers unless a test
// starts one.
class InstallMachine {
public:
    InstallMachine();

    // HotSync Manager's "Path"; none removes the value, as where HotSync Manager is missing.
    void setHotSyncPath(const std::optional<std::string>& path);
    void storeLanguage(std::string_view text);

    [[nodiscard]] const std::string& hotSyncFolder() const { return hotSync_.path(); }
    [[nodiscard]] std::string inHotSyncFolder(std::string_view name) const;
    // The names in HotSync Manager's folder, sorted.
    [[nodiscard]] std::vector<std::string> folderNames() const;
    // The values of exactly that key, sorted by name; none for a missing key.
    [[nodiscard]] static std::optional<std::vector<RegistryValue>> values(RegistryHive hive,
                                                                          std::string_view key);
    // The text of a value; none when it is missing.
    [[nodiscard]] static std::optional<std::string> text(RegistryHive hive, std::string_view key,
                                                         std::string_view name);
    // Every key of the store, for tests that expect nothing written.
    [[nodiscard]] static std::vector<std::string> allKeys();

private:
    ScopedRegistry registry_;
    TempDir hotSync_;
    TempDir runtime_;
    ScopedEnvironment runtimeVariable_;
};

[[nodiscard]] std::string builtFile(const char* path);

}  // namespace tambrell::test
