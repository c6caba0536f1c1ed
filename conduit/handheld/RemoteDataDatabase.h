#pragma once

#include <cstddef>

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

    // How many of the appointments writeAppointmentRecords would send: those the yearly setting
    // lets through. Changes nothing.
    [[nodiscard]] static std::size_t countSelectedAppointments(const AppointmentList& appointments,
                                                               const Settings& settings);
};

}  // namespace tambrell
