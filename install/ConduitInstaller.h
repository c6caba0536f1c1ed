#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/HotSyncManagerLink.h"

namespace tambrell::install {

// Something the installation could not write, named by its path or by its registry place.
struct InstallFailure {
    enum class Kind { File, Value };
    Kind kind = Kind::File;
    std::string what;  // a file's path, or "HKEY_...\key\value"
    std::string reason;
};

// What an installation did, for the dialog's texts and the unattended report.
struct InstallOutcome {
    // HotSync Manager's folder; none when HotSync Manager is not installed, and then nothing
    // was written.
    std::optional<std::string> hotSyncFolder;
    std::vector<std::string> filesWritten;   // paths
    std::vector<std::string> valuesWritten;  // "HKEY_...\key\value"
    std::vector<InstallFailure> failures;

    [[nodiscard]] bool succeeded() const { return hotSyncFolder.has_value() && failures.empty(); }
};

// What restarting HotSync Manager did.
struct HotSyncRestart {
    enum class Program { Started, Absent, NotStarted };
    ManagerCall manager = ManagerCall::NotRunning;
    std::string managerError;
    Program program = Program::Absent;
    std::string programPath;
    std::string programError;
};

// The installation itself, without a window: the chosen language, copying the carried files
// into HotSync Manager's folder, the registration and the restart of HotSync Manager. The
// dialog and the unattended mode both run it.
class ConduitInstaller {
public:
    static constexpr std::uint16_t kLanguages = 3;

    // Takes the language the conduit was last installed or set up with; "0" (German) when none
    // is stored. A number beyond the three languages shows German but keeps its text, so that it
    // is written back as it was.
    void LoadLanguage();
    // Chooses language `index` (0 German, 1 English, 2 Dutch); nothing is stored until Install.
    void ChangeLanguage(std::uint16_t index);

    [[nodiscard]] const std::string& languageText() const { return languageText_; }
    [[nodiscard]] std::uint16_t languageOffset() const { return languageOffset_; }
    [[nodiscard]] int languageIndex() const { return languageOffset_ / 1000; }

    // Copies the conduit library and the uninstaller into HotSync Manager's folder and registers
    // them. The conduit and its language are registered only when its library is in place, the
    // uninstaller only when it is in place; every failure is in the outcome.
    [[nodiscard]] InstallOutcome Install() const;

    // Writes the carried file `resource` into `folder` under its name, by a temporary file that
    // is renamed into place, executable; the result goes into `outcome`. False when it failed.
    static bool ExtractFile(int resource, const std::string& folder, InstallOutcome& outcome);

    // Asks the running HotSync Manager to end (waiting for its answer) and starts "Hotsync.exe"
    // from `folder` anew when it is there and executable.
    [[nodiscard]] static HotSyncRestart RestartHotSync(const std::string& folder);

private:
    std::string languageText_ = "0";
    std::uint16_t languageOffset_ = 0;
};

}  // namespace tambrell::install
