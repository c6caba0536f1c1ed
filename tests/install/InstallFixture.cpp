/*
 * Sets up and inspects an InstallMachine. The constructor registers a fresh HotSync folder, and
 * the setters write or remove HotSync Manager's path and the stored language. The static readers
 * search the registry store through RegListTree and match key and value names without regard to
 * case.
 */
#include "install/InstallFixture.h"

#include <strings.h>
#include <algorithm>
#include <filesystem>

#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"

namespace tambrell::test {

// Members are built in declaration order, so runtime_ exists before runtimeVariable_ reads its
// path, and the store in registry_ exists before the path is written.
InstallMachine::InstallMachine() : runtimeVariable_("XDG_RUNTIME_DIR", runtime_.path()) {
    setHotSyncPath(hotSync_.path());
}

void InstallMachine::setHotSyncPath(const std::optional<std::string>& path) {
    if (path) {
        RegistryKey::WriteString(HKEY_CURRENT_USER, hotsync::kCoreKey, hotsync::kCorePathValue,
                                 *path);
        return;
    }
    // Removing the value needs the key open; when the key itself is missing, there is nothing to
    // remove.
    RegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, hotsync::kCoreKey)) {
        key.DeleteValue(hotsync::kCorePathValue);
    }
}

void InstallMachine::storeLanguage(std::string_view text) {
    RegistryKey::WriteString(HKEY_LOCAL_MACHINE, hotsync::kLanguageKey, hotsync::kLanguageValue,
                             text);
}

std::string InstallMachine::inHotSyncFolder(std::string_view name) const {
    return hotSync_.file(name);
}

std::vector<std::string> InstallMachine::folderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(hotSync_.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::vector<RegistryValue>> InstallMachine::values(RegistryHive hive,
                                                                 std::string_view key) {
    std::vector<RegistryKeyContents> keys;
    // RegListTree returns the key together with every key below it, so only the entry whose path
    // equals key is taken.
    RegListTree(hive, key, keys);
    for (RegistryKeyContents& contents : keys) {
        // Comparing sizes first keeps a deeper key from matching: with key "A\B", the entry
        // "A\B\C" differs in size and is skipped, and strncasecmp then compares only that many
        // characters.
        if (contents.path.size() == key.size() &&
            strncasecmp(contents.path.c_str(), key.data(), key.size()) == 0) {
            return std::move(contents.values);
        }
    }
    return std::nullopt;
}

std::optional<std::string> InstallMachine::text(RegistryHive hive, std::string_view key,
                                                std::string_view name) {
    // A missing key counts as a key with no values, so the result is none, as for a missing value.
    for (const RegistryValue& value : values(hive, key).value_or(std::vector<RegistryValue>{})) {
        if (value.name.size() == name.size() &&
            strncasecmp(value.name.c_str(), name.data(), name.size()) == 0) {
            return value.data;
        }
    }
    return std::nullopt;
}

std::vector<std::string> InstallMachine::allKeys() {
    std::vector<RegistryKeyContents> keys;
    // No hive and an empty path list the whole store.
    RegListTree(std::nullopt, "", keys);
    std::vector<std::string> paths;
    for (const RegistryKeyContents& contents : keys) {
        paths.push_back(contents.path);
    }
    return paths;
}

std::string builtFile(const char* path) {
    return readBytes(path);
}

}  // namespace tambrell::test
