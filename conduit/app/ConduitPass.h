#pragma once

#include <cstddef>
#include <string>

namespace tambrell {

class PassDialogs;
class SyncService;

// What a pass did, for a summary.
struct PassResult {
    std::string group;
    std::string groupFile;
    bool loaded = false;            // the group file was read into the model
    bool databasesWritten = false;  // both databases were written whole
    std::size_t employees = 0;
    std::size_t appointmentsWritten = 0;
};

// One conduit pass: settings and group loaded, the group file read into the calendar model, and
// the databases "tambrellini" and "tambrelldat" written through `service`. The trace files
// "tmb.txt", "tambrell.txt", "tambrellini.txt" and "tambrelldat.txt" go into `traceFolder` (empty:
// the current directory).
PassResult RunPass(PassDialogs& dialogs, SyncService& service, const std::string& traceFolder = {});

}  // namespace tambrell
