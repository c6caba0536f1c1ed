#include "conduit/library/HostedConduit.h"

#include <cstdint>
#include <optional>
#include <string>

#include "conduit/app/ConduitSync.h"
#include "conduit/data/CalendarDate.h"
#include "conduit/data/Settings.h"
#include "conduit/library/HostLog.h"
#include "conduit/library/HostLogDialogs.h"
#include "conduit/library/QtSession.h"
#include "conduit/registration/ConduitEntryPoints.h"
#include "conduit/ui/DialogPassDialogs.h"
#include "conduit/ui/GruppeAdmin.h"
#include "conduit/ui/NewUserDlg.h"
#include "conduit/ui/OptionsDlg.h"
#include "platform/SyncService.h"
#include "platform/Windows1252.h"

namespace tambrell {

namespace {

std::optional<CalendarDate> hostToday(const ConduitHost& host) {
    if (host.today == nullptr) {
        return localToday();
    }
    return parseExactDate(host.today);
}

SyncResult runAttended(SyncService& service, const SyncOptions& options) {
    const QtSession session;
    const std::uint16_t language = Settings().LanguageOffset();
    DialogPassDialogs dialogs(language);
    NewUserDlg asker(language);
    return RunSync(dialogs, asker, service, options);
}

SyncResult runUnattended(const HostLog& log, SyncService& service, const SyncOptions& options) {
    HostLogDialogs dialogs(log);
    SyncResult result = RunSync(dialogs, dialogs, service, options);
    if (result.outcome == SyncOutcome::UserNotIdentified) {
        log.write("Neither the group file nor the last HotSync knows " +
                  windows1252ToUtf8(result.userName) +
                  ", and nobody is there to give a short name: run this HotSync attended once.");
    }
    return result;
}

void logOutcome(const HostLog& log, const SyncResult& result) {
    log.write("Action " + result.action + ": " + describeOutcome(result.outcome));
    if (!result.userName.empty()) {
        log.write("Handheld user: " + windows1252ToUtf8(result.userName) + " (" +
                  windows1252ToUtf8(result.shortName) + ")");
    }
    if (result.pass.databasesWritten) {
        log.write("Appointments read back: " + std::to_string(result.appointmentsReadBack) +
                  ", written to the handheld: " + std::to_string(result.pass.appointmentsWritten));
    }
    if (result.writtenBack) {
        log.write("Written back: " + result.pass.groupFile + " (backup " + result.backupPath + ")");
    }
}

std::uint16_t chosenLanguage(int languageOffset) {
    if (languageOffset == 0 || languageOffset == 1000 || languageOffset == 2000) {
        return static_cast<std::uint16_t>(languageOffset);
    }
    return Settings().LanguageOffset();
}

}  // namespace

int HostedConduit::open(const ConduitHost& host) {
    const HostLog log(host);
    if (host.version != kConduitHostVersion || host.syncService == nullptr) {
        log.write("The host hands over no handheld this conduit can use.");
        return kConduitBadArguments;
    }
    const std::optional<CalendarDate> today = hostToday(host);
    if (!today) {
        log.write("The host's day \"" + std::string(host.today) + "\" is no date DD.MM.YYYY.");
        return kConduitBadArguments;
    }
    SyncOptions options;
    options.today = *today;
    auto& service = *static_cast<SyncService*>(host.syncService);
    const bool attended = (host.flags & kConduitUnattended) == 0;
    const bool withWindows = attended && QtSession::displayAvailable();
    if (attended && !withWindows) {
        log.write("No display to show windows on: the conduit runs unattended.");
    }
    const SyncResult result =
        withWindows ? runAttended(service, options) : runUnattended(log, service, options);
    logOutcome(log, result);
    return isSuccess(result.outcome) ? kConduitDone : kConduitFailed;
}

int HostedConduit::configure(int languageOffset) {
    if (!QtSession::displayAvailable()) {
        return kConduitNoDisplay;
    }
    const QtSession session;
    OptionsDlg dialog(chosenLanguage(languageOffset));
    dialog.setGroupAdministration([](std::uint16_t language) {
        GruppeAdmin administration(language);
        administration.runModal();
    });
    dialog.runModal();
    return kConduitDone;
}

}  // namespace tambrell
