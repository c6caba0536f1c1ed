#pragma once

#include <cstdint>
#include <vector>

#include "conduit/data/ExportRow.h"
#include "conduit/handheld/RepeatExpansion.h"

namespace tambrell {

class ExportFile;
class Settings;
struct DatebookRecord;

// Turns the handheld calendar's records into entries of the handheld user in an export file's
// model: each record classified, filtered by the private and yearly settings, expanded by its
// repeat rule and kept where it falls into the date window. One object serves one read-back.
class CalendarReadBack {
public:
    static constexpr std::uint16_t kFirstEntryNumber = 666;
    // The record attribute of a private entry.
    static constexpr std::uint8_t kPrivateAttribute = 0x10;

    // The days a read-back on `today` covers: from "AlteEintage" days before `today`
    // ("ShowAlteEintage" "1", else 365 days) to "NeueEintage" days after it ("-1": to 31.12.2031).
    [[nodiscard]] static DateWindow window(const Settings& settings, const CalendarDate& today);

    CalendarReadBack(ExportFile& file, const Settings& settings, const CalendarDate& today);

    // Makes the handheld user the employee of the entries: the export's employee of the file's
    // user short name when there is one, else one made from "LastPalmUser" in the categories
    // "Palm" and "Alle"; registers it and its categories in the model.
    void registerHandheldUser();
    // Adds the record's occurrences in the window to the appointments and other appointments.
    // Records are numbered from 1 in the order they come; an occurrence that would take the
    // model past its budget is not added, and the file's budget then says which record it was.
    void convert(const DatebookRecord& record, std::uint8_t attributes);
    // One occurrence, unless outside the window, after the rule's limit or an exception date. An
    // entry of several days is expanded over its days inside the window, but keeps its own first
    // and last date.
    void addOccurrence(const Occurrence& occurrence);

private:
    // The row's first, last and entry date.
    void setDays(std::int64_t first, std::int64_t last);

    ExportFile& file_;
    const Settings& settings_;
    DateWindow window_;
    ExportRow row_;
    std::uint16_t entryNumber_ = kFirstEntryNumber;
    std::size_t recordNumber_ = 0;
    // The current record's exception dates as sorted day numbers.
    std::vector<std::int64_t> exceptionDays_;
};

}  // namespace tambrell
