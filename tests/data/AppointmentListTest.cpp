#include "conduit/data/AppointmentList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "TestFiles.h"
#include "conduit/data/CategoryList.h"
#include "conduit/data/EmployeeList.h"
#include "data/ModelFixtures.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

using test::makeRow;

struct Model {
    CategoryList categories{TraceLog::none()};
    EmployeeList employees{TraceLog::none()};
    AppointmentList appointments{TraceLog::none()};

    void expand(const ExportRow& row) {
        categories.addNames(row.categoryNames);
        employees.registerByCategories(categories, row);
        appointments.expandEntry(categories, employees, row);
    }
    std::vector<std::string> days() const {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < appointments.size(); ++i) {
            result.push_back(appointments.get(i)->categoryName() + " " +
                             appointments.get(i)->dateText());
        }
        return result;
    }
};

TEST(AppointmentListTest, ExpandsOneAppointmentPerCategoryAndDay) {
    Model model;
    ExportRow row = makeRow("ABE", {"Vertrieb", "Technik"}, "01.03.2000", "03.03.2000");
    row.endTime = "10:00:00";
    row.tentative = 0xFF;
    model.expand(row);
    EXPECT_EQ(model.days(), (std::vector<std::string>{"Vertrieb 01.03.2000", "Vertrieb 02.03.2000",
                                                      "Vertrieb 03.03.2000", "Technik 01.03.2000",
                                                      "Technik 02.03.2000", "Technik 03.03.2000"}));
    EXPECT_EQ(model.employees.findByShortName("ABE")->appointmentCount, 6);
    const Appointment& last = *model.appointments.get(5);
    EXPECT_EQ(last.categoryId, 1);
    EXPECT_EQ(last.date(), (CalendarDate{2000, 3, 3}));
    EXPECT_EQ(last.texts().firstDate(), "01.03.2000");
    EXPECT_EQ(last.texts().lastDate(), "03.03.2000");
    EXPECT_EQ(last.texts().endTime(), "10:00:00");
    EXPECT_EQ(last.tentative, 0xFF);
    EXPECT_EQ(last.texts().fullName(), "Full ABE");
}

TEST(AppointmentListTest, DaysRunFromTheEntryDateForTheSpanOfFirstToLast) {
    struct Case {
        const char* name;
        const char* first;
        const char* last;
        const char* entry;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one day", "01.03.2000", "01.03.2000", "01.03.2000", {"K 01.03.2000"}},
        {"across February's end",
         "28.02.2000",
         "01.03.2000",
         "28.02.2000",
         {"K 28.02.2000", "K 29.02.2000", "K 01.03.2000"}},
        {"entry date starts the days",
         "01.03.2000",
         "02.03.2000",
         "31.12.1999",
         {"K 31.12.1999", "K 01.01.2000"}},
        {"last date before the first is one day",
         "05.03.2000",
         "01.03.2000",
         "05.03.2000",
         {"K 05.03.2000"}},
        {"a span too long for 16 bits is one day",
         "01.01.1900",
         "31.12.2099",
         "01.01.1900",
         {"K 01.01.1900"}},
    };
    for (const Case& c : cases) {
        Model model;
        ExportRow row = makeRow("ABE", {"K"}, c.first, c.last);
        row.entryDate = c.entry;
        model.expand(row);
        EXPECT_EQ(model.days(), c.expected) << c.name;
    }
}

TEST(AppointmentListTest, NoCategoryNoAppointment) {
    Model model;
    model.expand(makeRow("ABE", {}));
    CategoryList other(TraceLog::none());
    model.appointments.expandEntry(other, model.employees, makeRow("ABE", {"Unbekannt"}));
    EXPECT_EQ(model.appointments.size(), 0u);
}

TEST(AppointmentListTest, SortsByCategoryDayAndStartTimeAsText) {
    Model model;
    const struct {
        const char* category;
        const char* date;
        const char* start;
    } rows[] = {
        {"Technik", "02.01.2001", "08:00:00"}, {"Technik", "31.12.2000", "9:00:00"},
        {"Technik", "31.12.2000", "10:00:00"}, {"Alpha", "05.05.2005", ""},
        {"Technik", "31.12.2000", "10:00:00"},
    };
    for (const auto& r : rows) {
        ExportRow row = makeRow("ABE", {r.category}, r.date, r.date);
        row.startTime = r.start;
        row.subject = std::string(r.date) + " " + r.start;
        model.expand(row);
    }
    model.appointments.get(2)->setText(EntryTexts::Subject, "first of two equals");
    model.appointments.sort();
    std::vector<std::string> order;
    for (std::size_t i = 0; i < model.appointments.size(); ++i) {
        order.emplace_back(model.appointments.get(i)->texts().subject());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"05.05.2005 ", "first of two equals", "31.12.2000 10:00:00",
                                        "31.12.2000 9:00:00", "02.01.2001 08:00:00"}));
}

// Start times compare by their first eight bytes before their texts; around that edge, and
// between days far apart, the order must still be the texts' and the calendar's.
TEST(AppointmentListTest, SortsStartTimesAroundEightBytesAndDaysFarApartAsTextsAndDays) {
    Model model;
    const struct {
        const char* date;
        const char* start;
    } rows[] = {
        {"01.01.2000", "123456789"}, {"01.01.2000", "12345678"},  {"01.01.2000", "1234567"},
        {"01.01.2000", "12345678"},  {"01.01.2000", "12345678:"}, {"01.01.2000", ""},
        {"31.12.9999", ""},          {"01.01.1900", "9"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        ExportRow row = makeRow("ABE", {"Technik"}, rows[i].date, rows[i].date);
        row.startTime = rows[i].start;
        row.subject = std::to_string(i);
        model.expand(row);
    }
    model.appointments.sort();
    std::string order;
    for (std::size_t i = 0; i < model.appointments.size(); ++i) {
        order += model.appointments.get(i)->texts().subject();
    }
    EXPECT_EQ(order, "75213046");
}

// A large list sorts in two halves side by side; its order must be that of one stable sort by
// the same rules.
TEST(AppointmentListTest, ALargeListSortsAsOneStableSortWould) {
    Model model;
    const char* categories[] = {"Technik", "Alpha", "Vertrieb"};
    const char* dates[] = {"31.12.1999", "01.01.2000", "02.01.2000", "01.01.1900"};
    const char* starts[] = {"", "09:00:00", "10:00:00", "10:00:00 lang", "10:00:00 la"};
    std::uint32_t seed = 7;
    const auto next = [&](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    struct Expected {
        std::string category;
        std::int64_t day;
        std::string start;
        std::string subject;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < 70'000; ++i) {
        const char* date = dates[next(4)];
        ExportRow row = makeRow("ABE", {categories[next(3)]}, date, date);
        row.startTime = starts[next(5)];
        row.subject = std::to_string(i);
        model.expand(row);
        expected.push_back(
            {row.categoryNames[0], parseDayNumber(date), row.startTime, row.subject});
    }
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        return std::tie(a.category, a.day, a.start) < std::tie(b.category, b.day, b.start);
    });
    model.appointments.sort();
    ASSERT_EQ(model.appointments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(model.appointments.get(i)->texts().subject(), expected[i].subject) << i;
    }
}

TEST(AppointmentListTest, WriteBackOrderIsNameSubjectAndFirstDateInCalendarOrder) {
    AppointmentList list(TraceLog::none());
    const struct {
        const char* name;
        const char* subject;
        const char* first;
    } items[] = {
        {"Bert", "A", "01.01.2000"},
        {"Anna", "B", "02.01.2001"},
        {"Anna", "B", "31.12.2000"},
        {"Anna", "A", "05.05.2005"},
    };
    for (const auto& item : items) {
        Appointment a = test::makeAppointment(item.subject, item.first, 0);
        a.setText(EntryTexts::FullName, item.name);
        list.append(a);
    }
    list.sortByEmployeeSubjectDate();
    std::vector<std::string> order;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryTexts& texts = list.get(i)->texts();
        order.push_back(std::string(texts.fullName()) + " " + std::string(texts.subject()) + " " +
                        std::string(texts.firstDate()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Anna A 05.05.2005", "Anna B 31.12.2000",
                                               "Anna B 02.01.2001", "Bert A 01.01.2000"}));
}

TEST(AppointmentListTest, DumpsShortAndDetailed) {
    test::TempDir dir;
    Model model;
    model.appointments = AppointmentList(TraceLog::open(dir.file("log.txt"), true));
    ExportRow row = makeRow("ABE", {"Technik"}, "01.03.2000", "02.03.2000");
    row.dayCount = 2;
    model.expand(row);
    model.appointments.dump(0);
    model.appointments.dump(1);
    model.appointments.dump(2);
    EXPECT_EQ(test::readBytes(dir.file("log.txt")),
              "\n\n2 TERMINEN\n\n"
              "01.03.2000- 02.03.2000: Full ABE, ABE, 2, Subject, Termin, \n  "
              "01.03.2000- 02.03.2000: Full ABE, ABE, 2, Subject, Termin, \n  "
              "Technik  1-3-2000  09:00:00  ABE  0  Subject  \n  "
              "Technik  2-3-2000  09:00:00  ABE  0  Subject  \n  ");
}

TEST(AppointmentListTest, IndexesOutOfRangeAreIgnored) {
    Model model;
    model.expand(makeRow("ABE", {"K"}));
    model.appointments.removeAt(1);
    EXPECT_EQ(model.appointments.get(1), nullptr);
    model.appointments.removeAt(0);
    EXPECT_EQ(model.appointments.size(), 0u);
}

// The list keeps its appointments in blocks of 1,024: positions on both sides of a block's end,
// a removal that moves every later appointment back across them, and a block emptied and begun
// again.
TEST(AppointmentListTest, PositionsHoldAcrossTheBlocks) {
    AppointmentList list(TraceLog::none());
    std::vector<std::int64_t> expected;
    const auto append = [&](std::int64_t day) {
        Appointment appointment;
        appointment.setDate(CalendarDate::fromDayNumber(day));
        list.append(appointment);
        expected.push_back(day);
    };
    const auto days = [&] {
        std::vector<std::int64_t> result;
        for (std::size_t i = 0; i < list.size(); ++i) {
            result.push_back(list.get(i)->dayNumber());
        }
        return result;
    };
    for (std::int64_t day = 0; day < 2 * 1024 + 1; ++day) {
        append(day);
    }
    EXPECT_EQ(days(), expected);
    for (const std::size_t position : {std::size_t{1023}, std::size_t{0}, std::size_t{1024}}) {
        list.removeAt(position);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(position));
        EXPECT_EQ(days(), expected) << "after removing position " << position;
    }
    append(5000);
    append(5001);
    EXPECT_EQ(list.size(), 2 * 1024u);
    EXPECT_EQ(days(), expected);
    EXPECT_EQ(list.get(2 * 1024), nullptr);
}

}  // namespace
}  // namespace tambrell
