#include "conduit/app/ConduitPass.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <map>

#include "app/PassFixture.h"
#include "conduit/data/RecordReader.h"
#include "conduit/handheld/HandheldDate.h"
#include "data/GeneratedExport.h"
#include "handheld/RecordingSyncService.h"
#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"
#include "platform/PdbFolderSyncService.h"

namespace tambrell {
namespace {

using test::PassSetup;
using test::RecordingDialogs;
using test::scrambledSample;
using test::storeSetting;

PassResult runPass(PassSetup& setup, RecordingDialogs& dialogs) {
    PdbFolderSyncService service(setup.handheld.path(), "Tester");
    return RunPass(dialogs, service, setup.traces.path());
}

TEST(ConduitPassTest, APassWritesBothDatabasesAndItsTraces) {
    PassSetup setup("1");
    RecordingDialogs dialogs;
    const PassResult result = runPass(setup, dialogs);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"settings"});
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(result.databasesWritten);
    EXPECT_EQ(result.groupFile, setup.import.file("tambrell.db"));
    EXPECT_EQ(result.employees, 4u);
    EXPECT_EQ(result.appointmentsWritten, 10u)
        << "eleven appointments, less the birthday that stands again a year later";

    const PdbDatabase names = setup.database("tambrellini");
    EXPECT_EQ(names.type, pdbCode("NAME"));
    EXPECT_EQ(names.creator, pdbCode("cTM1"));
    EXPECT_EQ(names.version, 1);
    EXPECT_EQ(names.appInfo.size(), 278u);
    EXPECT_EQ(names.appInfo.substr(2, 9), std::string("Vertrieb\0", 9));
    ASSERT_EQ(names.records.size(), 4u);
    EXPECT_EQ(names.records[0].attributes, 0x40);
    EXPECT_EQ(names.records[0].uniqueId, 0x00F93001u);
    const PdbDatabase data = setup.database("tambrelldat");
    EXPECT_EQ(data.records.size(), 10u);
    EXPECT_EQ(data.appInfo, names.appInfo);

    for (const char* trace : {"tmb.txt", "tambrell.txt", "tambrellini.txt", "tambrelldat.txt"}) {
        EXPECT_FALSE(test::readBytes(setup.traces.file(trace)).empty()) << trace;
    }
    EXPECT_EQ(test::readBytes(setup.working.file("tambrell.db")), scrambledSample())
        << "the group file was copied into the working directory";
}

TEST(ConduitPassTest, AGroupWhoseMembersAreNotInTheFileSendsNoRecords) {
    PassSetup setup("0");
    storeSetting("Export\\PalmPilot\\tambrell", "1", "Fremd, Frank;FRE");
    RecordingDialogs dialogs;
    const PassResult result = runPass(setup, dialogs);
    EXPECT_TRUE(result.databasesWritten);
    EXPECT_EQ(result.employees, 0u);
    EXPECT_EQ(setup.database("tambrellini").records.size(), 0u);
    EXPECT_EQ(setup.database("tambrelldat").records.size(), 0u);
    EXPECT_EQ(setup.database("tambrelldat").appInfo.size(), 278u);
}

// Waiting helps only while another program holds the file; any other failure is reported at once.
TEST(ConduitPassTest, AGroupFileThatCannotBeOpenedIsReportedWithoutWaiting) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, "No such file or directory"},
        {"a folder", [](const std::string& path) { mkdir(path.c_str(), 0700); }, "Is a directory"},
        {"a pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
         "not a regular file"},
        {"read-only",
         [](const std::string& path) {
             test::writeBytes(path, test::scrambledSample());
             chmod(path.c_str(), 0444);
         },
         "Permission denied"},
    };
    // The group's employees and all employees open the file at different points of the pass.
    for (const char* allUsers : {"0", "1"}) {
        for (const Case& c : cases) {
            // Permissions do not hold back the superuser.
            if (std::string_view(c.reason) == "Permission denied" && geteuid() == 0) {
                continue;
            }
            const std::string name = std::string(c.name) + ", all users " + allUsers;
            PassSetup setup(allUsers, false);
            const std::string groupFile = setup.import.file("tambrell.db");
            c.make(groupFile);
            RecordingDialogs dialogs;
            const PassResult result = runPass(setup, dialogs);
            ASSERT_FALSE(dialogs.calls.empty()) << name;
            EXPECT_EQ(dialogs.calls.back(),
                      "message " + groupFile + ": cannot open for reading and writing: " + c.reason)
                << name;
            EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "wait " + groupFile),
                      0)
                << name;
            EXPECT_FALSE(result.loaded) << name;
            EXPECT_FALSE(fileExists(setup.handheld.file("tambrellini.pdb"))) << name;
        }
    }
}

// With one folder for both directories, resolving once replaced the held group file with a copy
// of itself, and the pass went on as if nobody held it.
void expectAHeldGroupFileWaitedForAndLeft(const char* allUsers) {
    SCOPED_TRACE(std::string("all users ") + allUsers);
    PassSetup setup(allUsers);
    storeSetting("Import", "TAMBRELL_Arbeitsverzeichnis", setup.import.path());
    const std::string groupFile = setup.groupFile();
    ASSERT_EQ(chmod(groupFile.c_str(), 0600), 0);
    struct stat before {};
    ASSERT_EQ(stat(groupFile.c_str(), &before), 0);
    const auto holder = File::open(groupFile, "rb", ShareMode::DenyWrite);
    RecordingDialogs dialogs;
    const PassResult result = runPass(setup, dialogs);
    EXPECT_EQ(dialogs.calls.back(), "wait " + groupFile);
    EXPECT_FALSE(result.loaded);
    struct stat after {};
    ASSERT_EQ(stat(groupFile.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(test::readBytes(groupFile), scrambledSample());
}

TEST(ConduitPassTest, AHeldGroupFileInTheOneFolderIsWaitedForAndLeftAsItIs) {
    for (const char* allUsers : {"0", "1"}) {
        expectAHeldGroupFileWaitedForAndLeft(allUsers);
    }
}

TEST(ConduitPassTest, AHandheldThatCannotBeWrittenKeepsItsEarlierDatabases) {
    PassSetup setup("1");
    test::writeBytes(setup.handheld.file("tambrelldat.pdb"), "earlier database");
    failFileOperation(FileOperation::Write, "tambrelldat.pdb");
    RecordingDialogs dialogs;
    const PassResult result = runPass(setup, dialogs);
    clearFileFaults();
    EXPECT_FALSE(result.databasesWritten);
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1].rfind("message tambrelldat: ", 0), 0u) << dialogs.calls[1];
    EXPECT_EQ(test::readBytes(setup.handheld.file("tambrelldat.pdb")), "earlier database");
    EXPECT_TRUE(fileExists(setup.handheld.file("tambrellini.pdb")));
}

TEST(ConduitPassTest, ANameDatabaseThatCannotBeClosedFailsThePass) {
    PassSetup setup("1");
    test::RecordingSyncService service;
    service.refuseCloseOf = "tambrellini";
    RecordingDialogs dialogs;
    const PassResult result = RunPass(dialogs, service, setup.traces.path());
    EXPECT_FALSE(result.databasesWritten);
    EXPECT_EQ(dialogs.calls,
              (std::vector<std::string>{
                  "settings",
                  "message tambrellini: refused by the HotSync service: refused for the test"}));
    EXPECT_EQ(service.closes, 2) << "tambrelldat is still written";
    EXPECT_EQ(service.records.size(), 4u + 10u);
}

void keepEarlierDatabases(const PassSetup& setup) {
    test::writeBytes(setup.handheld.file("tambrellini.pdb"), "earlier names");
    test::writeBytes(setup.handheld.file("tambrelldat.pdb"), "earlier appointments");
}

void expectEarlierDatabases(const PassSetup& setup) {
    EXPECT_EQ(test::readBytes(setup.handheld.file("tambrellini.pdb")), "earlier names");
    EXPECT_EQ(test::readBytes(setup.handheld.file("tambrelldat.pdb")), "earlier appointments");
}

TEST(ConduitPassTest, AGroupFileThatWouldPassTheBudgetWritesNothing) {
    PassSetup setup("1");
    keepEarlierDatabases(setup);
    const test::ScopedEnvironment budget("TAMBRELL_MAX_APPOINTMENTS", "10");
    RecordingDialogs dialogs;
    const PassResult result = runPass(setup, dialogs);
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(result.databasesWritten);
    ASSERT_EQ(dialogs.calls.size(), 2u);
    const std::string& message = dialogs.calls[1];
    EXPECT_EQ(message.rfind("message " + result.groupFile + ": record ", 0), 0u) << message;
    EXPECT_NE(message.find("more than the 10 it may hold"), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("; nothing was written")) << message;
    expectEarlierDatabases(setup);
    EXPECT_FALSE(fileExists(setup.traces.file("tambrelldat.txt")));
}

// An entry of one category from 01.01.1900, so that it spans as many days as a day count can.
std::string longEntry(const char* lastDate) {
    return frameRecord(
        "\"1\";\"Lang, Lena\";\"Lena\";\"0\";\"Termin\";\"0\";\"Dauer\";"
        "\"01.01.1900\";\"" +
        std::string(lastDate) +
        "\";\"10:00:00\";\"K\";\"0\";\"\";\"1\";\"01.01.1900\";\"01.01.1900\";"
        "\"09:00:00\";\"\";\"LNG\";\"\";\"0\"");
}

// A one-day entry of another employee; flags 33 make it an all-day anniversary.
std::string dayEntry(const char* date, const char* flags) {
    return frameRecord("\"2\";\"Kurz, Kai\";\"Kai\";\"0\";\"Jahrestag\";\"" + std::string(flags) +
                       "\";\"Geburtstag\";\"" + date + "\";\"" + date +
                       "\";\"\";\"K\";\"0\";\"\";\"2\";\"" + date + "\";\"" + date +
                       "\";\"\";\"\";\"KRZ\";\"\";\"0\"");
}

// 65,535 appointments fill a handheld database; what counts is what the yearly setting sends.
TEST(ConduitPassTest, ADatabaseThatWouldPassTheHandheldsLimitIsNotWritten) {
    const std::string refused =
        "message tambrelldat: 65536 appointments would go to the handheld, more than the 65535 "
        "records a handheld database holds; choose fewer employees, or lower \"NeueEintage\" "
        "where the handheld's own calendar is read back. No handheld database was written.";
    const std::string birthdays = dayEntry("10.05.1999", "33") + dayEntry("10.05.2000", "33");
    const struct {
        const char* name;
        std::string contents;
        const char* yearly;
        bool written;
    } cases[] = {
        {"one appointment more than the most days",
         longEntry("05.06.2079") + dayEntry("01.01.2000", "0"), "0", false},
        {"the earlier birthday is left out", longEntry("04.06.2079") + birthdays, "0", true},
        {"both birthdays are sent", longEntry("04.06.2079") + birthdays, "1", false},
    };
    for (const auto& c : cases) {
        PassSetup setup("1");
        storeSetting("Export\\PalmPilot", "JahrTermineExport", c.yearly);
        test::writeBytes(setup.groupFile(), c.contents);
        keepEarlierDatabases(setup);
        RecordingDialogs dialogs;
        const PassResult result = runPass(setup, dialogs);
        EXPECT_EQ(result.databasesWritten, c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(dialogs.calls, std::vector<std::string>{"settings"}) << c.name;
            EXPECT_EQ(setup.database("tambrelldat").records.size(), 65535u) << c.name;
        } else {
            EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"settings", refused})) << c.name;
            EXPECT_EQ(result.appointmentsWritten, 0u) << c.name;
            expectEarlierDatabases(setup);
        }
    }
}

// "day number/category id" of an appointment record: its date of the day and its category.
std::string dayAndCategory(const PdbRecord& record) {
    const auto high = static_cast<unsigned char>(record.data.at(4));
    const auto low = static_cast<unsigned char>(record.data.at(5));
    const HandheldDate date{static_cast<std::uint16_t>(high << 8 | low)};
    return std::to_string(date.toDate().dayNumber()) + "/" + std::to_string(record.category);
}

// Some 20,000 appointments go to the handheld whole and in the model's order, each with its own
// record id also past the 4,095 that the id's low bits hold.
TEST(ConduitPassTest, AGeneratedGroupFileReachesTheHandheldWhole) {
    PassSetup setup("1");
    storeSetting("Export\\PalmPilot", "JahrTermineExport", "1");
    const test::GeneratedExport generated(setup.groupFile(), 5);
    std::map<std::string, std::size_t> categoryIds;
    for (const ExportRow& row : generated.rows) {
        for (const std::string& name : row.categoryNames) {
            categoryIds.try_emplace(name, categoryIds.size());
        }
    }
    std::vector<std::string> expected;
    for (const test::ExpectedAppointment& a :
         test::sortedAppointments(test::expandedAppointments(generated.rows))) {
        expected.push_back(std::to_string(a.day) + "/" +
                           std::to_string(categoryIds.at(a.category)));
    }
    ASSERT_GT(expected.size(), 4096u);

    RecordingDialogs dialogs;
    const PassResult result = runPass(setup, dialogs);
    ASSERT_TRUE(result.databasesWritten);
    EXPECT_EQ(result.appointmentsWritten, expected.size());
    const PdbDatabase data = setup.database("tambrelldat");
    std::vector<std::string> written;
    for (std::size_t i = 0; i < data.records.size(); ++i) {
        written.push_back(dayAndCategory(data.records[i]));
        ASSERT_EQ(data.records[i].uniqueId, 0x00F93000u + i + 1) << "record " << i;
    }
    EXPECT_EQ(test::firstDifference(written, expected), "");
}

}  // namespace
}  // namespace tambrell
