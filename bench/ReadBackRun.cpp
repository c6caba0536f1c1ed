// Reads the handheld calendar DIR/DatebookDB.pdb back into an empty export model, as a sync
// would, and prints how many occurrences and appointments it made. For readback-bench.sh.
//
// usage: readback-run DIR TODAY NEW_ENTRY_DAYS     (TODAY as dd.mm.yyyy)

#include <cstdio>
#include <string>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/RemoteCalendarDatabase.h"
#include "platform/PdbFolderSyncService.h"
#include "platform/TraceLog.h"

using namespace tambrell;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: readback-run DIR TODAY NEW_ENTRY_DAYS\n");
        return 2;
    }
    Settings settings;
    settings.applyDefaults();
    settings.lastHandheldUser = "Palm Tester";
    settings.lastHandheldUserShort = "PTE";
    settings.newEntryDays = argv[3];
    PdbFolderSyncService service(argv[1], settings.lastHandheldUser);
    RemoteCalendarDatabase calendar("", service);
    ExportFile file(std::string(), TraceLog::none());
    const ReadBackStatus status =
        calendar.openHandheldCalendar()
            ? calendar.readHandheldCalendar(file, settings, ParseDate(argv[2]))
            : ReadBackStatus::Failed;
    if (status != ReadBackStatus::Read) {
        const std::string reason = status == ReadBackStatus::OverBudget
                                       ? file.budget().stopReason()
                                       : calendar.lastServiceError();
        std::fprintf(stderr, "readback-run: %s\n", reason.c_str());
        return 1;
    }
    // Every occurrence stands in the two categories of the handheld user, and each day of it in
    // both appointment lists.
    std::printf("%zu %zu\n", file.appointments().size() / 2,
                file.appointments().size() + file.otherAppointments().size());
    return 0;
}
