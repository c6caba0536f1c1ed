#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestFiles.h"
#include "conduit/data/RegistryKey.h"
#include "platform/FileSystem.h"
#include "platform/RegistryFixture.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

const std::string kSamples = TAMBRELL_SAMPLES;

void storeImportDirectory(const std::string& directory) {
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRANE\\TAMBRELL\\Import",
                                         "Notes_TAMBRELL_Exportverzeichnis", directory));
}

// Runs the tool with the current directory `folder`, where the pass leaves its traces.
test::ToolResult runIn(const std::string& folder, const std::vector<std::string>& arguments) {
    const test::ScopedCurrentFolder current(folder);
    return test::runTool(arguments);
}

TEST(PassCommandTest, APassOnTheSampleWritesBothDatabasesAndSaysWhere) {
    test::ScopedRegistry registry;
    test::TempDir dir;
    test::TempDir import;
    test::writeBytes(import.file("tambrell.db"), test::readBytes(kSamples + "/tambrell.db"));
    storeImportDirectory(import.path());
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE,
                                         "SOFTWARE\\KESTRANE\\TAMBRELL\\Export\\PalmPilot",
                                         "ExportAllUsers", "1"));
    const std::string handheld = dir.file("handheld");
    const std::string traces = dir.file("traces");
    const test::ToolResult result =
        runIn(dir.path(), {"pass", "--handheld", handheld, "--traces", traces, "--quiet"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Group: tambrell\nGroup file: " + import.file("tambrell.db") + "\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Employees: 12\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Databases: " + handheld + "/tambrellini.pdb, " + handheld +
                              "/tambrelldat.pdb\n"),
              std::string::npos);
    EXPECT_TRUE(fileExists(handheld + "/tambrelldat.pdb"));
    for (const char* trace : {"tmb.txt", "tambrell.txt", "tambrellini.txt", "tambrelldat.txt"}) {
        struct stat status {};
        ASSERT_EQ(stat((traces + "/" + trace).c_str(), &status), 0) << trace;
        EXPECT_EQ(status.st_mode & 07777, 0600u) << trace << " holds private entries";
        EXPECT_FALSE(fileExists(dir.file(trace))) << trace;
    }
}

TEST(PassCommandTest, FailuresAndMistakes) {
    test::ScopedRegistry registry;
    test::TempDir dir;
    storeImportDirectory(dir.file("nowhere"));
    test::writeBytes(dir.file("plain-file"), "x");
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"pass", "--quiet"}, 1, "Can't open DATAFILE: " + dir.file("nowhere") + "/tambrell.db"},
        {{"pass", "--handheld", dir.file("plain-file") + "/handheld"},
         1,
         "cannot use as the handheld folder"},
        {{"pass", "--traces", dir.file("plain-file") + "/traces"},
         1,
         "cannot use as the trace folder"},
        {{"pass", "--wait", "soon"}, 2, "--wait needs a number of seconds"},
        {{"pass", "extra"}, 2, "expected 0 arguments"},
    };
    for (const auto& c : cases) {
        const test::ToolResult result = runIn(dir.path(), c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace tambrell
