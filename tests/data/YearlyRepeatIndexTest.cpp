#include "conduit/data/YearlyRepeatIndex.h"

#include <gtest/gtest.h>

#include "conduit/data/AppointmentList.h"
#include "conduit/data/ExportRow.h"
#include "data/ModelFixtures.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

using test::makeAppointment;

// The test as it reads: every later all-day appointment with the same subject is compared.
bool straightforwardYearlyRepeat(AppointmentList& list, std::size_t i) {
    Appointment& a = *list.get(i);
    for (std::size_t j = i + 1; j < list.size(); ++j) {
        const Appointment& later = *list.get(j);
        if ((later.flags & kAllDayFlag) == 0 || later.texts().subject() != a.texts().subject()) {
            continue;
        }
        const std::uint16_t one = DaysBetween(later.texts().firstDate(), a.texts().firstDate());
        const std::uint16_t other = DaysBetween(a.texts().firstDate(), later.texts().firstDate());
        if (one == 365 || one == 366 || other == 365 || other == 366) {
            a.setText(EntryTexts::TypeText, "Jahrestag");
            a.flags &= static_cast<std::uint16_t>(~kAllDayFlag);
            return true;
        }
    }
    return false;
}

TEST(YearlyRepeatIndexTest, Cases) {
    struct Case {
        const char* name;
        std::vector<Appointment> list;
        bool expected;
    };
    const Case cases[] = {
        {"all-day twin one year later",
         {makeAppointment("Fest", "10.05.1999", 0), makeAppointment("Fest", "10.05.2000", 0x20)},
         true},
        {"twin one year earlier, standing later in the list",
         {makeAppointment("Fest", "10.05.2000", 0x20), makeAppointment("Fest", "10.05.1999", 0x20)},
         true},
        {"365 days",
         {makeAppointment("F", "01.03.2001", 0), makeAppointment("F", "01.03.2002", 0x20)},
         true},
        {"364 days",
         {makeAppointment("F", "01.03.2001", 0), makeAppointment("F", "28.02.2002", 0x20)},
         false},
        {"367 days",
         {makeAppointment("F", "01.03.2001", 0), makeAppointment("F", "03.03.2002", 0x20)},
         false},
        {"the twin must be all-day",
         {makeAppointment("Fest", "10.05.1999", 0), makeAppointment("Fest", "10.05.2000", 0x10)},
         false},
        {"the subject must match exactly",
         {makeAppointment("Fest", "10.05.1999", 0), makeAppointment("fest", "10.05.2000", 0x20)},
         false},
        {"only later positions count",
         {makeAppointment("Fest", "10.05.2000", 0x20), makeAppointment("Fest", "10.05.1999", 0)},
         false},
    };
    for (const Case& c : cases) {
        AppointmentList list(TraceLog::none());
        for (const Appointment& a : c.list) {
            list.append(a);
        }
        const std::uint16_t flagsBefore = list.get(0)->flags;
        const YearlyRepeatIndex index(list);
        EXPECT_EQ(index.isYearlyRepeat(0, *list.get(0)), c.expected) << c.name;
        EXPECT_EQ(list.get(0)->texts().typeText(), c.expected ? "Jahrestag" : "Termin") << c.name;
        EXPECT_EQ(list.get(0)->flags, c.expected ? flagsBefore & ~0x20 : flagsBefore) << c.name;
    }
}

TEST(YearlyRepeatIndexTest, AgreesWithTheStraightforwardTestInAnAscendingLoop) {
    // The last rounds are large enough for the index to outgrow its first table.
    constexpr int kSmallRounds = 200;
    constexpr int kRounds = 210;
    std::vector<std::string> subjects;
    for (int s = 0; s < 60; ++s) {
        subjects.push_back("S" + std::to_string(s));
    }
    const char* dates[] = {"28.02.1999", "01.03.1999", "29.02.2000", "28.02.2000",
                           "01.03.2000", "28.02.2001", "01.03.2001", "02.03.2001"};
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int round = 0; round < kRounds; ++round) {
        AppointmentList indexed(TraceLog::none());
        AppointmentList plain(TraceLog::none());
        const bool small = round < kSmallRounds;
        const std::uint32_t size = small ? next(12) : 300;
        const std::uint32_t subjectCount = small ? 3 : 60;
        for (std::uint32_t k = 0; k < size; ++k) {
            // Now and then another day of the entry before, sharing its texts.
            const Appointment a =
                k > 0 && next(4) == 0
                    ? *indexed.get(k - 1)
                    : makeAppointment(subjects[next(subjectCount)], dates[next(8)],
                                      static_cast<std::uint16_t>(next(2) * 0x20));
            indexed.append(a);
            plain.append(a);
        }
        const YearlyRepeatIndex index(indexed);
        for (std::size_t i = 0; i < size; ++i) {
            ASSERT_EQ(index.isYearlyRepeat(i, *indexed.get(i)),
                      straightforwardYearlyRepeat(plain, i))
                << "round " << round << ", position " << i;
            ASSERT_EQ(indexed.get(i)->flags, plain.get(i)->flags);
        }
    }
}

}  // namespace
}  // namespace tambrell
