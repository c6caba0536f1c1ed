#include "conduit/data/CalendarDate.h"

#include <gtest/gtest.h>

namespace tambrell {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    int days;
    int months;
    int years;
    CalendarDate expected;
};

TEST(CalendarDateTest, ParseDateReadsAndNormalisesLikeTheCLibrary) {
    const ParseCase cases[] = {
        {"plain", "24.12.1999", 0, 0, 0, {1999, 12, 24}},
        {"two-digit 99 is 1999", "01.01.99", 0, 0, 0, {1999, 1, 1}},
        {"two-digit 31 is 2031", "01.01.31", 0, 0, 0, {2031, 1, 1}},
        {"two-digit 32 is 1932", "01.01.32", 0, 0, 0, {1932, 1, 1}},
        {"four-digit 2000 stays", "01.01.2000", 0, 0, 0, {2000, 1, 1}},
        {"month overflow into March", "31.01.2000", 0, 1, 0, {2000, 3, 2}},
        {"day 32 is the next month", "32.01.2001", 0, 0, 0, {2001, 2, 1}},
        {"day 0 is the last of the month before", "00.03.2000", 0, 0, 0, {2000, 2, 29}},
        {"month 13 is January", "01.13.2000", 0, 0, 0, {2001, 1, 1}},
        {"days added across a year end", "30.12.1999", 3, 0, 0, {2000, 1, 2}},
        {"negative days", "01.03.2000", -1, 0, 0, {2000, 2, 29}},
        {"years added", "29.02.2000", 0, 0, 1, {2001, 3, 1}},
        {"other separators", "05-06/2007", 0, 0, 0, {2007, 6, 5}},
        {"only ten characters count", "01.02.200345", 0, 0, 0, {2003, 2, 1}},
        {"short text: missing parts are 0", "15.", 0, 0, 0, {1999, 12, 15}},
        {"empty text", "", 0, 0, 0, {1999, 11, 30}},
        {"garbage", "ab.cd.efgh", 0, 0, 0, {1999, 11, 30}},
        {"one-digit fields shift the others", "1.2.2003", 0, 0, 0, {2002, 12, 1}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseDate(c.text, c.days, c.months, c.years), c.expected) << c.name;
        if (c.days == 0 && c.months == 0 && c.years == 0) {
            EXPECT_EQ(parseDayNumber(c.text), c.expected.dayNumber()) << c.name;
        }
    }
}

TEST(CalendarDateTest, DaysBetween) {
    struct Case {
        const char* first;
        const char* second;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {"01.03.2000", "01.03.2000", 0},      {"28.02.2000", "01.03.2000", 2},
        {"28.02.2001", "01.03.2001", 1},      {"10.05.1999", "10.05.2000", 366},
        {"02.03.2000", "01.03.2000", 0xFFFF}, {"01.01.1900", "05.06.2079", 65534},
        {"01.01.1900", "06.06.2079", 0xFFFF}, {"01.01.1900", "31.12.2099", 0xFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysBetween(c.first, c.second), c.expected) << c.first << " to " << c.second;
    }
}

TEST(CalendarDateTest, DayNumbersWalkTheCalendarDayByDay) {
    const int monthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CalendarDate date{1599, 12, 31};
    std::int64_t number = date.dayNumber();
    while (date.year < 2401) {
        const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
        const int length = monthLength[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
        if (++date.day > length) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
        ++number;
        ASSERT_EQ(date.dayNumber(), number) << date.text();
        ASSERT_EQ(CalendarDate::fromDayNumber(number), date) << date.text();
    }
    EXPECT_EQ((CalendarDate{1970, 1, 1}.dayNumber()), 0);
}

TEST(CalendarDateTest, TextPadsDayAndMonthAndWidensTheYear) {
    EXPECT_EQ((CalendarDate{2000, 3, 1}.text()), "01.03.2000");
    EXPECT_EQ((CalendarDate{999, 12, 31}.text()), "31.12. 999");
}

}  // namespace
}  // namespace tambrell
