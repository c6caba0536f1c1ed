#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conduit/handheld/HandheldDate.h"

namespace tambrell {

enum class RepeatType : std::uint8_t {
    None = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyByWeekday = 3,
    MonthlyByDate = 4,
    Yearly = 5,
};

// One record of the handheld's own calendar ("DatebookDB", creator "date", type "DATA"), as its
// packed bytes hold it: times and date, then the optional fields that its flags announce.
struct DatebookRecord {
    static constexpr std::uint8_t kAlarmFlag = 0x40;
    static constexpr std::uint8_t kRepeatFlag = 0x20;
    static constexpr std::uint8_t kNoteFlag = 0x10;
    static constexpr std::uint8_t kExceptionsFlag = 0x08;
    static constexpr std::uint8_t kDescriptionFlag = 0x04;
    // Both above this mean the entry has no time.
    static constexpr std::uint8_t kLastClockValue = 24;

    struct Alarm {
        std::int8_t advance = 0;
        std::uint8_t unit = 0;  // 0 minutes, 1 hours, 2 days
    };

    struct Repeat {
        std::uint8_t typeByte = 0;
        HandheldDate end{HandheldDate::kNoDate};
        std::uint8_t frequency = 0;  // as stored; 0 steps like 1
        // Weekly: a bit per weekday, bit 0 Sunday. Monthly by weekday: week x 7 + weekday, week 4
        // the last.
        std::uint8_t repeatOn = 0;
        std::uint8_t startOfWeek = 0;  // 0 Sunday, 1 Monday: the phase of a rule every n weeks

        // Types the handheld does not know repeat not at all.
        [[nodiscard]] RepeatType type() const;
        [[nodiscard]] unsigned step() const { return frequency == 0 ? 1u : frequency; }
    };

    std::uint8_t startHour = 0;
    std::uint8_t startMinute = 0;
    std::uint8_t endHour = 0;
    std::uint8_t endMinute = 0;
    HandheldDate date;
    std::uint8_t flags = 0;
    std::optional<Alarm> alarm;
    std::optional<Repeat> repeat;
    std::optional<std::vector<HandheldDate>> exceptions;
    std::optional<std::string> description;
    std::optional<std::string> note;
    // Every announced field stands whole and the record ends right after the last of them.
    bool complete = true;

    [[nodiscard]] bool untimed() const {
        return startHour > kLastClockValue && startMinute > kLastClockValue;
    }
    [[nodiscard]] RepeatType repeatType() const {
        return repeat ? repeat->type() : RepeatType::None;
    }

    // Decodes as far as the bytes go: bytes missing from a field read as 0, a text without its
    // NUL ends at the record's end, exception dates stop where the record does, and a field that
    // starts past the end is absent. Devices leave garbage in the reserved bytes (the byte after
    // the flags, the byte after the repeat type); they are not read.
    [[nodiscard]] static DatebookRecord decode(std::string_view bytes);
};

}  // namespace tambrell
