#include "conduit/handheld/RecordLayouts.h"

#include <gtest/gtest.h>

#include "conduit/data/CategoryList.h"
#include "data/ModelFixtures.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

using namespace std::string_literals;

const std::string kIds = "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"s;
const std::string kBlockHead = "\x00\x10"s;
const std::string kBlockTail = "\x00\x0F\x00\x00"s;

std::string label(std::string text) {
    text.resize(16, '\0');
    return text;
}

std::string bytesOf(const std::array<std::uint8_t, kCategoryAppInfoSize>& block) {
    return std::string(block.begin(), block.end());
}

TEST(RecordLayoutsTest, CategoryAppInfoHoldsLabelsIdsAndFixedBytes) {
    CategoryList categories(TraceLog::none());
    categories.addNames({"Vertrieb", "Technik und Wartung!"});

    const std::string expected = kBlockHead + label("Vertrieb") + label("Technik und War") +
                                 std::string(14 * 16, '\0') + kIds + kBlockTail;
    EXPECT_EQ(bytesOf(packCategoryAppInfo(categories)), expected);
}

TEST(RecordLayoutsTest, CategoryAppInfoLabelsOnlyTheFirstSixteenCategories) {
    CategoryList categories(TraceLog::none());
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i) {
        names.push_back("Kategorie " + std::to_string(i));
    }
    categories.addNames(names);

    std::string expected = kBlockHead;
    for (int i = 0; i < 16; ++i) {
        expected += label(names[i]);
    }
    expected += kIds + kBlockTail;
    EXPECT_EQ(bytesOf(packCategoryAppInfo(categories)), expected);
}

TEST(RecordLayoutsTest, NameRecordHoldsFullAndShortNameEachEndingWithNul) {
    struct Case {
        const char* name;
        std::string fullName;
        std::string shortName;
        std::uint16_t categoryId;
        std::string expected;
    };
    const Case cases[] = {
        {"9 and 2 characters", "Anna Berg", "AB", 3, "Anna Berg\0AB\0"s},
        {"empty names, no category", "", "", kNoCategoryId, "\0\0"s},
        {"a text ends at its first NUL", "Anna\0Berg"s, "AB", 3, "Anna\0AB\0"s},
    };
    for (const Case& c : cases) {
        Employee employee;
        employee.fullName = c.fullName;
        employee.shortName = c.shortName;
        employee.categoryId = c.categoryId;
        const std::optional<PackedRecord> record = packNameRecord(employee);
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->bytes, c.expected) << c.name;
        EXPECT_EQ(record->category, c.categoryId) << c.name;
    }
}

TEST(RecordLayoutsTest, AppointmentRecordHoldsTimesDatesAndTexts) {
    struct Case {
        const char* name;
        const char* startTime;
        const char* endTime;
        CalendarDate day;
        const char* lastDate;
        std::uint8_t tentative;
        std::string expected;
    };
    // Every case's entry starts on 24.12.1999.
    const Case cases[] = {
        {"one day, 09:30 to 10:00",
         "09:30:00",
         "10:00:00",
         {1999, 12, 24},
         "24.12.1999",
         0,
         "\x09\x1E\x0A\x00\xBF\x98\xBF\x98\xBF\x98"
         "Anna Berg\0AB\0Termin\0Besprechung\0"s},
        {"all day",
         "00:00:00",
         "23:59:00",
         {1999, 12, 24},
         "24.12.1999",
         0,
         "\x00\x00\x17\x3B\xBF\x98\xBF\x98\xBF\x98"
         "Anna Berg\0AB\0Termin\0Besprechung\0"s},
        {"the day, then the first and the last day",
         "08:00",
         "",
         {1999, 12, 25},
         "26.12.1999",
         0,
         "\x08\x00\x00\x00\xBF\x99\xBF\x98\xBF\x9A"
         "Anna Berg\0AB\0Termin\0Besprechung\0"s},
        {"tentative",
         "09:30:00",
         "10:00:00",
         {1999, 12, 24},
         "24.12.1999",
         0xFF,
         "\x09\x1E\x0A\x00\xBF\x98\xBF\x98\xBF\x98"
         "Anna Berg\0AB\0Termin\0Besprechung (vorl\xE4ufig)\0"s},
    };
    for (const Case& c : cases) {
        Appointment appointment = test::makeAppointment("Besprechung", "24.12.1999", 0);
        appointment.setText(EntryTexts::FullName, "Anna Berg");
        appointment.setText(EntryTexts::ShortName, "AB");
        appointment.setText(EntryTexts::StartTime, c.startTime);
        appointment.setText(EntryTexts::EndTime, c.endTime);
        appointment.setText(EntryTexts::LastDate, c.lastDate);
        appointment.setDate(c.day);
        appointment.tentative = c.tentative;
        appointment.categoryId = 7;
        const std::optional<PackedRecord> record = packAppointmentRecord(appointment);
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->bytes, c.expected) << c.name;
        EXPECT_EQ(record->category, 7) << c.name;
    }
}

std::optional<PackedRecord> nameRecordWithFullName(std::size_t length) {
    Employee employee;
    employee.fullName.assign(length, 'x');
    return packNameRecord(employee);
}

// Times, dates and four NULs take 14 bytes, the type text "Termin" 6.
constexpr std::size_t kBesidesSubject = 14 + 6;

std::optional<PackedRecord> appointmentWithSubject(std::size_t length, std::uint8_t tentative) {
    Appointment appointment = test::makeAppointment(std::string(length, 'x'), "24.12.1999", 0);
    appointment.tentative = tentative;
    return packAppointmentRecord(appointment);
}

TEST(RecordLayoutsTest, RecordsLargerThanTheBufferGiveNothing) {
    const std::size_t suffix = kTentativeSuffix.size();
    struct Case {
        const char* name;
        std::optional<PackedRecord> record;
        bool fits;
    };
    const Case cases[] = {
        {"name record of the buffer's size", nameRecordWithFullName(kRecordBufferSize - 2), true},
        {"name record one byte larger", nameRecordWithFullName(kRecordBufferSize - 1), false},
        {"appointment of the buffer's size",
         appointmentWithSubject(kRecordBufferSize - kBesidesSubject, 0), true},
        {"appointment one byte larger",
         appointmentWithSubject(kRecordBufferSize + 1 - kBesidesSubject, 0), false},
        {"tentative appointment of the buffer's size",
         appointmentWithSubject(kRecordBufferSize - kBesidesSubject - suffix, 0xFF), true},
        {"the suffix makes it one byte larger",
         appointmentWithSubject(kRecordBufferSize + 1 - kBesidesSubject - suffix, 0xFF), false},
        {"a megabyte of subject", appointmentWithSubject(std::size_t{1} << 20, 0), false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.record.has_value(), c.fits) << c.name;
        if (c.fits) {
            EXPECT_EQ(c.record->bytes.size(), kRecordBufferSize) << c.name;
        }
    }
}

}  // namespace
}  // namespace tambrell
