/*
 * Tests the sync command on a PassSetup group file plus a handheld folder holding a one-entry
 * calendar. A full run must read the calendar, write the handheld databases and write back to the
 * group file with a backup, putting traces only in the traces folder. Failing or mistaken runs
 * must leave the group file untouched and write no handheld database.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "app/PassFixture.h"
#include "handheld/DatebookFixture.h"
#include "platform/FileSystem.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

// A group file, a handheld with Anna Beispiel's calendar, and a folder for the traces.
struct SyncCommandSetup : test::PassSetup {
    SyncCommandSetup() : PassSetup("1") {
        test::writeDatebook(
            R"([{"date":"02.03.2000","start":"08:00","end":"09:00","description":"Zahnarzt"}])",
            handheld.file("DatebookDB.pdb"));
    }
    test::ToolResult sync(std::vector<std::string> arguments) {
        // The current folder is the handheld's, so a trace written there would show.
        const test::ScopedCurrentFolder current(handheld.path());
        // The fixed options go first, so each case adds only its own. The vector is taken by
        // value, so the insert does not change the caller's list.
        arguments.insert(arguments.begin(),
                         {"sync", "--handheld", handheld.path(), "--traces", traces.path()});
        return test::runTool(arguments);
    }
};

TEST(SyncCommandTest, ASyncReadsTheCalendarWritesTheDatabasesAndWritesBack) {
    SyncCommandSetup setup;
    const test::ToolResult result =
        setup.sync({"--user", "Anna Beispiel", "--today", "01.03.2000", "--quiet"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines{
        "Action: Sync\nOutcome: done\n",
        "Handheld user: Anna Beispiel (ABE)\n",
        "Appointments read back: 2\n",
        "Written back: " + setup.groupFile() + " (backup " + setup.import.file("tambrell.bak") +
            ")\n",
    };
    for (const std::string& line : lines) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    }
    EXPECT_TRUE(fileExists(setup.handheld.file("tambrelldat.pdb")));
    EXPECT_TRUE(fileExists(setup.traces.file("DatebookDB.txt")));
    // The trace goes only to the --traces folder, even though the current folder is the
    // handheld's.
    EXPECT_FALSE(fileExists(setup.handheld.file("DatebookDB.txt")));
}

TEST(SyncCommandTest, FailuresAndMistakes) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--user", "Hans Meier", "--quiet"},
         1,
         "neither the group file nor the last synchronisation knows Hans Meier; give "
         "--short-name"},
        {{"--user", "Hans Meier", "--short-name", "ABE"},
         1,
         "the short name ABE belongs to another employee"},
        {{"--user", "Hans Meier", "--short-name", "H"}, 2, "--short-name needs two or three"},
        {{"--user", "Anna Beispiel", "--today", "31.02.2000"}, 2, "--today needs a date"},
        {{"--user", "Anna Beispiel", "--action", "sync"}, 2, "--action is one of"},
        {{"--action", "Read"}, 2, "--handheld and --user are needed"},
        {{"--user", "Hans \u738B"}, 2, "\"Hans \u738B\" holds a character that Windows-1252"},
        {{"--user", "Hans Meier", "--short-name", "H\u738B"}, 2, "holds a character"},
    };
    for (const auto& c : cases) {
        SyncCommandSetup setup;
        const test::ToolResult result = setup.sync(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // scrambledSample is what the setup wrote, so equality proves nothing was written back.
        EXPECT_EQ(test::readBytes(setup.groupFile()), test::scrambledSample()) << c.message;
        EXPECT_FALSE(fileExists(setup.handheld.file("tambrelldat.pdb"))) << c.message;
    }
}

}  // namespace
}  // namespace tambrell
