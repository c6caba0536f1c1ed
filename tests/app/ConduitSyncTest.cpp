#include "conduit/app/ConduitSync.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/PassFixture.h"
#include "conduit/app/HandheldUserIdentity.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/RegistryKey.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/HandheldDate.h"
#include "conduit/registration/ConduitReg.h"
#include "data/ModelFixtures.h"
#include "handheld/DatebookFixture.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"
#include "platform/PdbFolderSyncService.h"

namespace tambrell {
namespace {

using test::PassSetup;
using test::RecordingDialogs;

// Anna Beispiel's handheld calendar: two entries on the first days of the window.
constexpr const char* kAnnasDatebook =
    R"([{"date":"01.03.2000","start":"08:00","end":"09:00","description":"Zahnarzt"},
        {"date":"02.03.2000","start":"14:00","end":"15:00","description":"Telefonat"}])";

class ScriptedAsker final : public ShortNameAsker {
public:
    std::string askShortName(const std::string& userName, const std::string&,
                             const EmployeeList&) override {
        asked.push_back(userName);
        return answer;
    }
    [[nodiscard]] bool canAsk() const override { return able; }

    std::string answer;
    bool able = true;
    std::vector<std::string> asked;
};

struct SyncSetup : PassSetup {
    RecordingDialogs dialogs;
    ScriptedAsker asker;

    explicit SyncSetup(const char* datebook = kAnnasDatebook) : PassSetup("1") {
        if (datebook != nullptr) {
            test::writeDatebook(datebook, handheld.file("DatebookDB.pdb"));
        }
    }
    void registerAction(const std::string& action) {
        ConduitReg registration;
        registration.action = action;
        registration.defaultAction = "Sync";
        registration.Save();
    }
    SyncResult run(std::optional<std::string> action = std::nullopt,
                   const std::string& user = "Anna Beispiel") {
        PdbFolderSyncService service(handheld.path(), user);
        SyncOptions options;
        options.action = std::move(action);
        options.today = {2000, 3, 1};
        options.traceFolder = traces.path();
        return RunSync(dialogs, asker, service, options);
    }
};

TEST(ConduitSyncTest, EachActionCarriesWhatItPromisesAndFallsBackToTheDefault) {
    struct Case {
        const char* action;
        bool readsBack;
        bool writesBack;
    };
    for (const Case& c :
         {Case{"Read", false, false}, Case{"ReadPlus", true, false}, Case{"Sync", true, true}}) {
        SyncSetup setup;
        setup.registerAction(c.action);
        const SyncResult result = setup.run();
        EXPECT_EQ(result.outcome, SyncOutcome::Done) << c.action;
        EXPECT_EQ(result.shortName, "ABE") << c.action << ": known by name in the group file";
        EXPECT_EQ(setup.asker.asked.size(), 0u);
        EXPECT_EQ(result.appointmentsReadBack > 0, c.readsBack) << c.action;
        const PdbDatabase data = setup.database("tambrelldat");
        EXPECT_EQ(data.records.size(), result.pass.appointmentsWritten) << c.action;
        EXPECT_EQ(test::readBytes(setup.traces.file("tambrelldat.txt")).find("Zahnarzt") !=
                      std::string::npos,
                  c.readsBack)
            << c.action << ": the handheld user's entries reach the handheld";
        EXPECT_EQ(result.writtenBack, c.writesBack) << c.action;
        EXPECT_EQ(test::readBytes(setup.groupFile()) == test::scrambledSample(), !c.writesBack)
            << c.action;
        EXPECT_EQ(ConduitReg().action, "Sync") << c.action << ": a one-time action falls back";
    }
}

// The sample's records one a line, without their line ends.
std::vector<std::string> sampleRecords() {
    std::vector<std::string> lines;
    const std::string sample =
        test::readBytes(std::string(TAMBRELL_TEST_DATA) + "/small-export.txt");
    for (std::size_t start = 0; start < sample.size();) {
        const std::size_t end = sample.find("\r\n", start);
        lines.push_back(sample.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string datesOf(const PdbRecord& record) {
    const auto date = [&](std::size_t at) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(record.data[i]); };
        return HandheldDate{static_cast<std::uint16_t>(byte(at) << 8 | byte(at + 1))}
            .toDate()
            .text();
    };
    return date(4) + " " + date(6) + ".." + date(8);
}

TEST(ConduitSyncTest, SyncWritesBackOnlyWhatCameFromTheHandheld) {
    // Besides the two entries, a cure from before the window to after it.
    SyncSetup setup(
        R"([{"date":"01.03.2000","start":"08:00","end":"09:00","description":"Zahnarzt"},
            {"date":"02.03.2000","start":"14:00","end":"15:00","description":"Telefonat"},
            {"date":"10.12.1999","description":"Kur","repeat":{"type":"daily","end":"31.03.2001"}}])");
    // Anna's entry on the day before the window, which runs from 20.02.2000 to 01.03.2001.
    const std::string annasOldEntry =
        R"("9";"Anna Beispiel";"Beispiel, Anna";"0";"Termin";"0";"Alt";"19.02.2000";)"
        R"("19.02.2000";"12:00:00";"Vertrieb";"0";"";"E9";"19.02.2000";"19.02.2000";)"
        R"("10:00:00";"";"ABE";"";"0")";
    const std::string original = test::scrambledSample() + frameRecord(annasOldEntry);
    test::writeBytes(setup.groupFile(), original);
    const SyncResult result = setup.run("Sync");
    ASSERT_EQ(result.outcome, SyncOutcome::Done);
    EXPECT_EQ(result.backupPath, setup.import.file("tambrell.bak"));
    EXPECT_EQ(test::readBytes(result.backupPath), original);

    const std::vector<std::string> sample = sampleRecords();
    const std::vector<std::string> written = test::plainRecords(setup.groupFile());
    ASSERT_EQ(written.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 4),
              (std::vector<std::string>{sample[1], sample[2], sample[3], annasOldEntry}))
        << "the colleagues' records and Anna's from before the window, as they were";
    std::vector<std::string> fromHandheld;
    for (auto text = written.begin() + 4; text != written.end(); ++text) {
        ExportRow row;
        row.parse(*text);
        fromHandheld.push_back(std::to_string(row.recordNumber) + " " + row.subject + " " +
                               row.firstDate + ".." + row.lastDate);
    }
    EXPECT_EQ(fromHandheld, (std::vector<std::string>{"10 Kur 10.12.1999..31.03.2001",
                                                      "11 Telefonat 02.03.2000..02.03.2000",
                                                      "12 Zahnarzt 01.03.2000..01.03.2000"}));

    std::vector<std::string> cureDays;
    for (const PdbRecord& record : setup.database("tambrelldat").records) {
        if (record.data.find("Kur") != std::string::npos) {
            cureDays.push_back(datesOf(record));
        }
    }
    ASSERT_FALSE(cureDays.empty());
    EXPECT_EQ(cureDays.front(), "20.02.2000 10.12.1999..31.03.2001");
    EXPECT_EQ(cureDays.back(), "01.03.2001 10.12.1999..31.03.2001")
        << "the handheld gets the days in the window, each with the cure's own dates";
}

TEST(ConduitSyncTest, NothingSaysSoInTheUsersLanguageAndTouchesNothing) {
    SyncSetup setup;
    test::storeSetting("Sprache", "Gewaehlte_Sprache", "1");
    setup.registerAction("Nothing");
    const SyncResult result = setup.run();
    EXPECT_EQ(result.outcome, SyncOutcome::NothingToDo);
    EXPECT_EQ(setup.dialogs.calls,
              std::vector<std::string>{"notice TAMBRELL: Sync configured to Do Nothing - "
                                       "exiting.\n\n"});
    EXPECT_FALSE(fileExists(setup.handheld.file("tambrelldat.pdb")));
    EXPECT_EQ(ConduitReg().action, "Sync");
}

// Anna is the group file's ABE, whose own records add nothing to the model: the group file's
// other records make 6 day appointments in both lists, each of her handheld entries 4 more.
TEST(ConduitSyncTest, AFailedRunLeavesTheGroupFileTheDatabasesAndTheActionAsTheyWere) {
    struct Case {
        const char* name;
        SyncOutcome outcome;
        void (*spoil)(const SyncSetup& setup);
        std::optional<std::string> budget;
        const char* message;  // found in the last message shown
    };
    const auto spoilNothing = [](const SyncSetup&) {};
    const Case cases[] = {
        {"unreadable calendar", SyncOutcome::CalendarUnreadable,
         [](const SyncSetup& setup) {
             test::writeBytes(setup.handheld.file("DatebookDB.pdb"), "not a database");
         },
         std::nullopt, "message DatebookDB: "},
        {"unwritable database", SyncOutcome::DatabasesFailed,
         [](const SyncSetup&) { failFileOperation(FileOperation::Write, "tambrelldat.pdb"); },
         std::nullopt, "message tambrelldat: "},
        {"a group file past the budget", SyncOutcome::OverBudget, spoilNothing, "5",
         "/tambrell.db: record 4 would bring the model to 6 day appointments, more than the 5"},
        {"a handheld calendar past the budget", SyncOutcome::OverBudget, spoilNothing, "13",
         "message DatebookDB: record 2 would bring the model to 14 day appointments, more than "
         "the 13"},
    };
    for (const Case& c : cases) {
        SyncSetup setup;
        c.spoil(setup);
        const test::ScopedEnvironment budget("TAMBRELL_MAX_APPOINTMENTS", c.budget);
        test::writeBytes(setup.handheld.file("tambrelldat.pdb"), "earlier database");
        setup.registerAction("Sync");
        ConduitReg registration;
        registration.defaultAction = "Read";
        registration.Save();
        const SyncResult result = setup.run();
        clearFileFaults();
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        ASSERT_FALSE(setup.dialogs.calls.empty()) << c.name;
        EXPECT_NE(setup.dialogs.calls.back().find(c.message), std::string::npos)
            << c.name << ": " << setup.dialogs.calls.back();
        EXPECT_EQ(test::readBytes(setup.handheld.file("tambrelldat.pdb")), "earlier database")
            << c.name;
        EXPECT_EQ(test::readBytes(setup.groupFile()), test::scrambledSample()) << c.name;
        EXPECT_FALSE(fileExists(setup.import.file("tambrell.bak"))) << c.name;
        EXPECT_EQ(ConduitReg().action, "Sync") << c.name << ": kept for the next HotSync";
    }
}

// A stored group name once made a Sync write its group file and backup outside the import folder
// and nest registry keys.
TEST(ConduitSyncTest, AGroupNameThatIsNoFileNameStopsTheRunBeforeAnythingIsTouched) {
    const std::string names[] = {"../outside/victim", "..", "a\\b", "a/b", "tab\there"};
    for (const std::string& name : names) {
        SyncSetup setup;
        test::storeSetting("Export\\PalmPilot", "Zuletzt_exportierte_Gruppe", name);
        setup.registerAction("Sync");
        const SyncResult result = setup.run();
        EXPECT_EQ(result.outcome, SyncOutcome::GroupNameUnusable) << name;
        ASSERT_EQ(setup.dialogs.calls.size(), 1u) << name;
        EXPECT_NE(setup.dialogs.calls[0].find("is no file name"), std::string::npos);
        EXPECT_EQ(findFiles(setup.import.path(), "*").size(), 1u) << name;
        EXPECT_EQ(test::readBytes(setup.groupFile()), test::scrambledSample()) << name;
        EXPECT_FALSE(fileExists(setup.import.path() + "/../outside/victim.db")) << name;
        EXPECT_FALSE(fileExists(setup.handheld.file("tambrelldat.pdb"))) << name;
        RegistryKey nested;
        EXPECT_FALSE(
            nested.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRANE\\TAMBRELL\\Export\\PalmPilot\\a"))
            << name;
        EXPECT_EQ(ConduitReg().action, "Sync") << name << ": kept for the next HotSync";
    }
}

TEST(ConduitSyncTest, AUserNobodyCanNameStopsTheRunBeforeAnythingIsStored) {
    SyncSetup setup;
    test::storeSetting("Export\\PalmPilot", "LastPalmUser",
                       "Carla \xD8"
                       "degaard");
    test::storeSetting("Export\\PalmPilot", "LastPalmUserKurz", "COD");
    setup.asker.able = false;
    const SyncResult result = setup.run("Sync", "Hans Meier");
    EXPECT_EQ(result.outcome, SyncOutcome::UserNotIdentified);
    EXPECT_TRUE(setup.asker.asked.empty());
    EXPECT_EQ(test::storedSetting("Export\\PalmPilot", "LastPalmUserKurz"), "COD");
    EXPECT_FALSE(fileExists(setup.handheld.file("tambrelldat.pdb")));
    EXPECT_EQ(test::readBytes(setup.groupFile()), test::scrambledSample());
}

TEST(ConduitSyncTest, ANewUserIsAskedForAShortNameAndKeptForTheNextRun) {
    SyncSetup setup;
    setup.asker.answer = "HME";
    const SyncResult first = setup.run("ReadPlus", "Hans Meier");
    EXPECT_EQ(first.outcome, SyncOutcome::Done);
    EXPECT_EQ(first.shortName, "HME");
    EXPECT_GT(first.appointmentsReadBack, 0u);
    setup.asker.able = false;
    EXPECT_EQ(setup.run("ReadPlus", "Hans Meier").shortName, "HME") << "the last handheld user";
    EXPECT_EQ(setup.asker.asked, std::vector<std::string>{"Hans Meier"});
}

TEST(ConduitSyncTest, AMissingGroupFileIsReportedInTheUsersLanguage) {
    SyncSetup setup;
    removeFile(setup.groupFile());
    const SyncResult result = setup.run("Sync");
    EXPECT_EQ(result.outcome, SyncOutcome::GroupFileUnavailable);
    EXPECT_EQ(
        setup.dialogs.calls,
        std::vector<std::string>{"notice TAMBRELL ERROR: Datei war nicht da oder gesperrt\n"});
    EXPECT_FALSE(fileExists(setup.handheld.file("tambrellini.pdb")));
}

TEST(ConduitSyncTest, AnActionGivenForOneRunLeavesTheRegistrationAlone) {
    SyncSetup setup;
    setup.registerAction("Read");
    EXPECT_EQ(setup.run("ReadPlus").outcome, SyncOutcome::Done);
    EXPECT_EQ(ConduitReg().action, "Read");
}

}  // namespace
}  // namespace tambrell
