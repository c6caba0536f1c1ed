#include "conduit/data/CalendarDate.h"

#include <cstdio>
#include <ctime>

#include "conduit/data/DecimalText.h"

namespace tambrell {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Howard Hinnant's days_from_civil, for month 1..12 and any year.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::int64_t CalendarDate::dayNumber() const {
    return daysFromCivil(year, month, day);
}

CalendarDate CalendarDate::fromDayNumber(std::int64_t days) {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int CalendarDate::weekday() const {
    // 1 January 1970 was a Thursday.
    const std::int64_t days = dayNumber() + 4;
    return static_cast<int>(days - floorDiv(days, 7) * 7);
}

std::string CalendarDate::text() const {
    // Spelled out for the dates of four-digit years: every day of every entry is formatted, and
    // the printf family was the slowest step of expanding an entry into its days.
    if (day >= 0 && day <= 99 && month >= 0 && month <= 99 && year >= 1000 && year <= 9999) {
        const auto digit = [](std::int64_t value) { return static_cast<char>('0' + value % 10); };
        const char text[] = {digit(day / 10),    digit(day),        '.',
                             digit(month / 10),  digit(month),      '.',
                             digit(year / 1000), digit(year / 100), digit(year / 10),
                             digit(year)};
        return std::string(text, sizeof text);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%4lld", day, month,
                  static_cast<long long>(year));
    return buffer;
}

DateFields readDateFields(std::string_view text) {
    text = text.substr(0, 10);
    DateFields fields{parseDecimalField(text, 0, 2), parseDecimalField(text, 3, 2),
                      parseDecimalField(text, 6, 4)};
    if (fields.year < 32) {
        fields.year += 2000;
    } else if (fields.year < 100) {
        fields.year += 1900;
    }
    return fields;
}

namespace {

std::int64_t normalisedDayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
    const std::int64_t monthIndex = month - 1;
    year += floorDiv(monthIndex, 12);
    const int normalMonth = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
    return daysFromCivil(year, normalMonth, 1) + day - 1;
}

}  // namespace

CalendarDate normaliseDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    return CalendarDate::fromDayNumber(normalisedDayNumber(year, month, day));
}

CalendarDate ParseDate(std::string_view text, int daysToAdd, int monthsToAdd, int yearsToAdd) {
    const auto [day, month, year] = readDateFields(text);
    return normaliseDate(year + yearsToAdd, month + monthsToAdd, day + daysToAdd);
}

std::int64_t parseDayNumber(std::string_view text) {
    const auto [day, month, year] = readDateFields(text);
    return normalisedDayNumber(year, month, day);
}

std::uint16_t DaysBetween(std::string_view first, std::string_view second) {
    const std::int64_t days = parseDayNumber(second) - parseDayNumber(first);
    if (days < 0 || days >= kNoDayCount) {
        return kNoDayCount;
    }
    return static_cast<std::uint16_t>(days);
}

std::optional<CalendarDate> parseExactDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.' ||
        text.find_first_not_of("0123456789.") != std::string_view::npos) {
        return std::nullopt;
    }
    const DateFields fields = readDateFields(text);
    const CalendarDate date = normaliseDate(fields.year, fields.month, fields.day);
    if (date.year != fields.year || date.month != fields.month || date.day != fields.day) {
        return std::nullopt;
    }
    return date;
}

CalendarDate localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tambrell
