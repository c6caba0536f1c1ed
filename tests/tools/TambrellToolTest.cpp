/*
 * Tests the tool's command-line front end across dump, scramble, model, generate and show. Bad
 * arguments must exit with 2 and a usage message, and file failures with 1. Pipes and devices must
 * be refused, and help and version output are checked. Round trips through scramble, dump and
 * model run on small files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "TestFiles.h"
#include "conduit/data/RecordReader.h"
#include "platform/FileSystem.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

using test::runTool;

const std::string kTestData = TAMBRELL_TEST_DATA;

TEST(TambrellToolTest, ExitCodesAndMessages) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* inErrors;
    };
    const Case cases[] = {
        {{}, 2, "usage: tambrell COMMAND"},
        {{"nonsense"}, 2, "unknown command 'nonsense'"},
        {{"dump"}, 2, "usage: tambrell dump FILE"},
        {{"dump", "a", "b"}, 2, "expected 1 argument"},
        {{"scramble", "only-one"}, 2, "usage: tambrell scramble PLAIN OUT"},
        {{"model", "x.db", "--bogus"}, 2, "unknown option --bogus"},
        {{"model", "x.db", "--group"}, 2, "--group needs a value"},
        {{"model", "x.db", "--all-users=yes"}, 2, "unknown option --all-users"},
        {{"dump", "/nonexistent/g.db"}, 1, "/nonexistent/g.db: cannot read: No such file"},
        {{"model", "/nonexistent/g.db"}, 1, "/nonexistent/g.db: cannot open"},
        {{"model", "/nonexistent/g.db", "--group", "A"}, 1, "/nonexistent/g.db"},
        {{"scramble", "/nonexistent/p.txt", "/tmp/x.db"}, 1, "/nonexistent/p.txt: cannot read"},
        {{"scramble", kTestData + "/small-export.txt", "/nonexistent/x.db"},
         1,
         "/nonexistent/x.db: cannot create a temporary file"},
    };
    for (const Case& c : cases) {
        const test::ToolResult result = runTool(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << ": " << result.err;
        EXPECT_NE(result.err.find(c.inErrors), std::string::npos) << shown << ": " << result.err;
    }
}

// Reading a pipe would wait for a writer forever, reading a device may never end, and writing one
// would replace it with a regular file.
TEST(TambrellToolTest, WhatIsNoRegularFileIsRefusedByName) {
    test::TempDir dir;
    const std::string pipe = dir.file("pipe.db");
    // mkfifo creates a named pipe in the temporary folder, which the tool must refuse before
    // trying to read it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string plain = kTestData + "/small-export.txt";
    struct Case {
        std::vector<std::string> arguments;
        std::string refused;
    };
    const Case cases[] = {
        {{"dump", pipe}, pipe},
        {{"dump", "/dev/zero"}, "/dev/zero"},
        {{"model", pipe}, pipe},
        {{"show", pipe}, pipe},
        {{"scramble", pipe, dir.file("out.db")}, pipe},
        {{"scramble", plain, "/dev/null"}, "/dev/null"},
        {{"generate", "--employees", "5", "--entries", "10", "/dev/null"}, "/dev/null"},
    };
    for (const Case& c : cases) {
        const test::ToolResult result = runTool(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.arguments[0] << " " << c.refused;
        EXPECT_NE(result.err.find(c.refused + ": "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
    }
    // /dev/null is still a character device afterwards, which shows it was not replaced by a
    // regular file.
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    // A scramble refused for its input pipe creates no output file.
    EXPECT_FALSE(fileExists(dir.file("out.db")));
}

TEST(TambrellToolTest, HelpDescribesEveryCommandAndOption) {
    const test::ToolResult overview = runTool({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    for (const char* command : {"dump", "scramble", "model", "generate"}) {
        EXPECT_NE(overview.out.find(std::string("tambrell ") + command), std::string::npos);
        const test::ToolResult help = runTool({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find(std::string("usage: tambrell ") + command), std::string::npos);
    }
    const std::string modelHelp = runTool({"model", "--help"}).out;
    for (const char* option : {"--all-users", "--group", "--log"}) {
        EXPECT_NE(modelHelp.find(option), std::string::npos) << option;
    }
}

TEST(TambrellToolTest, VersionNamesTheProgram) {
    const test::ToolResult result = runTool({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // rfind from position 0 matches only at the start, so this checks that the output begins with
    // the program name.
    EXPECT_EQ(result.out.rfind("tambrell ", 0), 0u) << result.out;
    EXPECT_NE(result.out.find_first_of("0123456789"), std::string::npos) << result.out;
}

TEST(TambrellToolTest, ScrambleThenDumpGivesTheLinesBack) {
    test::TempDir dir;
    // A CRLF line, an LF line, an empty line and a last line without an ending each become one
    // framed record, and the carriage return is dropped.
    const std::string plain = "\"1\";\"J\xFCrgen\"\r\nsecond line\n\nlast without line end";
    test::writeBytes(dir.file("plain.txt"), plain);
    ASSERT_EQ(runTool({"scramble", dir.file("plain.txt"), dir.file("out.db")}).exitCode, 0);
    EXPECT_EQ(test::readBytes(dir.file("out.db")),
              frameRecord("\"1\";\"J\xFCrgen\"") + frameRecord("second line") + frameRecord("") +
                  frameRecord("last without line end"));
    // After success the temporary file beside the output must be gone.
    EXPECT_FALSE(std::ifstream(dir.file("out.db.tmp")).good());
    const test::ToolResult dumped = runTool({"dump", dir.file("out.db")});
    EXPECT_EQ(dumped.exitCode, 0);
    // Plain dump prints the record bytes unchanged; --utf8 converts them from Windows-1252.
    EXPECT_EQ(dumped.out, "\"1\";\"J\xFCrgen\"\nsecond line\n\nlast without line end\n");
    EXPECT_EQ(runTool({"dump", "--utf8", dir.file("out.db")}).out,
              "\"1\";\"Jürgen\"\nsecond line\n\nlast without line end\n");
}

TEST(TambrellToolTest, DumpShowsARecordUpToItsFirstZeroByte) {
    test::TempDir dir;
    // Output stops at the record's first zero byte, and the four junk bytes after the frame
    // produce neither output nor an error.
    test::writeBytes(dir.file("g.db"), frameRecord(std::string("before\0after", 12)) + "junk");
    const test::ToolResult dumped = runTool({"dump", dir.file("g.db")});
    EXPECT_EQ(dumped.exitCode, 0);
    EXPECT_EQ(dumped.out, "before\n");
}

TEST(TambrellToolTest, ModelWritesTheTraceOfALoad) {
    test::TempDir dir;
    ASSERT_EQ(runTool({"scramble", kTestData + "/small-export.txt", dir.file("g.db")}).exitCode, 0);
    const std::string expected = test::readBytes(kTestData + "/small-export.model.txt");
    const test::ToolResult toStdout = runTool({"model", dir.file("g.db")});
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.out, expected);

    // With --log the trace goes to the named file and standard output stays empty; both must match
    // the same expected text.
    const test::ToolResult toLog = runTool({"model", dir.file("g.db"), "--log", dir.file("l.txt")});
    EXPECT_EQ(toLog.exitCode, 0);
    EXPECT_EQ(toLog.out, "");
    EXPECT_EQ(test::readBytes(dir.file("l.txt")), expected);
}

TEST(TambrellToolTest, ModelGroupTakesOnlyMembersTheFileHolds) {
    test::TempDir dir;
    ASSERT_EQ(runTool({"scramble", kTestData + "/small-export.txt", dir.file("g.db")}).exitCode, 0);
    // XYZ is not in the file, so only COD is taken; with --all-users the group is ignored and all
    // four employees appear.
    const std::string out = runTool({"model", dir.file("g.db"), "--group", "XYZ,COD"}).out;
    // The literal is split after each \xD6 because a hex escape would otherwise also take the
    // following "de" as hex digits.
    EXPECT_NE(out.find("\n\n1 MITARBEITER\n\nCarla \xD6"
                       "degaard, COD, \xD6"
                       "degaard, Carla, [1], Labor  [2]\n"),
              std::string::npos);
    EXPECT_NE(out.find("\n\n1 TERMINEN\n\n"), std::string::npos);

    const std::string everyone =
        runTool({"model", dir.file("g.db"), "--group", "XYZ,COD", "--all-users"}).out;
    EXPECT_NE(everyone.find("\n\n4 MITARBEITER\n\nCarla"), std::string::npos);
}

}  // namespace
}  // namespace tambrell
