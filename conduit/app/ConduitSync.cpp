#include "conduit/app/ConduitSync.h"

#include "conduit/app/HandheldUserIdentity.h"
#include "conduit/app/PassDialogs.h"
#include "conduit/app/PassSteps.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RewriteOutput.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/CalendarReadBack.h"
#include "conduit/handheld/RemoteCalendarDatabase.h"
#include "conduit/registration/ConduitReg.h"
#include "conduit/ui/InterfaceTexts.h"
#include "conduit/ui/PassProblems.h"
#include "platform/SyncService.h"

namespace tambrell {

namespace {

constexpr int kGroupFileUnavailable = 601;
constexpr int kNothingToDo = 602;

// One run, from the loaded settings on; the steps stop at the first that fails.
class SyncRun {
public:
    SyncRun(PassDialogs& dialogs, ShortNameAsker& asker, SyncService& service,
            const SyncOptions& options, SyncResult& result)
        : dialogs_(dialogs), asker_(asker), service_(service), options_(options), result_(result) {}

    SyncOutcome run();

private:
    SyncOutcome identifyAndLoadGroup();
    SyncOutcome readHandheldCalendar(ExportFile& file);
    SyncOutcome writeBack(ExportFile& file);
    SyncOutcome fail(SyncOutcome outcome, int messageId);

    PassDialogs& dialogs_;
    ShortNameAsker& asker_;
    SyncService& service_;
    const SyncOptions& options_;
    SyncResult& result_;
    Settings settings_;
};

SyncOutcome SyncRun::fail(SyncOutcome outcome, int messageId) {
    dialogs_.showNotice(interfaceText(messageId, settings_.LanguageOffset()));
    return outcome;
}

SyncOutcome SyncRun::run() {
    settings_.LoadAll();
    if (result_.action == "Nothing") {
        return fail(SyncOutcome::NothingToDo, kNothingToDo);
    }
    if (!settings_.hasUsableGroupName()) {
        dialogs_.showProblem(kGroupNameUnusable, {settings_.printableGroupName()});
        return SyncOutcome::GroupNameUnusable;
    }
    settings_.ResolveGroupDirectory(true);
    result_.pass.group = settings_.group;
    result_.pass.groupFile = settings_.groupFilePath;
    if (const SyncOutcome identified = identifyAndLoadGroup(); identified != SyncOutcome::Done) {
        return identified;
    }
    ExportFile file(settings_.groupFilePath, tracePath(options_.traceFolder, "tambrell.txt"));
    file.setUserShortName(result_.shortName);
    // A write-back rewrites what was read: from the read until the new file is in place, nobody
    // else may write, or what they wrote meanwhile would be lost. A second synchronisation of
    // the group waits here and then reads what the first one wrote.
    const bool writesBack = result_.action == "Sync";
    if (!openGroupFile(file, dialogs_, writesBack ? ShareMode::DenyWrite : ShareMode::DenyNone)) {
        return fail(SyncOutcome::GroupFileUnavailable, kGroupFileUnavailable);
    }
    const bool loaded = file.Load(settings_, &settings_.groupEmployees);
    // A Sync keeps the file open: its write-back copies the records it read.
    if (!writesBack || !loaded) {
        file.Close();
    }
    if (!loaded) {
        reportBudgetStop(dialogs_, settings_.groupFilePath, file);
        return SyncOutcome::OverBudget;
    }
    if (result_.action != "Read") {
        if (const SyncOutcome read = readHandheldCalendar(file); read != SyncOutcome::Done) {
            return read;
        }
    }
    file.dumpModel();
    result_.pass.loaded = true;
    result_.pass.employees = file.employees().size();
    result_.pass.databasesWritten =
        writeHandheldDatabases(file, settings_, service_, options_.traceFolder, dialogs_,
                               result_.pass.appointmentsWritten);
    if (!result_.pass.databasesWritten) {
        return SyncOutcome::DatabasesFailed;
    }
    return result_.action == "Sync" ? writeBack(file) : SyncOutcome::Done;
}

// Nothing is stored about a user whom nobody can name: asking without an answer would forget
// the last handheld user.
SyncOutcome SyncRun::identifyAndLoadGroup() {
    if (service_.readUserName(result_.userName) != 0) {
        dialogs_.showProblem(kHandheldUserUnreadable, {service_.lastError()});
        return SyncOutcome::UserNotIdentified;
    }
    ExportFile scan(settings_.groupFilePath, tracePath(options_.traceFolder, "tmb.txt"));
    if (!scan.ScanEmployees()) {
        return fail(SyncOutcome::GroupFileUnavailable, kGroupFileUnavailable);
    }
    if (!asker_.canAsk() && !knowsHandheldUser(result_.userName, scan, settings_)) {
        return SyncOutcome::UserNotIdentified;
    }
    result_.shortName = identifyHandheldUser(result_.userName, scan, settings_, asker_);
    if (result_.shortName.empty()) {
        return SyncOutcome::UserNotIdentified;
    }
    loadScannedGroup(settings_, scan);
    return SyncOutcome::Done;
}

// The handheld user's entries join the others, and the list is sorted again so that the
// handheld receives one ordered list.
SyncOutcome SyncRun::readHandheldCalendar(ExportFile& file) {
    RemoteCalendarDatabase calendar(tracePath(options_.traceFolder, "DatebookDB.txt"), service_);
    calendar.setTrace(true);
    calendar.setProgressDisplay(dialogs_.progress());
    const std::size_t before = file.appointments().size();
    const std::string source(RemoteCalendarDatabase::kDatabaseName);
    const ReadBackStatus status =
        calendar.openHandheldCalendar()
            ? calendar.readHandheldCalendar(file, settings_, options_.today)
            : ReadBackStatus::Failed;
    if (status == ReadBackStatus::OverBudget) {
        reportBudgetStop(dialogs_, source, file);
        return SyncOutcome::OverBudget;
    }
    if (status != ReadBackStatus::Read) {
        dialogs_.showProblem(kCalendarUnreadable, {source, calendar.lastServiceError()});
        return SyncOutcome::CalendarUnreadable;
    }
    result_.appointmentsReadBack = file.appointments().size() - before;
    file.appointments().sort();
    return SyncOutcome::Done;
}

SyncOutcome SyncRun::writeBack(ExportFile& file) {
    result_.writtenBack =
        file.WriteBack(settings_, CalendarReadBack::window(settings_, options_.today));
    if (!result_.writtenBack) {
        dialogs_.showProblem(kNotWrittenBack, {settings_.groupFilePath});
        return SyncOutcome::WriteBackFailed;
    }
    result_.backupPath = replaceEnding(settings_.groupFilePath, ".bak");
    return SyncOutcome::Done;
}

}  // namespace

bool isHotSyncAction(const std::string& text) {
    return text == "Sync" || text == "Read" || text == "ReadPlus" || text == "Nothing";
}

SyncResult RunSync(PassDialogs& dialogs, ShortNameAsker& asker, SyncService& service,
                   const SyncOptions& options) {
    SyncResult result;
    ConduitReg registration;
    result.action = options.action.value_or(registration.action);
    if (!isHotSyncAction(result.action)) {
        dialogs.showProblem(kUnknownAction, {result.action});
        result.outcome = SyncOutcome::UnknownAction;
        return result;
    }
    result.outcome = SyncRun(dialogs, asker, service, options, result).run();
    const bool carriedOut =
        result.outcome == SyncOutcome::Done || result.outcome == SyncOutcome::NothingToDo;
    if (carriedOut && !options.action) {
        registration.RevertToDefault();
    }
    return result;
}

bool isSuccess(SyncOutcome outcome) {
    return outcome == SyncOutcome::Done || outcome == SyncOutcome::NothingToDo;
}

const char* describeOutcome(SyncOutcome outcome) {
    switch (outcome) {
        case SyncOutcome::Done:
            return "done";
        case SyncOutcome::NothingToDo:
            return "nothing to do";
        case SyncOutcome::UnknownAction:
            return "unknown action, nothing done";
        case SyncOutcome::GroupNameUnusable:
            return "group name unusable, nothing done";
        case SyncOutcome::GroupFileUnavailable:
            return "group file missing or in use, nothing written";
        case SyncOutcome::UserNotIdentified:
            return "handheld user not identified, nothing written";
        case SyncOutcome::CalendarUnreadable:
            return "handheld calendar unreadable, nothing written";
        case SyncOutcome::OverBudget:
            return "the model would pass its budget of appointments, nothing written";
        case SyncOutcome::DatabasesFailed:
            return "a handheld database could not be written";
        case SyncOutcome::WriteBackFailed:
            return "group file could not be written back; it is as it was";
    }
    return "";
}

}  // namespace tambrell
