#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "conduit/app/ConduitPass.h"
#include "conduit/data/CalendarDate.h"

namespace tambrell {

class PassDialogs;
class ShortNameAsker;
class SyncService;

enum class SyncOutcome {
    Done,
    NothingToDo,           // the action is "Nothing"
    UnknownAction,         // not one of the four action texts: nothing was done
    GroupFileUnavailable,  // missing, or held longer than the wait
    GroupNameUnusable,     // the stored group name is no file name: nothing was done
    UserNotIdentified,     // the handheld user has no short name: nothing was written
    CalendarUnreadable,    // the handheld's calendar could not be read: nothing was written
    OverBudget,            // the model would pass its budget of appointments: nothing was written
    DatabasesFailed,       // a handheld database could not be written whole
    WriteBackFailed,       // the group file could not be rewritten; it is as it was
};

struct SyncOptions {
    // In place of the registered action, for this run only: the registration stays untouched.
    std::optional<std::string> action;
    // The first day of the read-back's date window.
    CalendarDate today;
    // Where the trace files go; the current directory when empty.
    std::string traceFolder;
};

// What a synchronisation did, for a summary.
struct SyncResult {
    SyncOutcome outcome = SyncOutcome::Done;
    std::string action;
    PassResult pass;
    std::string userName;
    std::string shortName;
    std::size_t appointmentsReadBack = 0;  // the handheld calendar's, one per category and day
    bool writtenBack = false;
    std::string backupPath;  // of the group file, when it was written back
};

// Done, or nothing to do: the outcomes that are no failure.
[[nodiscard]] bool isSuccess(SyncOutcome outcome);

// What the outcome means, in a few words of English, for a summary or a HotSync log.
[[nodiscard]] const char* describeOutcome(SyncOutcome outcome);

// One of "Sync", "Read", "ReadPlus", "Nothing", exactly as written.
[[nodiscard]] bool isHotSyncAction(const std::string& text);

// The synchronisation that a HotSync runs, by the conduit's HotSync action:
// - "Nothing": message 602 and nothing else;
// - "Read": the handheld databases from the group file, as a conduit pass writes them;
// - "ReadPlus": the handheld calendar read back into the model first, so the databases carry the
//   handheld user's own entries too;
// - "Sync": as "ReadPlus", then the handheld user's entries written back into the group file,
//   which keeps every record the handheld was not asked about as it was.
// The handheld user, named by the service, is identified in the group file first. A registered
// action falls back to its default once it has been carried out. A run that fails leaves the
// group file as it was, and writes no database once something before them failed.
SyncResult RunSync(PassDialogs& dialogs, ShortNameAsker& asker, SyncService& service,
                   const SyncOptions& options);

}  // namespace tambrell
