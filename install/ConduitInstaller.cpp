#include "install/ConduitInstaller.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "conduit/data/DecimalText.h"
#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"
#include "install/InstallerTexts.h"
#include "install/Payload.h"
#include "platform/File.h"
#include "platform/PdbFile.h"
#include "platform/ProgramStart.h"
#include "platform/Registry.h"
#include "platform/RegistryKeyName.h"
#include "platform/TemporaryFile.h"

namespace tambrell::install {

namespace {

// The language is read under the spelling the conduit's first versions used; names in the
// registry do not depend on case, so it is the value that Install writes.
constexpr std::string_view kStoredLanguageKey = "SOFTWARE\\KESTRANE\\Tambrell\\Sprache";
constexpr std::string_view kStoredLanguageValue = "Gewaehlte_sprache";

constexpr std::uint16_t kOffsetPerLanguage = 1000;
constexpr mode_t kInstalledFileMode = 0755;

constexpr std::uint32_t kConduitPriority = 3;
// The handheld databases' creator code, read as a big-endian number.
constexpr std::uint32_t kConduitCreator = pdbCode("cTM1");

constexpr RegistryHive kCurrentUser = RegistryHive::CurrentUser;
constexpr RegistryHive kLocalMachine = RegistryHive::LocalMachine;

// One registry value that the installation writes: a text, or a 4-byte number.
struct InstalledValue {
    RegistryHive hive;
    std::string_view key;
    std::string_view name;
    std::string text;
    std::optional<std::uint32_t> number;
};

void writeValue(const InstalledValue& value, InstallOutcome& outcome) {
    const bool written =
        value.number.has_value()
            ? RegistryKey::WriteDword(RegHiveKey(value.hive), value.key, value.name, &*value.number,
                                      sizeof *value.number)
            : RegistryKey::WriteString(RegHiveKey(value.hive), value.key, value.name, value.text);
    std::string place = registryKeyName(value.hive, value.key) + "\\" + std::string(value.name);
    if (written) {
        outcome.valuesWritten.push_back(std::move(place));
        return;
    }
    const std::string reason = registryLastError();
    outcome.failures.push_back({InstallFailure::Kind::Value, std::move(place),
                                reason.empty() ? "the registry refused the value" : reason});
}

std::vector<InstalledValue> conduitRegistration() {
    using namespace hotsync;
    return {
        {kCurrentUser, kConduitKey, "Conduit", std::string(kConduitLibraryFile), {}},
        {kCurrentUser, kConduitKey, "Name", "TAMBRELL", {}},
        {kCurrentUser, kConduitKey, "Information", "KESTRANE GmbH", {}},
        {kCurrentUser, kConduitKey, "Priority", {}, kConduitPriority},
        {kCurrentUser, kConduitKey, "Creator", {}, kConduitCreator},
        {kCurrentUser, kConduitKey, "Action", "Sync", {}},
        {kCurrentUser, kConduitKey, "Default", "Sync", {}},
    };
}

std::vector<InstalledValue> uninstallRegistration(const std::string& folder) {
    using namespace hotsync;
    return {
        {kLocalMachine, kUninstallKey, "DisplayName", std::string(kVersionLabel) + " Conduit", {}},
        {kLocalMachine,
         kUninstallKey,
         "UninstallString",
         InHotSyncFolder(folder, kUninstallerFile),
         {}},
    };
}

// The temporary file is ours and new; the mode is set without following a link that another
// user may have put in its place.
bool makeExecutable(const std::string& path) {
    return fchmodat(AT_FDCWD, path.c_str(), kInstalledFileMode, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string writeInPlace(const std::string& path, std::string_view bytes) {
    const std::unique_ptr<TemporaryFile> temporary = TemporaryFile::create(path, path + ".tmp");
    if (temporary == nullptr) {
        return "cannot create a file in its folder: " + describeFileError(errno);
    }
    if (!makeExecutable(temporary->path())) {
        return "cannot make it executable: " + describeFileError(errno);
    }
    if (!temporary->write(bytes) || !temporary->finish()) {
        return "cannot write it: " + describeFileError(errno);
    }
    if (!temporary->moveTo(path)) {
        return "cannot put it in place: " + describeFileError(errno);
    }
    return {};
}

}  // namespace

void ConduitInstaller::LoadLanguage() {
    languageText_.clear();
    RegistryKey key;
    key.ReadString(HKEY_LOCAL_MACHINE, kStoredLanguageKey, kStoredLanguageValue, languageText_);
    if (languageText_.empty()) {
        languageText_ = "0";
    }
    auto index = static_cast<std::uint16_t>(parseDecimal(languageText_));
    if (index >= kLanguages) {
        index = 0;
    }
    languageOffset_ = static_cast<std::uint16_t>(index * kOffsetPerLanguage);
}

void ConduitInstaller::ChangeLanguage(std::uint16_t index) {
    if (index >= kLanguages) {
        return;
    }
    languageText_ = std::to_string(index);
    languageOffset_ = static_cast<std::uint16_t>(index * kOffsetPerLanguage);
}

InstallOutcome ConduitInstaller::Install() const {
    InstallOutcome outcome;
    outcome.hotSyncFolder = hotsync::HotSyncFolder();
    if (!outcome.hotSyncFolder) {
        return outcome;
    }
    const std::string& folder = *outcome.hotSyncFolder;
    const bool libraryInPlace = ExtractFile(kConduitLibraryResource, folder, outcome);
    const bool uninstallerInPlace = ExtractFile(kUninstallerResource, folder, outcome);
    if (libraryInPlace) {
        for (const InstalledValue& value : conduitRegistration()) {
            writeValue(value, outcome);
        }
        writeValue(
            {kLocalMachine, hotsync::kLanguageKey, hotsync::kLanguageValue, languageText_, {}},
            outcome);
    }
    if (uninstallerInPlace) {
        for (const InstalledValue& value : uninstallRegistration(folder)) {
            writeValue(value, outcome);
        }
    }
    return outcome;
}

bool ConduitInstaller::ExtractFile(int resource, const std::string& folder,
                                   InstallOutcome& outcome) {
    const std::string path = hotsync::InHotSyncFolder(folder, installerText(resource));
    const std::optional<std::string_view> bytes = payloadFile(resource);
    std::string problem = bytes ? writeInPlace(path, *bytes) : "the installer does not carry it";
    if (!problem.empty()) {
        outcome.failures.push_back({InstallFailure::Kind::File, path, std::move(problem)});
        return false;
    }
    outcome.filesWritten.push_back(path);
    return true;
}

HotSyncRestart ConduitInstaller::RestartHotSync(const std::string& folder) {
    HotSyncRestart restart;
    std::int32_t answer = 0;
    restart.manager = SendToHotSyncManager(kHotSyncRestartMessage, answer, restart.managerError);
    restart.programPath = hotsync::InHotSyncFolder(folder, hotsync::kHotSyncProgramFile);
    if (!IsExecutableFile(restart.programPath)) {
        restart.program = HotSyncRestart::Program::Absent;
    } else if (StartDetachedProgram(restart.programPath, {}, restart.programError)) {
        restart.program = HotSyncRestart::Program::Started;
    } else {
        restart.program = HotSyncRestart::Program::NotStarted;
    }
    return restart;
}

}  // namespace tambrell::install
