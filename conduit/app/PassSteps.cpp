#include "conduit/app/PassSteps.h"

#include <cerrno>

#include "conduit/app/PassDialogs.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/RecordLayouts.h"
#include "conduit/handheld/RemoteDataDatabase.h"
#include "conduit/ui/PassProblems.h"
#include "platform/FileSystem.h"

namespace tambrell {

namespace {

constexpr const char* kCreator = "cTM1";

void reportFailure(PassDialogs& dialogs, const RemoteDatabase& database) {
    dialogs.showProblem(kDatabaseRefused, {database.name(), database.lastServiceError()});
}

bool writeNameDatabase(ExportFile& file, SyncService& service, const std::string& traceFolder,
                       PassDialogs& dialogs) {
    RemoteNameDatabase names(tracePath(traceFolder, "tambrellini.txt"), service);
    names.create("tambrellini", kCreator, "NAME", 0, 1);
    names.setTrace(true);
    names.writeCategoryAppInfo(file.categories());
    bool written = names.writeNameRecords(file.employees());
    written = names.close() && written;
    if (!written) {
        reportFailure(dialogs, names);
    }
    return written;
}

bool writeDataDatabase(ExportFile& file, Settings& settings, SyncService& service,
                       const std::string& traceFolder, PassDialogs& dialogs,
                       std::size_t& appointmentsWritten) {
    RemoteDataDatabase data(tracePath(traceFolder, "tambrelldat.txt"), service);
    data.setProgressDisplay(dialogs.progress());
    data.create("tambrelldat", kCreator, "DATA", 0, 1);
    data.setTrace(true);
    data.writeCategoryAppInfo(file.categories());
    bool written = data.writeAppointmentRecords(file.appointments(), file, settings);
    appointmentsWritten = data.recordNumber() - 1;
    written = data.close() && written;
    if (!written) {
        reportFailure(dialogs, data);
    }
    return written;
}

// A database cut at the handheld's limit would lack whole categories from its end, and a new
// "tambrellini" beside the old "tambrelldat" would not match it: neither is written, and the
// handheld keeps the databases it has.
bool fitsTheHandheld(ExportFile& file, const Settings& settings, PassDialogs& dialogs) {
    const std::size_t employeeRecords = file.employees().size();
    if (employeeRecords > RemoteDatabase::kMaxRecords) {
        dialogs.showProblem(kTooManyEmployeeRecords, {std::to_string(employeeRecords),
                                                      std::to_string(RemoteDatabase::kMaxRecords)});
        return false;
    }
    // The selection only ever drops appointments, so a shorter list needs no counting.
    if (file.appointments().size() <= RemoteDatabase::kMaxRecords) {
        return true;
    }
    const std::size_t appointments =
        RemoteDataDatabase::countSelectedAppointments(file.appointments(), settings);
    if (appointments > RemoteDatabase::kMaxRecords) {
        dialogs.showProblem(kTooManyAppointments, {std::to_string(appointments),
                                                   std::to_string(RemoteDatabase::kMaxRecords)});
        return false;
    }
    return true;
}

}  // namespace

std::string tracePath(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : joinPath(folder, name);
}

void loadScannedGroup(Settings& settings, ExportFile& scan) {
    settings.LoadGroup(&scan.employees());
    scan.employees().dump(0);
    scan.employees().dump(1);
    settings.Dump(0);
    settings.Dump(1);
}

bool openGroupFile(ExportFile& file, PassDialogs& dialogs, ShareMode share) {
    return file.Open("rb+", share) || recoverGroupFileOpen(file, dialogs);
}

bool recoverGroupFileOpen(ExportFile& file, PassDialogs& dialogs) {
    if (file.openError() == EBUSY) {
        return dialogs.waitForDataFile(file);
    }
    dialogs.showProblem(kGroupFileNotWritable,
                        {file.dataPath(), describeFileError(file.openError())});
    return false;
}

void reportBudgetStop(PassDialogs& dialogs, const std::string& source, const ExportFile& file) {
    dialogs.showProblem(kOverTheBudget, {source, file.budget().stopReason()});
}

bool writeHandheldDatabases(ExportFile& file, Settings& settings, SyncService& service,
                            const std::string& traceFolder, PassDialogs& dialogs,
                            std::size_t& appointmentsWritten) {
    if (file.categories().size() > kCategoryLabels) {
        dialogs.showProblem(kTooManyCategories, {std::to_string(file.categories().size())});
    }
    if (!fitsTheHandheld(file, settings, dialogs)) {
        return false;
    }
    const bool names = writeNameDatabase(file, service, traceFolder, dialogs);
    const bool data =
        writeDataDatabase(file, settings, service, traceFolder, dialogs, appointmentsWritten);
    return names && data;
}

}  // namespace tambrell
