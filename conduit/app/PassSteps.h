#pragma once

#include <cstddef>
#include <string>

#include "platform/File.h"

namespace tambrell {

class ExportFile;
class PassDialogs;
class Settings;
class SyncService;

// The steps that a conduit pass and a synchronisation share.

// The trace file `name` in `folder`; in the current directory for an empty folder.
[[nodiscard]] std::string tracePath(const std::string& folder, const char* name);

// Takes the group's stored members that the scanned group file holds into the settings, in the
// group's order, and dumps the scan and the settings into their traces.
void loadScannedGroup(Settings& settings, ExportFile& scan);

// Opens the group file for reading and writing with the given sharing; while another program
// holds it, the dialogs wait for it. Any other failure is reported at once with its reason, as
// waiting cannot mend it. True when it is open.
[[nodiscard]] bool openGroupFile(ExportFile& file, PassDialogs& dialogs, ShareMode share);
// What openGroupFile does after its first attempt failed.
[[nodiscard]] bool recoverGroupFileOpen(ExportFile& file, PassDialogs& dialogs);

// Reports that the model of `file` passed its budget while `source` (the group file, or the
// handheld's calendar) was read into it; nothing is written after that.
void reportBudgetStop(PassDialogs& dialogs, const std::string& source, const ExportFile& file);

// Writes "tambrellini" whole, then "tambrelldat", from the loaded model. A failure is reported
// where it happens; the other database is still tried. True when both were written whole. When
// either would hold more records than a handheld database can, it says so and writes neither.
bool writeHandheldDatabases(ExportFile& file, Settings& settings, SyncService& service,
                            const std::string& traceFolder, PassDialogs& dialogs,
                            std::size_t& appointmentsWritten);

}  // namespace tambrell
