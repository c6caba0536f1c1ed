/*
 * Runs the installation for scripts. It checks the registry store first and then sets the
 * language. After the installation, each written file and value is printed on out and each failure
 * on err. It then restarts HotSync Manager and reports the restart as well. The return value is
 * the process exit code: 1 for a broken store, a missing HotSync Manager or any failure, otherwise
 * 0.
 */
#include "install/UnattendedInstall.h"

#include <ostream>
#include <string>

#include "conduit/registration/HotSyncRegistry.h"
#include "install/ConduitInstaller.h"
#include "platform/Registry.h"

namespace tambrell::install {

namespace {

// Reports the manager's answer and the program start separately; only their failures go to err,
// and neither changes the exit code.
void reportRestart(const HotSyncRestart& restart, std::ostream& out, std::ostream& err) {
    switch (restart.manager) {
        case ManagerCall::Answered:
            out << "HotSync Manager was asked to restart\n";
            break;
        case ManagerCall::NotRunning:
            out << "HotSync Manager was not running\n";
            break;
        case ManagerCall::Failed:
            err << "install: HotSync Manager did not answer: " << restart.managerError << "\n";
            break;
    }
    switch (restart.program) {
        case HotSyncRestart::Program::Started:
            out << "Started " << restart.programPath << "\n";
            break;
        case HotSyncRestart::Program::Absent:
            out << "No HotSync Manager program to start at " << restart.programPath << "\n";
            break;
        case HotSyncRestart::Program::NotStarted:
            err << "install: " << restart.programError << "\n";
            break;
    }
}

}  // namespace

int runUnattendedInstall(std::optional<std::uint16_t> language, std::ostream& out,
                         std::ostream& err) {
    // A broken store would read as "HotSync Manager missing"; say what is wrong instead.
    if (RegCheckStore() != kRegistrySuccess) {
        err << "install: " << registryLastError() << "\n";
        return 1;
    }
    ConduitInstaller installer;
    installer.LoadLanguage();
    // A given language replaces the one just loaded; ChangeLanguage stores nothing, so the choice
    // reaches the registry only through Install.
    if (language) {
        installer.ChangeLanguage(*language);
    }
    out << "Language: " << installer.languageText() << "\n";
    const InstallOutcome outcome = installer.Install();
    // With no folder Install wrote nothing, so no lists are printed and HotSync Manager is not
    // restarted.
    if (!outcome.hotSyncFolder) {
        err << "install: HotSync Manager is not installed: HKEY_CURRENT_USER\\" << hotsync::kCoreKey
            << " has no folder in \"" << hotsync::kCorePathValue << "\"; nothing was installed\n";
        return 1;
    }
    out << "HotSync Manager's folder: " << *outcome.hotSyncFolder << "\n";
    for (const std::string& path : outcome.filesWritten) {
        out << "Wrote " << path << "\n";
    }
    for (const std::string& value : outcome.valuesWritten) {
        out << "Set " << value << "\n";
    }
    for (const InstallFailure& failure : outcome.failures) {
        err << "install: " << failure.what << ": " << failure.reason << "\n";
    }
    // The restart runs even after failures, as long as the folder is known, and before the final
    // verdict.
    reportRestart(ConduitInstaller::RestartHotSync(*outcome.hotSyncFolder), out, err);
    if (!outcome.succeeded()) {
        err << "install: the conduit is not completely installed in " << *outcome.hotSyncFolder
            << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tambrell::install
