#include "conduit/handheld/HandheldTime.h"

#include <gtest/gtest.h>

namespace tambrell {
namespace {

TEST(HandheldTimeTest, FromTextReadsHourAndMinute) {
    struct Case {
        const char* name;
        const char* text;
        HandheldTime expected;
    };
    const Case cases[] = {
        {"hours and minutes", "09:30", {9, 30}},
        {"seconds are ignored", "23:59:45", {23, 59}},
        {"midnight", "00:00:00", {0, 0}},
        {"empty text", "", {0, 0}},
        {"hour only", "7", {7, 0}},
        {"one-digit minute", "12:5", {12, 5}},
        {"one-digit hour shifts the minute", "9:30", {9, 0}},
        {"a negative hour keeps its low 8 bits", "-1:05", {255, 5}},
        {"garbage", "ab:cd", {0, 0}},
    };
    for (const Case& c : cases) {
        const HandheldTime time = HandheldTime::fromText(c.text);
        EXPECT_EQ(time.hour, c.expected.hour) << c.name;
        EXPECT_EQ(time.minute, c.expected.minute) << c.name;
    }
}

}  // namespace
}  // namespace tambrell
