#include "conduit/handheld/HandheldDate.h"

#include <gtest/gtest.h>

namespace tambrell {
namespace {

TEST(HandheldDateTest, FromTextPacksYearSince1904MonthAndDay) {
    struct Case {
        const char* name;
        const char* text;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {"four-digit year", "24.12.1999", 0xBF98},
        {"two-digit 05 is 2005", "01.01.05", 0xCA21},
        {"two-digit 31 is 2031", "01.01.31", 65057},
        {"two-digit 32 is 1932", "01.01.32", 14369},
        {"the first day", "01.01.1904", 33},
        {"the last day", "31.12.2031", 0xFF9F},
        {"2032 wraps to 1904", "01.01.2032", 33},
        {"1903 wraps to 2031", "01.01.1903", 65057},
        {"other separators", "24/12/1999", 0xBF98},
        {"fixed positions, whatever stands between", "1234567890", 51628},
        {"only ten characters count", "01.02.200345", 50753},
        {"one-digit fields shift the others", "1.2.2003", 50689},
        {"blanks before a field", " 1. 2.2000", 49217},
        {"a negative day", "-1.01.2000", 49183},
        {"short text: missing fields are 0, year 2000", "15.", 49167},
        {"empty text", "", 49152},
        {"garbage", "ab.cd.efgh", 49152},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HandheldDate::fromText(c.text).value, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tambrell
