#pragma once

#include <string_view>

#include "conduit/handheld/RemoteDatabase.h"

namespace tambrell {

class ExportFile;
class Settings;
struct CalendarDate;

enum class ReadBackStatus {
    Read,            // every record was read; its entries in the window are in the model
    NoHandheldUser,  // "LastPalmUserKurz" is empty: nothing was read or added
    Failed,          // a record could not be read (lastServiceError says why); discard the model
    OverBudget,      // the model would pass its budget (the file's budget says why); discard it
};

// The handheld's own calendar, read back into an export file's model as the entries of the
// handheld user.
class RemoteCalendarDatabase : public RemoteDatabase {
public:
    static constexpr std::string_view kDatabaseName = "DatebookDB";
    static constexpr std::string_view kCreator = "date";
    static constexpr std::string_view kType = "DATA";

    using RemoteDatabase::RemoteDatabase;

    // Opens "DatebookDB"; false when the service cannot.
    bool openHandheldCalendar();

    // Adds every record's occurrences in the date window that starts from `today` to the file's
    // appointments and other appointments, with one progress bar over the records. With
    // "ExportDBFile" "666" each record is also dumped into "kal.txt" in the working directory.
    [[nodiscard]] ReadBackStatus readHandheldCalendar(ExportFile& file, const Settings& settings,
                                                      const CalendarDate& today);
};

}  // namespace tambrell
