#include "conduit/app/ConduitPass.h"

#include <thread>

#include "conduit/app/PassDialogs.h"
#include "conduit/app/PassSteps.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/ui/PassProblems.h"

namespace tambrell {

namespace {

// How far the load of the group file came.
enum class LoadOutcome { NotOpened, OverBudget, Loaded };

// The scan's file is open (or failed to open, which was reported); `file` is not yet. Beside the
// scan, a thread of its own copies the group files into the working folder, which only reads the
// settings, and reads the group file for the load, which the scan does not touch. A failure to
// open it is taken up after the scan, where the dialogs have always come.
LoadOutcome loadAfterScan(ExportFile& file, ExportFile& scan, Settings& settings,
                          PassDialogs& dialogs) {
    bool opened = false;
    {
        const std::jthread reading([&] {
            settings.CopyGroupFiles();
            // Shared with every other program, so the workgroup calendar may go on writing it.
            opened = file.Open("rb+", ShareMode::DenyNone);
        });
        scan.scanOpened();
    }
    loadScannedGroup(settings, scan);
    if (!opened && !recoverGroupFileOpen(file, dialogs)) {
        return LoadOutcome::NotOpened;
    }
    const bool loaded = file.Load(settings, &settings.groupEmployees);
    file.Close();
    return loaded ? LoadOutcome::Loaded : LoadOutcome::OverBudget;
}

// A load of every employee needs the group only to order them after its walk, so the copy of
// the group files into the working folder and the scan go on on a thread of their own meanwhile.
// The two share nothing they change: each walk has its own file, model and trace, the copy only
// reads the settings, and the settings take the scanned group only after both walks.
LoadOutcome loadBesideScan(ExportFile& file, ExportFile& scan, Settings& settings,
                           PassDialogs& dialogs) {
    std::jthread scanning([&scan, &settings] {
        settings.CopyGroupFiles();
        scan.scanOpened();
    });
    const bool opened = openGroupFile(file, dialogs, ShareMode::DenyNone);
    // The scan has the other processor.
    const bool walked =
        opened && file.LoadRecords(settings, &settings.groupEmployees, Parsing::InTurn);
    file.Close();
    scanning.join();
    loadScannedGroup(settings, scan);
    if (!opened) {
        return LoadOutcome::NotOpened;
    }
    if (!walked) {
        return LoadOutcome::OverBudget;
    }
    file.arrangeLoaded(settings, &settings.groupEmployees);
    return LoadOutcome::Loaded;
}

}  // namespace

PassResult RunPass(PassDialogs& dialogs, SyncService& service, const std::string& traceFolder) {
    dialogs.showExportSettings();
    Settings settings;
    settings.LoadAll();
    PassResult result;
    if (!settings.hasUsableGroupName()) {
        dialogs.showProblem(kGroupNameUnusable, {settings.printableGroupName()});
        return result;
    }
    // The group files are copied later, beside or before the scan.
    settings.ResolveGroupDirectory(false);
    result.group = settings.group;
    result.groupFile = settings.groupFilePath;
    ExportFile scan(settings.groupFilePath, tracePath(traceFolder, "tmb.txt"));
    if (!scan.openToScan()) {
        dialogs.reportDataFileUnreadable(settings.groupFilePath);
    }
    ExportFile file(settings.groupFilePath, tracePath(traceFolder, "tambrell.txt"));
    const LoadOutcome outcome = ExportFile::loadsEveryEmployee(settings)
                                    ? loadBesideScan(file, scan, settings, dialogs)
                                    : loadAfterScan(file, scan, settings, dialogs);
    if (outcome == LoadOutcome::NotOpened) {
        return result;
    }
    if (outcome == LoadOutcome::OverBudget) {
        reportBudgetStop(dialogs, settings.groupFilePath, file);
        return result;
    }
    file.dumpModel();
    result.loaded = true;
    result.employees = file.employees().size();
    result.databasesWritten = writeHandheldDatabases(file, settings, service, traceFolder, dialogs,
                                                     result.appointmentsWritten);
    return result;
}

}  // namespace tambrell
