// Reads the input as one record of the handheld calendar, the way the read-back does: decoded,
// classified, expanded by its repeat rule into a window and added to a calendar model, once with
// every record attribute and setting that changes the path. Whatever the bytes say, the work must
// end within the window's bounds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/CalendarReadBack.h"
#include "conduit/handheld/DatebookRecord.h"
#include "platform/TraceLog.h"

using namespace tambrell;

namespace {

// Each occurrence in a window of at most this many days makes two appointments per list.
constexpr std::size_t kWindowDays = 400;

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

void readBack(const DatebookRecord& record, std::uint8_t attributes, const Settings& settings) {
    ExportFile file(std::string(), TraceLog::none());
    CalendarReadBack readBack(file, settings, CalendarDate{2021, 2, 20});
    readBack.registerHandheldUser();
    readBack.convert(record, attributes);
    // One occurrence a day at most, except an untimed daily entry spanning the window.
    require(file.appointments().size() <= 2 * (kWindowDays + 1),
            "more appointments than days in the window");
    require(file.appointments().size() == file.otherAppointments().size(),
            "the two appointment lists differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DatebookRecord record = DatebookRecord::decode(bytes);
    require(!record.complete || size >= 8, "a record shorter than its header is whole");

    Settings settings;
    settings.applyDefaults();
    settings.lastHandheldUser = "Palm Tester";
    settings.lastHandheldUserShort = "PTE";
    settings.oldEntryDays = "30";
    settings.newEntryDays = "365";
    readBack(record, 0x00, settings);
    settings.yearlyExport = "1";
    settings.privateExport = "0";
    readBack(record, 0x10, settings);
    return 0;
}
