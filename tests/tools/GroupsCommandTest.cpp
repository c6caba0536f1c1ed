#include <gtest/gtest.h>
#include <sys/stat.h>

#include "groups/GroupFixture.h"
#include "platform/FileSystem.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

using test::GroupFixture;

TEST(GroupsCommandTest, ListsTheGroupsAndMarksTheCurrentOne) {
    GroupFixture groups;
    EXPECT_EQ(test::runTool({"groups"}).out, "") << "no group files";
    groups.writeGroup("Vertrieb", {"ABE"});
    groups.writeGroup(
        "Gesch\xE4"
        "ftsf\xFChrung",
        {"BMU"});
    groups.setCurrentGroup("Vertrieb");
    const test::ToolResult result = test::runTool({"groups"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "  Geschäftsführung\n* Vertrieb\n");
}

TEST(GroupsCommandTest, ChangesTheGroupFiles) {
    GroupFixture groups;
    groups.writeGroup("A", {"XAA", "YBB"});
    groups.writeGroup("B", {"ZCC"});

    EXPECT_EQ(test::runTool({"groups", "create", "Geschäftsführung.db"}).exitCode, 0);
    EXPECT_EQ(test::readBytes(groups.import.file("Gesch\xE4"
                                                 "ftsf\xFChrung.db")),
              "");
    EXPECT_EQ(groups.currentGroup(),
              "Gesch\xE4"
              "ftsf\xFChrung");

    const test::ToolResult merged = test::runTool({"groups", "merge", "A", "B", "A"});
    EXPECT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(merged.out, "merge: " + groups.import.file("A.db") + "\n");
    EXPECT_EQ(test::readBytes(groups.import.file("A.db")), GroupFixture::recordOf("XAA") +
                                                               GroupFixture::recordOf("YBB") +
                                                               GroupFixture::recordOf("ZCC"));

    EXPECT_EQ(test::runTool({"groups", "remove-employee", "A", "YBB"}).exitCode, 0);
    EXPECT_EQ(test::readBytes(groups.working.file("A.db")),
              GroupFixture::recordOf("XAA") + GroupFixture::recordOf("ZCC"));

    EXPECT_EQ(test::runTool({"groups", "delete", "B"}).exitCode, 0);
    EXPECT_FALSE(fileExists(groups.import.file("B.db")));
    EXPECT_FALSE(fileExists(groups.working.file("B.db")));
}

TEST(GroupsCommandTest, FailuresAndMistakes) {
    GroupFixture groups;
    groups.writeGroup("A", {"XAA"});
    const std::string a = groups.import.file("A.db");
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"groups", "create", "A"}, 1, a + ": the group exists already"},
        {{"groups", "create", "../A"}, 2, "a group name is one file name"},
        {{"groups", "create", "  "}, 2, "the group name is empty"},
        {{"groups", "create", "\u738B"}, 2, "holds a character that Windows-1252 cannot hold"},
        {{"groups", "delete", "Fehlt"}, 1, groups.import.file("Fehlt.db") + ": no such group"},
        {{"groups", "merge", "A", "Fehlt", "T"}, 1, "Fehlt.db: no such group file"},
        {{"groups", "remove-employee", "A", "ZZZ"}, 1, a + ": the group has no employee"},
        {{"groups", "merge", "A", "A"}, 2, "expected 3 arguments"},
        {{"groups", "rename", "A"}, 2, "unknown command 'rename'"},
    };
    for (const auto& c : cases) {
        const test::ToolResult result = test::runTool(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(findFiles(groups.import.path(), "*").size(), 1u) << c.message;
    }
}

TEST(GroupsCommandTest, AGroupFileThatCannotBeWrittenIsNamed) {
    GroupFixture groups;
    groups.writeGroup("A", {"XAA"});
    // A folder in place of the file's backup keeps the rewrite from putting the old file aside.
    ASSERT_EQ(mkdir(groups.import.file("A.bak").c_str(), 0700), 0);
    test::writeBytes(groups.import.file("A.bak/keep"), "");
    const test::ToolResult result = test::runTool({"groups", "remove-employee", "A", "XAA"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(groups.import.file("A.db") + ": cannot read or write: "),
              std::string::npos)
        << result.err;
    EXPECT_EQ(test::readBytes(groups.import.file("A.db")), GroupFixture::recordOf("XAA"));
}

}  // namespace
}  // namespace tambrell
