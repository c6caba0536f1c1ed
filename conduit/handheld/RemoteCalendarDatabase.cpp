#include "conduit/handheld/RemoteCalendarDatabase.h"

#include <memory>

#include "conduit/data/DecimalText.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/CalendarReadBack.h"
#include "conduit/handheld/DatebookRecord.h"
#include "conduit/handheld/ProgressDisplay.h"
#include "platform/FileSystem.h"
#include "platform/SyncRequests.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

constexpr int kProgressCaption = 502;
constexpr int kRecordBar = 0;

// "%d: %s %s" of the record's index, description and note, without a line end.
void dumpRecord(TraceLog& dump, std::uint16_t index, const DatebookRecord& record) {
    dump.write(formatDecimal(index) + ": " + record.description.value_or("") + " " +
               record.note.value_or(""));
}

std::shared_ptr<TraceLog> openDump(const Settings& settings) {
    if (settings.exportDataFile != "666") {
        return TraceLog::none();
    }
    return TraceLog::open(joinPath(settings.workingDirectory, "kal.txt"), false);
}

}  // namespace

bool RemoteCalendarDatabase::openHandheldCalendar() {
    return open(kDatabaseName, formatDecimal(packFourCharacterCode(kCreator)),
                formatDecimal(packFourCharacterCode(kType)), 0, 0) != kNoHandle;
}

ReadBackStatus RemoteCalendarDatabase::readHandheldCalendar(ExportFile& file,
                                                            const Settings& settings,
                                                            const CalendarDate& today) {
    if (settings.lastHandheldUserShort.empty()) {
        return ReadBackStatus::NoHandheldUser;
    }
    CalendarReadBack readBack(file, settings, today);
    readBack.registerHandheldUser();
    std::uint16_t count = 0;
    if (!countRecords(count)) {
        return ReadBackStatus::Failed;
    }
    const std::shared_ptr<TraceLog> dump = openDump(settings);
    ProgressDisplay* display = progress();
    if (display != nullptr) {
        display->open(kProgressCaption,
                      settings.languageOffset == 0xFFFF ? 0 : settings.languageOffset, 1);
        display->setRange(kRecordBar, 0, std::size_t{count} + 1);
    }
    const TraceLog::Batch traceLines = traceBatch();
    const TraceLog::Batch dumpLines(*dump);
    bool allRead = true;
    std::string data;
    for (std::uint16_t index = 0; index < count && allRead && !file.budget().stopped(); ++index) {
        allRead = readRecord(index, data);
        if (allRead) {
            const DatebookRecord record = DatebookRecord::decode(data);
            dumpRecord(*dump, index, record);
            readBack.convert(record, recordRequest().attributes);
        }
        if (display != nullptr) {
            display->step(kRecordBar);
        }
    }
    if (display != nullptr) {
        display->close();
    }
    if (!allRead) {
        return ReadBackStatus::Failed;
    }
    return file.budget().stopped() ? ReadBackStatus::OverBudget : ReadBackStatus::Read;
}

}  // namespace tambrell
