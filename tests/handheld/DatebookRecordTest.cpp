#include "conduit/handheld/DatebookRecord.h"

#include <gtest/gtest.h>

namespace tambrell {
namespace {

// "Test 3" as the device wrote it: 08:00 to 18:00 on 20.02.2021, weekly on Saturdays without
// end; the byte after the flags (0x28) and the byte after the repeat type (0x0F) are garbage.
const std::string kDeviceRecord(
    "\x08\x00\x12\x00\xEA\x54\x24\x28\x02\x0F\xFF\xFF\x01\x40\x00\xC0Test 3\0", 23);

// Every optional field: a 5-minute alarm, daily every 2 days to 01.04.2000, exceptions 02.03.
// and 04.03.2000, description, note.
const std::string kFullRecord(
    "\x09\x1E\x0A\x00\xC0\x61\x7C\x00"
    "\x05\x00"
    "\x01\x00\xC0\x81\x02\x00\x00\x00"
    "\x00\x02\xC0\x62\xC0\x64"
    "Desc\0Note\0",
    34);

TEST(DatebookRecordTest, DecodesWhatTheDeviceWroteAndIgnoresItsReservedBytes) {
    const DatebookRecord record = DatebookRecord::decode(kDeviceRecord);
    EXPECT_TRUE(record.complete);
    EXPECT_EQ(record.startHour, 8);
    EXPECT_EQ(record.endHour, 18);
    EXPECT_EQ(record.date.toDate(), (CalendarDate{2021, 2, 20}));
    EXPECT_FALSE(record.alarm);
    ASSERT_TRUE(record.repeat);
    EXPECT_EQ(record.repeatType(), RepeatType::Weekly);
    EXPECT_EQ(record.repeat->end.toDate(), (CalendarDate{2031, 12, 31}));
    EXPECT_EQ(record.repeat->repeatOn, 0x40);
    EXPECT_EQ(record.description, "Test 3");
    EXPECT_FALSE(record.note);
    EXPECT_FALSE(record.exceptions);
}

TEST(DatebookRecordTest, DecodesEveryOptionalFieldInItsOrder) {
    const DatebookRecord record = DatebookRecord::decode(kFullRecord);
    EXPECT_TRUE(record.complete);
    ASSERT_TRUE(record.alarm);
    EXPECT_EQ(record.alarm->advance, 5);
    ASSERT_TRUE(record.repeat);
    EXPECT_EQ(record.repeatType(), RepeatType::Daily);
    EXPECT_EQ(record.repeat->step(), 2u);
    EXPECT_EQ(record.repeat->end.toDate(), (CalendarDate{2000, 4, 1}));
    ASSERT_TRUE(record.exceptions);
    ASSERT_EQ(record.exceptions->size(), 2u);
    EXPECT_EQ((*record.exceptions)[1].toDate(), (CalendarDate{2000, 3, 4}));
    EXPECT_EQ(record.description, "Desc");
    EXPECT_EQ(record.note, "Note");
}

// Cut anywhere, a record decodes what it still holds and says it is not whole.
TEST(DatebookRecordTest, ATruncatedRecordDecodesAsFarAsItGoes) {
    for (std::size_t length = 0; length < kFullRecord.size(); ++length) {
        const DatebookRecord record = DatebookRecord::decode(kFullRecord.substr(0, length));
        EXPECT_FALSE(record.complete) << length;
        if (record.exceptions) {
            EXPECT_LE(record.exceptions->size(), 2u) << length;
        }
        if (record.description) {
            EXPECT_EQ(std::string("Desc").find(*record.description), 0u) << length;
        }
        if (record.note) {
            EXPECT_EQ(std::string("Note").find(*record.note), 0u) << length;
        }
    }
}

TEST(DatebookRecordTest, FaultyRecords) {
    const struct {
        const char* name;
        std::string bytes;
        RepeatType repeat;
        std::size_t exceptions;
        const char* description;
    } cases[] = {
        {"an exception count past the end takes the rest as dates",
         std::string("\x09\x00\x0A\x00\xC0\x61\x0C\x00\x03\xE8\xC0\x62"
                     "Desc",
                     16),
         RepeatType::None, 3, nullptr},
        {"a description without its NUL",
         std::string("\x09\x00\x0A\x00\xC0\x61\x04\x00"
                     "Desc",
                     12),
         RepeatType::None, 0, "Desc"},
        {"a repeat type the handheld does not know",
         std::string("\x09\x00\x0A\x00\xC0\x61\x20\x00\x09\x00\xFF\xFF\x01\x00\x00\x00", 16),
         RepeatType::None, 0, nullptr},
        {"flags announcing fields past the end", std::string("\x09\x00\x0A\x00\xC0\x61\x7C\x00", 8),
         RepeatType::None, 0, nullptr},
    };
    for (const auto& c : cases) {
        const DatebookRecord record = DatebookRecord::decode(c.bytes);
        EXPECT_EQ(record.repeatType(), c.repeat) << c.name;
        EXPECT_EQ(record.exceptions ? record.exceptions->size() : 0u, c.exceptions) << c.name;
        EXPECT_EQ(record.description.value_or("(none)"),
                  c.description == nullptr ? "(none)" : c.description)
            << c.name;
    }
}

}  // namespace
}  // namespace tambrell
