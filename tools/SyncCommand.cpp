#include <iostream>
#include <optional>
#include <string>

#include "conduit/app/ConduitSync.h"
#include "conduit/app/HandheldUserIdentity.h"
#include "conduit/data/CalendarDate.h"
#include "platform/PdbFolderSyncService.h"
#include "platform/Registry.h"
#include "platform/Windows1252.h"
#include "tools/Commands.h"
#include "tools/PassOptions.h"
#include "tools/TerminalPassDialogs.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

const CommandSyntax kSyncSyntax{
    "sync",
    "--handheld DIR --user NAME [--short-name XX] [--action Sync|Read|ReadPlus|Nothing]\n"
    "              [--today DD.MM.YYYY] [--traces DIR] [--wait SECONDS] [--quiet]",
    "Runs the synchronisation of a HotSync against a folder that stands for the handheld, with\n"
    "the settings from the store, by the conduit's HotSync action:\n"
    "  Nothing    says so and does nothing;\n"
    "  Read       writes tambrellini and tambrelldat from the group file (desktop overwrites\n"
    "             handheld);\n"
    "  ReadPlus   reads the handheld's calendar (DIR/DatebookDB.pdb) into the model first, so\n"
    "             the databases carry the handheld user's own entries too;\n"
    "  Sync       as ReadPlus, then writes the model back into the group file (the old one\n"
    "             stays as its .bak), so the workgroup calendar receives the handheld user's\n"
    "             entries.\n"
    "A registered action falls back to its default once it has run. Trace files go into the\n"
    "current directory, readable by their owner only. A Sync holds the group file against other\n"
    "writers from its read until its write-back is in place; a second one waits for it. Ends\n"
    "with a summary; exit code 1 when the run failed.\n\n"
    "  --handheld DIR      the folder that stands for the handheld (made when missing)\n"
    "  --user NAME         the handheld's user name\n"
    "  --short-name XX     the short name for a user whom neither the group file nor the last\n"
    "                      synchronisation knows; without it such a run stops before anything\n"
    "                      is written\n"
    "  --action ACTION     in place of the registered action, for this run only\n"
    "  --today DD.MM.YYYY  the day the read-back's date window starts from (default: today)\n"
    "  --traces DIR        the folder for the trace files (made when missing) in place of the\n"
    "                      current directory\n"
    "  --wait SECONDS      how long to wait for a group file that another program holds\n"
    "                      (default 120)\n"
    "  --quiet             no progress bar\n",
    0,
    {"handheld", "user", "short-name", "action", "today", "traces", "wait"},
    {"quiet"},
    std::nullopt,
};

namespace {

// Answers the question for a short name with the one from the command line, if any.
class CommandLineShortName final : public ShortNameAsker {
public:
    explicit CommandLineShortName(std::optional<std::string> shortName)
        : shortName_(std::move(shortName)) {}

    [[nodiscard]] bool canAsk() const override { return shortName_.has_value(); }
    std::string askShortName(const std::string&, const std::string&,
                             const EmployeeList& employees) override {
        if (checkShortName(*shortName_, employees) == ShortNameCheck::InUse) {
            std::cerr << "tambrell sync: the short name " << windows1252ToUtf8(*shortName_)
                      << " belongs to another employee of the group file\n";
            return {};
        }
        return *shortName_;
    }

private:
    std::optional<std::string> shortName_;
};

void printSummary(const SyncResult& result, const PdbFolderSyncService& folder) {
    std::cout << "Action: " << result.action << "\nOutcome: " << describeOutcome(result.outcome)
              << '\n';
    if (result.outcome == SyncOutcome::NothingToDo ||
        result.outcome == SyncOutcome::UnknownAction) {
        return;
    }
    std::cout << "Handheld user: " << windows1252ToUtf8(result.userName) << " ("
              << windows1252ToUtf8(result.shortName)
              << ")\nGroup: " << windows1252ToUtf8(result.pass.group)
              << "\nGroup file: " << forTerminal(result.pass.groupFile)
              << "\nAppointments read back: " << result.appointmentsReadBack
              << "\nAppointments written: " << result.pass.appointmentsWritten << '\n';
    if (result.pass.databasesWritten) {
        std::cout << "Databases: " << folder.databasePath("tambrellini") << ", "
                  << folder.databasePath("tambrelldat") << '\n';
    }
    if (result.writtenBack) {
        std::cout << "Written back: " << forTerminal(result.pass.groupFile) << " (backup "
                  << forTerminal(result.backupPath) << ")\n";
    }
}

}  // namespace

int runSync(const CommandLine& line) {
    const std::optional<std::string> handheld = line.value("handheld");
    const std::optional<std::string> user = line.value("user");
    if (!handheld || !user) {
        return usageError(kSyncSyntax, "--handheld and --user are needed");
    }
    const std::optional<int> wait = waitSeconds(line);
    if (!wait) {
        return usageError(kSyncSyntax, "--wait needs a number of seconds from 0 to 86400");
    }
    SyncOptions options;
    options.action = line.value("action");
    if (options.action && !isHotSyncAction(*options.action)) {
        return usageError(kSyncSyntax, "--action is one of Sync, Read, ReadPlus, Nothing");
    }
    const std::optional<CalendarDate> today =
        line.has("today") ? parseExactDate(*line.value("today")) : localToday();
    if (!today) {
        return usageError(kSyncSyntax, "--today needs a date DD.MM.YYYY");
    }
    options.today = *today;
    std::optional<std::string> shortName = line.value("short-name");
    if (shortName) {
        shortName = storedName(kSyncSyntax, *shortName);
        if (!shortName) {
            return kUsageError;
        }
        if (shortName->size() < 2 || shortName->size() > 3) {
            return usageError(kSyncSyntax, "--short-name needs two or three letters");
        }
    }
    const std::optional<std::string> userName = storedName(kSyncSyntax, *user);
    if (!userName) {
        return kUsageError;
    }
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    std::string reason;
    if (!makeFolder(*handheld, reason)) {
        return fail(*handheld + ": cannot use as the handheld folder: " + reason);
    }
    const std::optional<std::string> traces = traceFolder(line);
    if (!traces) {
        return kFailure;
    }
    options.traceFolder = *traces;
    PdbFolderSyncService folder(*handheld, *userName);
    TerminalPassDialogs dialogs("sync", *wait, !line.has("quiet"));
    CommandLineShortName asker(shortName);
    const SyncResult result = RunSync(dialogs, asker, folder, options);
    if (result.outcome == SyncOutcome::UserNotIdentified && !shortName) {
        std::cerr << "tambrell sync: neither the group file nor the last synchronisation knows "
                  << *user << "; give --short-name\n";
    }
    printSummary(result, folder);
    return isSuccess(result.outcome) ? kSuccess : kFailure;
}

}  // namespace tambrell::tool
