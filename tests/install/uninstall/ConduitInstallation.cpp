#include "install/uninstall/ConduitInstallation.h"

#include <sys/stat.h>

#include <stdexcept>

#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"

namespace tambrell::test {

namespace {

void writeString(HKEY hive, std::string_view path, std::string_view name, std::string_view text) {
    if (!RegistryKey::WriteString(hive, path, name, text)) {
        throw std::runtime_error("cannot write the registry: " + registryLastError());
    }
}

}  // namespace

ConduitInstallation::ConduitInstallation() = default;

void ConduitInstallation::writeHotSync() const {
    writeString(HKEY_CURRENT_USER, hotsync::kCoreKey, hotsync::kCorePathValue, folder());
    writeString(HKEY_CURRENT_USER, kOtherConduitKey, "Conduit", "OTHER.DLL");
    writeBytes(folder_.file(hotsync::kHotSyncProgramFile), "host");
}

void ConduitInstallation::writeRegistration() const {
    writeString(HKEY_CURRENT_USER, hotsync::kConduitKey, "Conduit", hotsync::kConduitLibraryFile);
    writeString(HKEY_CURRENT_USER, hotsync::kConduitKey, "Action", "Sync");
    writeString(HKEY_LOCAL_MACHINE, hotsync::kUninstallKey, "UninstallString", uninstaller());
}

void ConduitInstallation::writeSettings(std::string_view language) const {
    writeString(HKEY_LOCAL_MACHINE, hotsync::kLanguageKey, hotsync::kLanguageValue, language);
    writeString(HKEY_LOCAL_MACHINE, kSettingKey, "Import", folder());
}

void ConduitInstallation::writeFiles() const {
    writeBytes(library(), "library");
    writeBytes(uninstaller(), "uninstaller");
    // Carried by the installer but never installed, so not the uninstaller's to remove.
    writeBytes(folder_.file(hotsync::kConduitProgramFile), "program");
}

void ConduitInstallation::writeAll() const {
    writeHotSync();
    writeRegistration();
    writeSettings();
    writeFiles();
}

std::string ConduitInstallation::library() const {
    return folder_.file(hotsync::kConduitLibraryFile);
}

std::string ConduitInstallation::uninstaller() const {
    return folder_.file(hotsync::kUninstallerFile);
}

bool pathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace tambrell::test
