#include "conduit/handheld/RepeatExpansion.h"

#include <gtest/gtest.h>

#include "conduit/handheld/DatebookRecord.h"

namespace tambrell {
namespace {

DatebookRecord repeating(const char* start, std::uint8_t type, std::uint8_t frequency,
                         std::uint8_t repeatOn, std::uint16_t end = HandheldDate::kNoDate) {
    DatebookRecord record;
    record.startHour = 9;
    record.date = HandheldDate::fromText(start);
    record.repeat = DatebookRecord::Repeat{type, HandheldDate{end}, frequency, repeatOn, 0};
    return record;
}

std::vector<std::string> occurrences(const DatebookRecord& record, const DateWindow& window) {
    std::vector<std::string> dates;
    RepeatExpansion(window, [&](const Occurrence& o) {
        dates.push_back(o.date.text());
    }).expand(record);
    return dates;
}

DateWindow windowOf(CalendarDate first, CalendarDate last) {
    return DateWindow{first.dayNumber(), last.dayNumber()};
}

// Values the handheld would not write must still give a bounded, sensible expansion.
TEST(RepeatExpansionTest, FaultyRules) {
    const DateWindow march = windowOf({2000, 3, 1}, {2000, 3, 31});
    const struct {
        const char* name;
        DatebookRecord record;
        std::vector<std::string> expected;
    } cases[] = {
        {"frequency 0 steps like 1",
         repeating("01.03.2000", 1, 0, 0, HandheldDate::fromText("03.03.2000").value),
         {"01.03.2000", "02.03.2000", "03.03.2000"}},
        {"an unknown type does not repeat", repeating("01.03.2000", 6, 1, 0), {"01.03.2000"}},
        {"an end before the start gives nothing",
         repeating("10.03.2000", 1, 1, 0, HandheldDate::fromText("01.03.2000").value),
         {}},
        {"a week beyond the fifth is the last",
         repeating("31.03.2000", 3, 1, 6 * 7 + 5),
         {"31.03.2000"}},
        {"weekly without days", repeating("01.03.2000", 2, 1, 0), {}},
        // A record dated after its rule's first day in the week or month: no occurrence before
        // the record's own date.
        {"monthly on the first Friday from Monday 20.03.", repeating("20.03.2000", 3, 1, 5), {}},
        {"weekly on Monday and Wednesday from Wednesday 08.03.",
         repeating("08.03.2000", 2, 1, 0x0A, HandheldDate::fromText("15.03.2000").value),
         {"08.03.2000", "13.03.2000", "15.03.2000"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(occurrences(c.record, march), c.expected) << c.name;
    }
}

// Rules from the handheld's first day without end, read through a window of a few days in
// 2020: the expansion passes over the 116 years before the window without forming a step.
TEST(RepeatExpansionTest, StepsBeforeAndAfterTheWindowAreNotFormed) {
    const DateWindow window = windowOf({2020, 6, 10}, {2020, 6, 16});
    const struct {
        const char* name;
        std::uint8_t type;
        std::uint8_t repeatOn;
        std::size_t mostSteps;
    } cases[] = {
        {"daily", 1, 0, 7},
        {"weekly on every day", 2, 0x7F, 14},
        {"monthly by weekday", 3, 8, 2},
        {"monthly by date", 4, 0, 2},
        {"yearly", 5, 0, 2},
    };
    for (const auto& c : cases) {
        std::size_t steps = 0;
        RepeatExpansion(window, [&](const Occurrence&) {
            ++steps;
        }).expand(repeating("01.01.1904", c.type, 1, c.repeatOn));
        EXPECT_LE(steps, c.mostSteps) << c.name;
    }
}

}  // namespace
}  // namespace tambrell
