#include "conduit/handheld/RemoteCalendarDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/ProgressDisplay.h"
#include "data/ModelFixtures.h"
#include "handheld/DatebookFixture.h"
#include "handheld/RecordingProgress.h"
#include "platform/PdbFolderSyncService.h"

namespace tambrell {
namespace {

const std::string kTestData = TAMBRELL_TEST_DATA;
const CalendarDate kToday{2000, 3, 1};

using AdjustSettings = std::function<void(Settings&)>;

void handheldUserSettings(Settings& settings, const std::string& workingDirectory) {
    test::useDefaults(settings);
    settings.lastHandheldUser = "Anna J\xE4ger";
    settings.lastHandheldUserShort = "AJA";
    settings.group = "vertrieb";
    settings.workingDirectory = workingDirectory;
}

ReadBackStatus readFolder(const std::string& folder, ExportFile& file, const Settings& settings,
                          const CalendarDate& today, ProgressDisplay* progress = nullptr) {
    PdbFolderSyncService service(folder, "Palm Tester");
    RemoteCalendarDatabase calendar("", service);
    calendar.setProgressDisplay(progress);
    EXPECT_TRUE(calendar.openHandheldCalendar()) << calendar.lastServiceError();
    return calendar.readHandheldCalendar(file, settings, today);
}

// One line per appointment of the category "Palm": day, times, type, flag word, subject, and
// the span of an entry of several days.
std::vector<std::string> palmAppointments(ExportFile& file) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < file.appointments().size(); ++i) {
        const Appointment& a = *file.appointments().get(i);
        if (a.categoryName() != "Palm") {
            continue;
        }
        const EntryTexts& t = a.texts();
        char flags[8];
        std::snprintf(flags, sizeof flags, "0x%02x", a.flags);
        std::string line = a.dateText();
        for (const std::string_view part :
             {std::string_view(" "), t.startTime(), std::string_view("-"), t.endTime(),
              std::string_view(" "), t.typeText(), std::string_view(" "), std::string_view(flags),
              std::string_view(" "), t.subject()}) {
            line += part;
        }
        if (t.firstDate() != t.lastDate()) {
            line.append(" [").append(t.firstDate()).append("..").append(t.lastDate()).append("]");
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> readBack(const std::string& entries, const AdjustSettings& adjust,
                                  const CalendarDate& today) {
    test::TempDir dir;
    test::writeDatebook(entries, dir.file("DatebookDB.pdb"));
    Settings settings;
    handheldUserSettings(settings, dir.path());
    if (adjust) {
        adjust(settings);
    }
    ExportFile file(dir.file("vertrieb.db"), std::string());
    EXPECT_EQ(readFolder(dir.path(), file, settings, today), ReadBackStatus::Read);
    return palmAppointments(file);
}

AdjustSettings yearly(const char* value) {
    return [value](Settings& s) { s.yearlyExport = value; };
}

AdjustSettings window(const char* daysBack, const char* daysAhead) {
    return [daysBack, daysAhead](Settings& s) {
        s.oldEntryDays = daysBack;
        s.newEntryDays = daysAhead;
    };
}

// Today is 01.03.2000 and the window runs from 20.02.2000 to 01.03.2001 unless a case says
// otherwise.
TEST(RemoteCalendarDatabaseTest, EntriesBecomeAppointmentsByTheirRules) {
    const struct {
        const char* name;
        std::string entries;
        AdjustSettings adjust;
        std::vector<std::string> expected;
    } cases[] = {
        {"a timed entry",
         R"([{"date":"15.03.2000","start":"09:00","end":"10:00","description":"Arzt"}])",
         nullptr,
         {"15.03.2000 09:00:00-10:00:00 Termin 0x00 Arzt"}},
        {"an untimed entry is an all-day event",
         R"([{"date":"15.03.2000","description":"Messe"}])",
         nullptr,
         {"15.03.2000 00:00:00-23:59:00 Veranstaltung 0x22 Messe"}},
        {"an untimed yearly entry is an anniversary",
         R"([{"date":"10.05.1990","description":"Geburtstag","repeat":{"type":"yearly"}}])",
         yearly("1"),
         {"10.05.2000 00:00:00-23:59:00 Jahrestag 0x21 Geburtstag"}},
        {"anniversaries only when sent",
         R"([{"date":"10.05.1990","description":"Geburtstag","repeat":{"type":"yearly"}}])",
         yearly("0"),
         {}},
        {"a private entry",
         R"([{"date":"15.03.2000","start":"09:00","end":"10:00","description":"Zahnarzt",
              "private":true}])",
         nullptr,
         {"15.03.2000 09:00:00-10:00:00 Termin 0x10 Zahnarzt"}},
        {"private entries only when taken",
         R"([{"date":"15.03.2000","start":"09:00","end":"10:00","description":"Zahnarzt",
              "private":true}])",
         [](Settings& s) { s.privateExport = "0"; },
         {}},
        {"the first line of the description, cut to 36 characters",
         R"([{"date":"15.03.2000","start":"09:00","end":"10:00",
              "description":"Eine sehr lange erste Zeile, die weitergeht als 36 Zeichen\nZwei\nDrei",
              "note":"Notiz"}])",
         nullptr,
         {"15.03.2000 09:00:00-10:00:00 Termin 0x00 Eine sehr lange erste Zeile, die wei"}},
        {"the window's first and last day",
         R"([{"date":"19.02.2000","start":"09:00","end":"10:00","description":"vorher"},
             {"date":"20.02.2000","start":"09:00","end":"10:00","description":"erster"},
             {"date":"01.03.2001","start":"09:00","end":"10:00","description":"letzter"},
             {"date":"02.03.2001","start":"09:00","end":"10:00","description":"danach"}])",
         nullptr,
         {"20.02.2000 09:00:00-10:00:00 Termin 0x00 erster",
          "01.03.2001 09:00:00-10:00:00 Termin 0x00 letzter"}},
        {"every third day",
         R"([{"date":"25.02.2000","start":"07:00","end":"07:30","description":"Laufen",
              "repeat":{"type":"daily","frequency":3,"end":"07.03.2000"}}])",
         nullptr,
         {"25.02.2000 07:00:00-07:30:00 Termin 0x00 Laufen",
          "28.02.2000 07:00:00-07:30:00 Termin 0x00 Laufen",
          "02.03.2000 07:00:00-07:30:00 Termin 0x00 Laufen",
          "05.03.2000 07:00:00-07:30:00 Termin 0x00 Laufen"}},
        {"an untimed daily entry is one entry over its own dates, with its days in the window",
         R"([{"date":"10.02.2000","description":"Urlaub",
              "repeat":{"type":"daily","end":"22.02.2000"}}])",
         nullptr,
         {"20.02.2000 00:00:00-23:59:00 Veranstaltung 0x22 Urlaub [10.02.2000..22.02.2000]",
          "21.02.2000 00:00:00-23:59:00 Veranstaltung 0x22 Urlaub [10.02.2000..22.02.2000]",
          "22.02.2000 00:00:00-23:59:00 Veranstaltung 0x22 Urlaub [10.02.2000..22.02.2000]"}},
        {"an untimed daily entry with exceptions stays day by day",
         R"([{"date":"01.03.2000","description":"Messe",
              "repeat":{"type":"daily","end":"03.03.2000"},"exceptions":["02.03.2000"]}])",
         nullptr,
         {"01.03.2000 00:00:00-23:59:00 Veranstaltung 0x22 Messe",
          "03.03.2000 00:00:00-23:59:00 Veranstaltung 0x22 Messe"}},
        {"weekly on Monday and Wednesday up to its end",
         R"([{"date":"06.03.2000","start":"08:00","end":"09:00","description":"Jour fixe",
              "repeat":{"type":"weekly","end":"20.03.2000","days":["Mon","Wed"]}}])",
         nullptr,
         {"06.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe",
          "08.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe",
          "13.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe",
          "15.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe",
          "20.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe"}},
        {"exception dates are left out",
         R"([{"date":"06.03.2000","start":"08:00","end":"09:00","description":"Jour fixe",
              "repeat":{"type":"weekly","end":"20.03.2000","days":["Mon","Wed"]},
              "exceptions":["08.03.2000","15.03.2000"]}])",
         nullptr,
         {"06.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe",
          "13.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe",
          "20.03.2000 08:00:00-09:00:00 Termin 0x00 Jour fixe"}},
        {"every second week counts weeks from Sunday",
         R"([{"date":"03.03.2000","start":"08:00","end":"09:00","description":"Team",
              "repeat":{"type":"weekly","frequency":2,"end":"31.03.2000","days":["Sun","Fri"]}}])",
         nullptr,
         {"03.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "12.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "17.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "26.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "31.03.2000 08:00:00-09:00:00 Termin 0x00 Team"}},
        {"every second week counts weeks from Monday when the entry says so",
         R"([{"date":"03.03.2000","start":"08:00","end":"09:00","description":"Team",
              "repeat":{"type":"weekly","frequency":2,"end":"31.03.2000","days":["Sun","Fri"],
                        "start_of_week":1}}])",
         nullptr,
         {"03.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "05.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "17.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "19.03.2000 08:00:00-09:00:00 Termin 0x00 Team",
          "31.03.2000 08:00:00-09:00:00 Termin 0x00 Team"}},
        {"an untimed weekly entry without end, cut by the window",
         R"([{"date":"05.02.2000","description":"Markt","repeat":{"type":"weekly","days":["Sat"]}}])",
         window("10", "20"),
         {"26.02.2000 00:00:00-23:59:00 Veranstaltung 0x22 Markt",
          "04.03.2000 00:00:00-23:59:00 Veranstaltung 0x22 Markt",
          "11.03.2000 00:00:00-23:59:00 Veranstaltung 0x22 Markt",
          "18.03.2000 00:00:00-23:59:00 Veranstaltung 0x22 Markt"}},
        {"the last Friday of months of five and of four Fridays",
         R"([{"date":"31.03.2000","start":"12:00","end":"13:00","description":"Abschluss",
              "repeat":{"type":"monthly-weekday","week":4,"weekday":"Fri","end":"30.06.2000"}}])",
         nullptr,
         {"31.03.2000 12:00:00-13:00:00 Termin 0x00 Abschluss",
          "28.04.2000 12:00:00-13:00:00 Termin 0x00 Abschluss",
          "26.05.2000 12:00:00-13:00:00 Termin 0x00 Abschluss",
          "30.06.2000 12:00:00-13:00:00 Termin 0x00 Abschluss"}},
        {"the second Tuesday",
         R"([{"date":"14.03.2000","start":"12:00","end":"13:00","description":"Runde",
              "repeat":{"type":"monthly-weekday","week":1,"weekday":"Tue","end":"30.05.2000"}}])",
         nullptr,
         {"14.03.2000 12:00:00-13:00:00 Termin 0x00 Runde",
          "11.04.2000 12:00:00-13:00:00 Termin 0x00 Runde",
          "09.05.2000 12:00:00-13:00:00 Termin 0x00 Runde"}},
        {"monthly on the 31st falls on the last day of shorter months",
         R"([{"date":"31.01.2000","start":"12:00","end":"13:00","description":"Miete",
              "repeat":{"type":"monthly-date","end":"30.04.2000"}}])",
         nullptr,
         {"29.02.2000 12:00:00-13:00:00 Termin 0x00 Miete",
          "31.03.2000 12:00:00-13:00:00 Termin 0x00 Miete",
          "30.04.2000 12:00:00-13:00:00 Termin 0x00 Miete"}},
        {"monthly by date ends at its end date",
         R"([{"date":"15.03.2000","start":"12:00","end":"13:00","description":"Zahltag",
              "repeat":{"type":"monthly-date","end":"10.05.2000"}}])",
         nullptr,
         {"15.03.2000 12:00:00-13:00:00 Termin 0x00 Zahltag",
          "15.04.2000 12:00:00-13:00:00 Termin 0x00 Zahltag"}},
        {"yearly on 29 February is 1 March in other years",
         R"([{"date":"29.02.1996","start":"10:00","end":"11:00","description":"Schalttag",
              "repeat":{"type":"yearly","end":"31.12.2001"}}])",
         window("3650", "-1"),
         {"29.02.1996 10:00:00-11:00:00 Termin 0x00 Schalttag",
          "01.03.1997 10:00:00-11:00:00 Termin 0x00 Schalttag",
          "01.03.1998 10:00:00-11:00:00 Termin 0x00 Schalttag",
          "01.03.1999 10:00:00-11:00:00 Termin 0x00 Schalttag",
          "29.02.2000 10:00:00-11:00:00 Termin 0x00 Schalttag",
          "01.03.2001 10:00:00-11:00:00 Termin 0x00 Schalttag"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readBack(c.entries, c.adjust, kToday), c.expected) << c.name;
    }
}

TEST(RemoteCalendarDatabaseTest, TheEntriesAreTheHandheldUsers) {
    const struct {
        const char* name;
        bool knownInTheExport;
        std::vector<std::string> employees;
        std::string displayName;
        std::vector<std::string> categories;
    } cases[] = {
        {"a user the export does not know",
         false,
         {"AJA/Palm", "AJA/Alle"},
         "J\xE4ger, Anna",
         {"Palm", "Alle"}},
        {"an employee of the export", true, {"AJA/Vertrieb"}, "AJA, Display", {"Vertrieb"}},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::writeDatebook(
            R"([{"date":"15.03.2000","start":"09:00","end":"10:00","description":"Arzt"},
                {"date":"16.03.2000","start":"09:00","end":"10:00","description":"Arzt"}])",
            dir.file("DatebookDB.pdb"));
        Settings settings;
        handheldUserSettings(settings, dir.path());
        ExportFile file(dir.file("vertrieb.db"), std::string());
        file.setUserShortName("AJA");
        if (c.knownInTheExport) {
            file.categories().addNames({"Vertrieb"});
            file.allEmployees().registerByCategories(file.categories(),
                                                     test::makeRow("AJA", {"Vertrieb"}));
        }
        ASSERT_EQ(readFolder(dir.path(), file, settings, kToday), ReadBackStatus::Read);
        EXPECT_EQ(test::shortNamesOf(file.employees()), c.employees) << c.name;
        EXPECT_EQ(file.allEmployees().get(0)->shortName, "AJA") << c.name;
        ASSERT_EQ(file.appointments().size(), 2 * c.categories.size()) << c.name;
        ASSERT_EQ(file.otherAppointments().size(), file.appointments().size()) << c.name;
        for (std::size_t i = 0; i < file.appointments().size(); ++i) {
            const Appointment& a = *file.appointments().get(i);
            const EntryTexts& t = a.texts();
            EXPECT_EQ(t.displayName(), c.displayName) << c.name;
            EXPECT_EQ(a.categoryName(), c.categories[i % c.categories.size()]) << c.name;
            EXPECT_EQ(t.entryNumber(), i < c.categories.size() ? "666" : "667") << c.name;
            EXPECT_EQ(t.furtherText1(), "1");
            EXPECT_EQ(t.furtherText2(), "vertrieb");
            EXPECT_EQ(a.dayCount, 1);
        }
        EXPECT_EQ(file.employees().findByShortName("AJA")->appointmentCount,
                  4 * c.categories.size())
            << c.name << ": counted in both lists";
    }
}

// The device's records carry garbage in their reserved bytes; "Test 3" repeats weekly on
// Saturdays from 20.02.2021 without end.
TEST(RemoteCalendarDatabaseTest, TheDevicesWeeklyEntryFallsOnEverySaturdayOfTheWindow) {
    test::TempDir dir;
    test::writeBytes(dir.file("DatebookDB.pdb"),
                     test::readBytes(kTestData + "/palm/DatebookDB.pdb"));
    Settings settings;
    handheldUserSettings(settings, dir.path());
    settings.exportDataFile = "666";
    ExportFile file(dir.file("vertrieb.db"), std::string());
    test::RecordingProgress progress;
    ASSERT_EQ(readFolder(dir.path(), file, settings, CalendarDate{2021, 2, 20}, &progress),
              ReadBackStatus::Read);

    std::vector<std::string> saturdays;
    for (std::int64_t day = CalendarDate{2021, 2, 20}.dayNumber();
         day <= CalendarDate{2022, 2, 20}.dayNumber(); day += 7) {
        saturdays.push_back(CalendarDate::fromDayNumber(day).text());
    }
    std::vector<std::string> test3;
    for (const std::string& line : palmAppointments(file)) {
        if (line.ends_with(" Test 3")) {
            test3.push_back(line.substr(0, 10));
        }
    }
    EXPECT_EQ(test3, saturdays);
    EXPECT_EQ(test::readBytes(dir.file("kal.txt")), "0: Test 3 1: Test 1 2: Test 2 ");
    const std::vector<std::string> calls = {"open 502 1", "range 0 0..4", "close"};
    EXPECT_EQ(progress.calls, calls);
    EXPECT_EQ(progress.steps[0], 3u);
}

TEST(RemoteCalendarDatabaseTest, NothingIsReadWithoutHandheldUserOrDatabase) {
    test::TempDir dir;
    Settings settings;
    handheldUserSettings(settings, dir.path());
    ExportFile file(dir.file("vertrieb.db"), std::string());
    PdbFolderSyncService service(dir.path(), "Palm Tester");
    RemoteCalendarDatabase calendar("", service);
    EXPECT_FALSE(calendar.openHandheldCalendar());
    EXPECT_EQ(calendar.readHandheldCalendar(file, settings, kToday), ReadBackStatus::Failed);
    EXPECT_NE(calendar.lastServiceError(), "");

    settings.lastHandheldUserShort.clear();
    ExportFile untouched(dir.file("vertrieb.db"), std::string());
    EXPECT_EQ(calendar.readHandheldCalendar(untouched, settings, kToday),
              ReadBackStatus::NoHandheldUser);
    EXPECT_EQ(untouched.employees().size(), 0u);
    EXPECT_EQ(untouched.categories().size(), 0u);
}

// Each occurrence stands in the categories "Palm" and "Alle" of both lists: 4 appointments. The
// daily entry, the second record, makes ten occurrences.
TEST(RemoteCalendarDatabaseTest, TheReadBackStopsAtTheOccurrenceThatWouldPassTheBudget) {
    test::TempDir dir;
    test::writeDatebook(
        R"([{"date":"15.03.2000","start":"09:00","end":"10:00","description":"Arzt"},
            {"date":"01.03.2000","start":"07:00","end":"07:30","description":"Laufen",
             "repeat":{"type":"daily","frequency":1,"end":"10.03.2000"}},
            {"date":"20.03.2000","start":"09:00","end":"10:00","description":"Zahnarzt"}])",
        dir.file("DatebookDB.pdb"));
    Settings settings;
    handheldUserSettings(settings, dir.path());
    const struct {
        std::uint64_t limit;
        ReadBackStatus status;
        std::string stop;
        std::size_t appointments;
    } cases[] = {
        {48, ReadBackStatus::Read, "", 24},
        {30, ReadBackStatus::OverBudget, "record 2 would bring the model to 32 day appointments",
         14},
        {3, ReadBackStatus::OverBudget, "record 1 would bring the model to 4 day appointments", 0},
    };
    for (const auto& c : cases) {
        ExportFile file(dir.file("vertrieb.db"), std::string());
        file.budget() = AppointmentBudget(c.limit);
        EXPECT_EQ(readFolder(dir.path(), file, settings, kToday), c.status) << c.limit;
        EXPECT_EQ(file.budget().stopReason().substr(0, c.stop.size()), c.stop) << c.limit;
        EXPECT_EQ(file.appointments().size(), c.appointments) << c.limit;
        EXPECT_EQ(file.otherAppointments().size(), c.appointments) << c.limit;
    }
}

}  // namespace
}  // namespace tambrell
