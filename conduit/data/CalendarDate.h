#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tambrell {

// A day of the proleptic Gregorian calendar. Dates are plain calendar arithmetic: no time zone,
// no daylight saving, no limit to the years the C library's time functions could represent.
struct CalendarDate {
    std::int64_t year = 1970;
    int month = 1;
    int day = 1;

    // Days since 1970-01-01, negative before it.
    [[nodiscard]] std::int64_t dayNumber() const;
    [[nodiscard]] static CalendarDate fromDayNumber(std::int64_t days);
    // "%02d.%02d.%4d": day, month, year.
    [[nodiscard]] std::string text() const;
    // 0 Sunday, 1 Monday ... 6 Saturday.
    [[nodiscard]] int weekday() const;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The numbers of a date text "dd.mm.yyyy" as written, not normalised: the day from characters 1-2,
// the month from 4-5, the year from 7 on (of the first ten); two-digit years below 32 are 20xx,
// other two-digit years 19xx. Missing or non-numeric parts count as 0.
struct DateFields {
    std::int64_t day = 0;
    std::int64_t month = 0;
    std::int64_t year = 0;
};
[[nodiscard]] DateFields readDateFields(std::string_view text);

// The date of the given numbers, overflowing days and months carried the way mktime carries
// them: the 32nd day is the first of the next month, month 13 is January of the next year, day 0
// is the last of the previous month.
[[nodiscard]] CalendarDate normaliseDate(std::int64_t year, std::int64_t month, std::int64_t day);

// Reads a date text "dd.mm.yyyy" (two-digit years: below 32 is 20xx, else 19xx), adds the given
// days, months and years, and normalises overflowing days and months the way mktime does: the
// 32nd day is the first of the next month, month 13 is January of the next year, day 0 is the last
// of the previous month. Missing or non-numeric parts count as 0.
[[nodiscard]] CalendarDate ParseDate(std::string_view text, int daysToAdd = 0, int monthsToAdd = 0,
                                     int yearsToAdd = 0);

// The day number of ParseDate(text), without making the date: a model takes it for every entry.
[[nodiscard]] std::int64_t parseDayNumber(std::string_view text);

// Whole days from the first date text to the second. A second date before the first, or a span
// too long for 16 bits, gives 0xFFFF.
[[nodiscard]] std::uint16_t DaysBetween(std::string_view first, std::string_view second);

inline constexpr std::uint16_t kNoDayCount = 0xFFFF;

// A date written exactly "DD.MM.YYYY" that exists in the calendar, as a user gives the day a
// synchronisation starts from; nothing for any other text.
[[nodiscard]] std::optional<CalendarDate> parseExactDate(std::string_view text);

// Today in the local time zone.
[[nodiscard]] CalendarDate localToday();

}  // namespace tambrell
