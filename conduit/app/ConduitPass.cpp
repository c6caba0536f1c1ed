#include "conduit/app/ConduitPass.h"

#include "conduit/app/PassDialogs.h"
#include "conduit/app/PassSteps.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/ui/PassProblems.h"

namespace tambrell {

PassResult RunPass(PassDialogs& dialogs, SyncService& service, const std::string& traceFolder) {
    dialogs.showExportSettings();
    Settings settings;
    settings.LoadAll();
    PassResult result;
    if (!settings.hasUsableGroupName()) {
        dialogs.showProblem(kGroupNameUnusable, {settings.printableGroupName()});
        return result;
    }
    settings.ResolveGroupDirectory(true);
    result.group = settings.group;
    result.groupFile = settings.groupFilePath;
    {
        ExportFile scan(settings.groupFilePath, tracePath(traceFolder, "tmb.txt"));
        if (!scan.ScanEmployees()) {
            dialogs.reportDataFileUnreadable(settings.groupFilePath);
        }
        loadScannedGroup(settings, scan);
    }
    ExportFile file(settings.groupFilePath, tracePath(traceFolder, "tambrell.txt"));
    // Shared with every other program, so the workgroup calendar may go on writing it.
    if (!openGroupFile(file, dialogs, ShareMode::DenyNone)) {
        return result;
    }
    const bool loaded = file.Load(settings, &settings.groupEmployees);
    file.Close();
    if (!loaded) {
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
