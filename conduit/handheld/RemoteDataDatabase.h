#pragma once

#include "conduit/handheld/RemoteDatabase.h"

namespace tambrell {

class AppointmentList;
class ExportFile;
class Settings;

// The appointments' database, "tambrelldat".
class RemoteDataDatabase : public RemoteDatabase {
public:
    using RemoteDatabase::RemoteDatabase;

    // Writes the day appointments that the yearly setting lets through, in list order, with two
    // progress bars: one over the current employee's share, one over all. False when not every
    // selected appointment was written.
    bool writeAppointmentRecords(AppointmentList& appointments, ExportFile& file,
                                 const Settings& settings);
};

}  // namespace tambrell
