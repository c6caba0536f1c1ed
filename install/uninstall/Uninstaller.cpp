/*
 * Removes the conduit's registry keys in one transaction and then its two files from HotSync
 * Manager's folder, recording every step in an UninstallReport. Run asks for the folder, then
 * removeKeys surveys each owned key through surveyKeys and applies all deletions together. Only if
 * that succeeds and the folder is known does removeFiles unlink each file. Keys and files found
 * missing are recorded as absent rather than failed.
 */
#include "install/uninstall/Uninstaller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "conduit/registration/HotSyncRegistry.h"
#include "platform/File.h"
#include "platform/RegistryKeyName.h"

namespace tambrell {

namespace {

using Outcome = UninstallItem::Outcome;

// Looks without creating anything: a store that does not exist yet stays so.
RegistryStatus keyPresence(RegistryHive hive, const std::string& path) {
    HKEY key = nullptr;
    const RegistryStatus status = RegOpenKey(RegHiveKey(hive), path, &key);
    if (status == kRegistrySuccess) {
        RegCloseKey(key);
    }
    return status;
}

UninstallItem itemFor(UninstallItem::Kind kind, std::string name) {
    UninstallItem item;
    item.kind = kind;
    item.name = std::move(name);
    return item;
}

RegistryChange deleteTree(RegistryHive hive, const std::string& path) {
    RegistryChange change;
    change.kind = RegistryChange::Kind::DeleteTree;
    change.hive = hive;
    change.keyPath = path;
    return change;
}

}  // namespace

Uninstaller::Uninstaller(bool removeSettings) : removeSettings_(removeSettings) {}

UninstallReport Uninstaller::run() const {
    UninstallReport report;
    const std::optional<std::string> folder = hotsync::HotSyncFolder();
    // Files are only removed after the registration is gone; when the key step fails, neither the
    // folder check nor the files are reached.
    if (!removeKeys(report)) {
        report.files = UninstallReport::Files::KeptWithRegistry;
        return report;
    }
    // Reached only after the keys are removed, so a missing folder leaves the registry cleared but
    // the two files where they were, never looked for.
    if (!folder) {
        report.files = UninstallReport::Files::NoFolder;
        return report;
    }
    removeFiles(*folder, report);
    return report;
}

std::vector<Uninstaller::OwnedKey> Uninstaller::ownedKeys() const {
    std::vector<OwnedKey> keys{
        {RegistryHive::CurrentUser, std::string(hotsync::kConduitKey)},
        {RegistryHive::LocalMachine, std::string(hotsync::kUninstallKey)},
    };
    if (removeSettings_) {
        keys.push_back({RegistryHive::LocalMachine, std::string(hotsync::kSettingsKey)});
    }
    return keys;
}

bool Uninstaller::removeKeys(UninstallReport& report) const {
    std::vector<RegistryChange> changes;
    if (!surveyKeys(report, changes)) {
        return false;
    }
    // With no key present there is nothing to apply, and the registration counts as gone.
    if (changes.empty() || RegApplyChanges(changes) == kRegistrySuccess) {
        return true;
    }
    // The transaction left every key as it was.
    const std::string reason = registryLastError();
    // Only items planned for deletion are marked failed; keys that were already absent keep their
    // outcome.
    for (UninstallItem& item : report.items) {
        if (item.outcome == Outcome::Removed) {
            item.outcome = Outcome::Failed;
            item.reason = reason;
        }
    }
    return false;
}

bool Uninstaller::surveyKeys(UninstallReport& report, std::vector<RegistryChange>& changes) const {
    // An unusable store reads as empty; without this every key would pass for already removed.
    std::string storeProblem;
    // When the store check fails, every owned key is marked failed with this same reason and none
    // is queued for deletion.
    if (RegCheckStore() != kRegistrySuccess) {
        storeProblem =
            "the registry store " + registryStorePath() + " cannot be used: " + registryLastError();
    }
    for (const OwnedKey& key : ownedKeys()) {
        UninstallItem item = itemFor(UninstallItem::Kind::Key, registryKeyName(key.hive, key.path));
        const RegistryStatus presence =
            storeProblem.empty() ? keyPresence(key.hive, key.path) : kRegistryStoreFailure;
        if (presence == kRegistrySuccess) {
            item.outcome = Outcome::Removed;
            changes.push_back(deleteTree(key.hive, key.path));
        } else if (presence != kRegistryNotFound) {
            item.outcome = Outcome::Failed;
            item.reason = storeProblem.empty() ? registryLastError() : storeProblem;
        }
        report.items.push_back(std::move(item));
    }
    // Run passes a fresh report, so this reflects only the keys just surveyed.
    return report.succeeded();
}

void Uninstaller::removeFiles(const std::string& folder, UninstallReport& report) {
    // The library comes before the uninstaller, and a failure on one does not stop the other.
    for (const std::string_view file : {hotsync::kConduitLibraryFile, hotsync::kUninstallerFile}) {
        report.items.push_back(removeInstalledFile(hotsync::InHotSyncFolder(folder, file)));
    }
}

UninstallItem Uninstaller::removeInstalledFile(const std::string& path) {
    UninstallItem item = itemFor(UninstallItem::Kind::File, path);
    struct stat status {};
    // lstat looks at a link itself, so even a link to a folder counts as a link and is unlinked.
    if (lstat(path.c_str(), &status) != 0) {
        const int error = errno;
        // A missing file, or a path component that is not a folder, counts as absent, so a
        // repeated run shows no failure.
        if (error == ENOENT || error == ENOTDIR) {
            return item;
        }
        item.outcome = Outcome::Failed;
        item.reason = describeFileError(error);
        return item;
    }
    // A link is removed itself, never what it points to.
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        item.outcome = Outcome::NotAFile;
        item.reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a file";
        return item;
    }
    // A file that vanished between lstat and unlink is still reported as removed.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        const int error = errno;
        item.outcome = Outcome::Failed;
        item.reason = describeFileError(error);
        return item;
    }
    item.outcome = Outcome::Removed;
    return item;
}

}  // namespace tambrell
