#include "conduit/handheld/RepeatExpansion.h"

#include <algorithm>

#include "conduit/handheld/DatebookRecord.h"

namespace tambrell {

namespace {

constexpr std::int64_t kDaysInWeek = 7;
constexpr std::int64_t kMonthsInYear = 12;
constexpr unsigned kLastWeek = 4;

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    const std::int64_t r = a % b;
    return r < 0 ? r + b : r;
}

// The first multiple of `step` that is at least `offset`, and never below 0: the first step of a
// rule that can reach a day `offset` days, months or years after its start.
std::int64_t firstStepFrom(std::int64_t offset, std::int64_t step) {
    if (offset <= 0) {
        return 0;
    }
    return (offset + step - 1) / step * step;
}

std::int64_t monthIndex(const CalendarDate& date) {
    return date.year * kMonthsInYear + date.month - 1;
}

CalendarDate dayOfMonth(std::int64_t month, std::int64_t day) {
    return normaliseDate(0, month + 1, day);
}

std::int64_t daysInMonth(std::int64_t month) {
    return dayOfMonth(month + 1, 1).dayNumber() - dayOfMonth(month, 1).dayNumber();
}

// Week x 7 + weekday: the first to fourth such weekday of the month, or (week 4 and beyond, which
// the handheld does not write) the last.
std::int64_t weekdayInMonth(std::int64_t month, unsigned repeatOn) {
    const unsigned week = repeatOn / kDaysInWeek;
    const int weekday = static_cast<int>(repeatOn % kDaysInWeek);
    if (week < kLastWeek) {
        const int firstWeekday = dayOfMonth(month, 1).weekday();
        return 1 + floorMod(weekday - firstWeekday, kDaysInWeek) + kDaysInWeek * week;
    }
    const std::int64_t length = daysInMonth(month);
    const int lastWeekday = dayOfMonth(month, length).weekday();
    return length - floorMod(lastWeekday - weekday, kDaysInWeek);
}

}  // namespace

struct RepeatExpansion::Rule {
    CalendarDate start;
    CalendarDate end;
    std::int64_t step;
    const DatebookRecord::Repeat& repeat;

    [[nodiscard]] std::int64_t startDay() const { return start.dayNumber(); }
    [[nodiscard]] std::int64_t endDay() const { return end.dayNumber(); }
};

void RepeatExpansion::expand(const DatebookRecord& record) const {
    const CalendarDate start = record.date.toDate();
    if (record.repeatType() == RepeatType::None) {
        sink_(Occurrence{start, std::nullopt, 1});
        return;
    }
    const Rule rule{start, record.repeat->end.toDate(), record.repeat->step(), *record.repeat};
    // A rule that ends before it starts, or spans more days than a day count holds, has no day
    // count; it yields nothing.
    const std::int64_t span = rule.endDay() - rule.startDay();
    if (span < 0 || span >= kNoDayCount) {
        return;
    }
    switch (record.repeatType()) {
        case RepeatType::Daily:
            daily(rule, rule.step == 1 && record.untimed() && !record.exceptions);
            break;
        case RepeatType::Weekly:
            weekly(rule);
            break;
        case RepeatType::MonthlyByWeekday:
        case RepeatType::MonthlyByDate:
            monthly(rule);
            break;
        case RepeatType::Yearly:
            yearly(rule);
            break;
        case RepeatType::None:
            break;
    }
}

void RepeatExpansion::daily(const Rule& rule, bool asOneSpan) const {
    const std::int64_t span = rule.endDay() - rule.startDay();
    if (asOneSpan) {
        sink_(Occurrence{rule.start, rule.end, static_cast<std::uint16_t>(span + 1)});
        return;
    }
    const std::int64_t lastDay = std::min(rule.endDay(), window_.last);
    for (std::int64_t day =
             rule.startDay() + firstStepFrom(window_.first - rule.startDay(), rule.step);
         day <= lastDay; day += rule.step) {
        sink_(Occurrence{CalendarDate::fromDayNumber(day), std::nullopt, 1});
    }
}

// Every n-th week counts from the week of the start, weeks beginning on the record's first day
// of the week: so the days of a week before the start day stand in the first week but are not
// yet occurrences.
void RepeatExpansion::weekly(const Rule& rule) const {
    const int firstWeekday = rule.repeat.startOfWeek < kDaysInWeek ? rule.repeat.startOfWeek : 0;
    const std::int64_t firstWeek =
        rule.startDay() - floorMod(rule.start.weekday() - firstWeekday, kDaysInWeek);
    const std::int64_t period = kDaysInWeek * rule.step;
    const std::int64_t lastDay = std::min(rule.endDay(), window_.last);
    // The first week that still has a day in the window.
    const std::int64_t daysBeforeWindow = window_.first - (kDaysInWeek - 1) - firstWeek;
    for (std::int64_t week = firstWeek + firstStepFrom(daysBeforeWindow, period); week <= lastDay;
         week += period) {
        for (std::int64_t offset = 0; offset < kDaysInWeek; ++offset) {
            const auto weekday = static_cast<unsigned>((firstWeekday + offset) % kDaysInWeek);
            const std::int64_t day = week + offset;
            if ((rule.repeat.repeatOn >> weekday & 1u) != 0 && day >= rule.startDay()) {
                sink_(Occurrence{CalendarDate::fromDayNumber(day), rule.end, 1});
            }
        }
    }
}

// A month without the start's day of the month takes its last day instead.
void RepeatExpansion::monthly(const Rule& rule) const {
    const std::int64_t startMonth = monthIndex(rule.start);
    const std::int64_t lastMonth =
        std::min(monthIndex(rule.end), monthIndex(CalendarDate::fromDayNumber(window_.last)));
    const std::int64_t monthsBeforeWindow =
        monthIndex(CalendarDate::fromDayNumber(window_.first)) - startMonth;
    const bool byWeekday = rule.repeat.type() == RepeatType::MonthlyByWeekday;
    for (std::int64_t month = startMonth + firstStepFrom(monthsBeforeWindow, rule.step);
         month <= lastMonth; month += rule.step) {
        const std::int64_t day = byWeekday
                                     ? weekdayInMonth(month, rule.repeat.repeatOn)
                                     : std::min<std::int64_t>(rule.start.day, daysInMonth(month));
        const CalendarDate date = dayOfMonth(month, day);
        if (date.dayNumber() >= rule.startDay()) {
            sink_(Occurrence{date, rule.end, 1});
        }
    }
}

// 29 February carries over to 1 March in the years without it.
void RepeatExpansion::yearly(const Rule& rule) const {
    const std::int64_t lastYear =
        std::min(rule.end.year, CalendarDate::fromDayNumber(window_.last).year);
    const std::int64_t yearsBeforeWindow =
        CalendarDate::fromDayNumber(window_.first).year - rule.start.year;
    for (std::int64_t year = rule.start.year + firstStepFrom(yearsBeforeWindow, rule.step);
         year <= lastYear; year += rule.step) {
        sink_(Occurrence{normaliseDate(year, rule.start.month, rule.start.day), rule.end, 1});
    }
}

}  // namespace tambrell
