#include "conduit/app/ConduitPass.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/PassFixture.h"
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
    for (const Case& c : cases) {
        // Permissions do not hold back the superuser.
        if (std::string_view(c.reason) == "Permission denied" && geteuid() == 0) {
            continue;
        }
        PassSetup setup("1", false);
        const std::string groupFile = setup.import.file("tambrell.db");
        c.make(groupFile);
        RecordingDialogs dialogs;
        const PassResult result = runPass(setup, dialogs);
        ASSERT_FALSE(dialogs.calls.empty()) << c.name;
        EXPECT_EQ(dialogs.calls.back(),
                  "message " + groupFile + ": cannot open for reading and writing: " + c.reason)
            << c.name;
        EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "wait " + groupFile), 0)
            << c.name;
        EXPECT_FALSE(result.loaded) << c.name;
        EXPECT_FALSE(fileExists(setup.handheld.file("tambrellini.pdb"))) << c.name;
    }
}

// With one folder for both directories, resolving once replaced the held group file with a copy
// of itself, and the pass went on as if nobody held it.
TEST(ConduitPassTest, AHeldGroupFileInTheOneFolderIsWaitedForAndLeftAsItIs) {
    PassSetup setup("1");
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

}  // namespace
}  // namespace tambrell
