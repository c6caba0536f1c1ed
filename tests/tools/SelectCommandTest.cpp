/*
 * Tests the select command, which replaces a group's stored member list with the employees named
 * by their short names in the sample group database. It also checks that a later pass writes
 * handheld databases for just those employees. The fixture copies the sample database into the
 * import folder before each test. The first test selects and then passes. The second runs faulty
 * invocations and checks that neither the current group nor the stored members change.
 */
#include <gtest/gtest.h>

#include <set>

#include "groups/GroupFixture.h"
#include "platform/FileSystem.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

const std::string kSamples = TAMBRELL_SAMPLES;

// The group fixture with the sample as its group "tambrell".
struct SampleGroup : test::GroupFixture {
    SampleGroup() {
        test::writeBytes(import.file("tambrell.db"), test::readBytes(kSamples + "/tambrell.db"));
    }
};

// The short names of the appointments of a written tambrelldat, from its JSON form.
std::set<std::string> shortNamesIn(const std::string& database) {
    // Scans the JSON text instead of parsing it: each match of the key starts a name that runs to
    // the next quote, so a name holding an escaped quote would be cut short there.
    const std::string json = test::runTool({"show", "--json", database}).out;
    const std::string key = "\"shortName\":\"";
    std::set<std::string> names;
    // Searching again from at + 1 moves past the match just found. Output that holds no key gives
    // an empty set.
    for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        names.insert(json.substr(start, json.find('"', start) - start));
    }
    return names;
}

TEST(SelectCommandTest, APassThenWritesExactlyTheChosenEmployees) {
    SampleGroup groups;
    // A member stored beforehand under index 3 shows that select replaces the whole list, not only
    // the slots it fills.
    groups.storeMember("tambrell", "3", "Braun, Lars;LBR");
    const test::ToolResult selected = test::runTool({"select", "tambrell", "KFU", "GJA"});
    EXPECT_EQ(selected.exitCode, 0) << selected.err;
    // Members are numbered from 1 in the order the short names were given, each stored as "full
    // name;short name" in Windows-1252 bytes.
    EXPECT_EQ(groups.storedMember("tambrell", "1"), "Fu\xDF, Karin;KFU");
    EXPECT_EQ(groups.storedMember("tambrell", "2"), "J\xE4ger, Gabriele;GJA");
    EXPECT_EQ(groups.storedMember("tambrell", "3"), "<missing>") << "the old selection is gone";

    test::TempDir dir;
    // With the temporary folder as the current folder, anything the pass writes relative to it
    // stays inside the test's folder.
    const test::ScopedCurrentFolder current(dir.path());
    const test::ToolResult pass =
        test::runTool({"pass", "--handheld", dir.file("handheld"), "--quiet"});
    EXPECT_EQ(pass.exitCode, 0) << pass.err;
    EXPECT_NE(pass.out.find("Employees: 2\n"), std::string::npos) << pass.out;
    EXPECT_EQ(shortNamesIn(dir.file("handheld/tambrelldat.pdb")),
              (std::set<std::string>{"GJA", "KFU"}));
    const test::ToolResult shown = test::runTool({"show", dir.file("handheld/tambrellini.pdb")});
    // The label shown has 15 characters, each one byte in Windows-1252 but some longer in UTF-8,
    // so the cut is made on the stored bytes before conversion.
    EXPECT_NE(shown.out.find("Category 0: Geschäftsführun\n"), std::string::npos)
        << "labels hold 15 bytes, shown in UTF-8: " << shown.out;
    // The handheld file shows the name with the given name first, unlike the group's "surname,
    // given name" form.
    EXPECT_NE(shown.out.find("full name: Gabriele Jäger\n"), std::string::npos) << shown.out;
}

TEST(SelectCommandTest, MistakesChangeNothing) {
    // Exit code 1 marks a failure while reading or looking up, and 2 marks a mistake in the
    // arguments.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"select", "tambrell", "GJA", "XYZ"}, 1, "tambrell.db: names no employee XYZ"},
        {{"select", "Fehlt", "GJA"}, 1, "Fehlt.db: cannot read"},
        {{"select", "tambrell", "G\u738B"}, 2, "holds a character that Windows-1252"},
        {{"select", "../tambrell"}, 2, "is no group name"},
        {{"select"}, 2, "expected"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh fixture, so one case's leftovers cannot hide another's changes.
        SampleGroup groups;
        // A current group other than the one named, plus a stored member, are the two things every
        // failed select must leave as they were.
        groups.setCurrentGroup("Vertrieb");
        groups.storeMember("tambrell", "1", "Braun, Lars;LBR");
        const test::ToolResult result = test::runTool(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(groups.currentGroup(), "Vertrieb") << c.message;
        EXPECT_EQ(groups.storedMember("tambrell", "1"), "Braun, Lars;LBR") << c.message;
    }
}

}  // namespace
}  // namespace tambrell
