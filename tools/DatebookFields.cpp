#include "tools/DatebookFields.h"

#include <cstdio>
#include <string>

#include "conduit/handheld/DatebookRecord.h"

namespace tambrell::tool {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kWeeks[] = {"first", "second", "third", "fourth"};
constexpr const char* kRepeatNames[] = {
    "", "daily", "weekly", "monthly by weekday", "monthly by date", "yearly"};
constexpr const char* kAlarmUnits[] = {"minutes", "hours", "days"};
constexpr unsigned kDaysInWeek = 7;

std::string timeText(unsigned hour, unsigned minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", hour, minute);
    return text;
}

// The fields as stored, not carried over into a valid date.
std::string dateText(HandheldDate date) {
    char text[12];
    std::snprintf(text, sizeof text, "%02u.%02u.%04u", date.value & 0x1Fu, date.value >> 5 & 0x0Fu,
                  1904u + (date.value >> 9));
    return text;
}

std::string alarmText(const DatebookRecord::Alarm& alarm) {
    const std::string unit = alarm.unit < std::size(kAlarmUnits)
                                 ? kAlarmUnits[alarm.unit]
                                 : "units of kind " + std::to_string(alarm.unit);
    return std::to_string(alarm.advance) + " " + unit + " before";
}

std::string repeatOnText(const DatebookRecord::Repeat& repeat) {
    std::string text;
    if (repeat.type() == RepeatType::Weekly) {
        text = ", on";
        for (unsigned day = 0; day < kDaysInWeek; ++day) {
            if ((repeat.repeatOn >> day & 1u) != 0) {
                text += std::string(" ") + kWeekdays[day];
            }
        }
        text += std::string(", weeks from ") +
                (repeat.startOfWeek < kDaysInWeek ? kWeekdays[repeat.startOfWeek] : "Sun");
    } else if (repeat.type() == RepeatType::MonthlyByWeekday) {
        const unsigned week = repeat.repeatOn / kDaysInWeek;
        text = std::string(", on the ") + (week < std::size(kWeeks) ? kWeeks[week] : "last") + " " +
               kWeekdays[repeat.repeatOn % kDaysInWeek];
    }
    return text;
}

std::string repeatText(const DatebookRecord::Repeat& repeat) {
    if (repeat.type() == RepeatType::None) {
        return "type " + std::to_string(repeat.typeByte) + ", none";
    }
    const std::string end =
        repeat.end.value == HandheldDate::kNoDate ? "no end" : "until " + dateText(repeat.end);
    return std::string(kRepeatNames[repeat.typeByte]) + ", every " +
           std::to_string(repeat.frequency) + repeatOnText(repeat) + ", " + end;
}

std::string exceptionsText(const std::vector<HandheldDate>& dates) {
    std::string text;
    for (const HandheldDate& date : dates) {
        text += (text.empty() ? "" : " ") + dateText(date);
    }
    return text;
}

}  // namespace

std::optional<std::vector<RecordField>> datebookFields(std::string_view data) {
    const DatebookRecord record = DatebookRecord::decode(data);
    if (!record.complete) {
        return std::nullopt;
    }
    const bool untimed = record.untimed();
    char flags[8];
    std::snprintf(flags, sizeof flags, "0x%02x", record.flags);
    std::vector<RecordField> fields = {
        {"start", "start", untimed ? "none" : timeText(record.startHour, record.startMinute)},
        {"end", "end", untimed ? "none" : timeText(record.endHour, record.endMinute)},
        {"date", "date", dateText(record.date)},
        {"flags", "flags", flags},
    };
    if (record.alarm) {
        fields.push_back({"alarm", "alarm", alarmText(*record.alarm)});
    }
    if (record.repeat) {
        fields.push_back({"repeat", "repeat", repeatText(*record.repeat)});
    }
    if (record.exceptions) {
        fields.push_back({"exceptions", "exceptions", exceptionsText(*record.exceptions)});
    }
    if (record.description) {
        fields.push_back({"description", "description", *record.description});
    }
    if (record.note) {
        fields.push_back({"note", "note", *record.note});
    }
    return fields;
}

}  // namespace tambrell::tool
