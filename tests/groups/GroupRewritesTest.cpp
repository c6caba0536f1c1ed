#include "conduit/groups/GroupRewrites.h"

#include <gtest/gtest.h>

#include "groups/GroupFixture.h"
#include "platform/FileSystem.h"

namespace tambrell {
namespace {

using test::GroupFixture;

TEST(GroupRewritesTest, MergeIntoTheFirstGroupKeepsItsOldContentAsBackup) {
    GroupFixture groups;
    groups.writeGroup("A", {"XAA", "YBB"});
    test::writeBytes(groups.import.file("B.db"),
                     GroupFixture::recordOf("YBB", "differs") + GroupFixture::recordOf("ZCC"));
    const std::string oldA = test::readBytes(groups.import.file("A.db"));

    const GroupOutcome outcome = GroupRewrites::MergeGroups("A", "B", "A");
    EXPECT_TRUE(outcome.done());
    EXPECT_EQ(outcome.path, groups.import.file("A.db"));
    EXPECT_EQ(test::readBytes(groups.import.file("A.db")), oldA + GroupFixture::recordOf("ZCC"));
    EXPECT_EQ(test::readBytes(groups.import.file("A.bak")), oldA);
    EXPECT_EQ(test::readBytes(groups.working.file("A.db")), oldA + GroupFixture::recordOf("ZCC"))
        << "the working directory holds the merged group";
}

TEST(GroupRewritesTest, MergeIntoANewGroup) {
    GroupFixture groups;
    groups.writeGroup("A", {"XAA"});
    groups.writeGroup("B", {"ZCC"});
    ASSERT_TRUE(GroupRewrites::MergeGroups("A", "B", "Alle").done());
    EXPECT_EQ(test::readBytes(groups.import.file("Alle.db")),
              GroupFixture::recordOf("XAA") + GroupFixture::recordOf("ZCC"));
}

TEST(GroupRewritesTest, MergeOfAMissingOrUnusableGroupWritesNothing) {
    const struct {
        const char* first;
        const char* second;
        const char* target;
        GroupChange change;
    } cases[] = {
        {"A", "Fehlt", "T", GroupChange::NoSuchGroup},
        {"Fehlt", "A", "T", GroupChange::NoSuchGroup},
        {"A", "A", "../T", GroupChange::UnusableName},
    };
    for (const auto& c : cases) {
        GroupFixture groups;
        groups.writeGroup("A", {"XAA"});
        EXPECT_EQ(GroupRewrites::MergeGroups(c.first, c.second, c.target).change, c.change);
        EXPECT_EQ(findFiles(groups.import.path(), "*").size(), 1u) << c.first << c.second;
    }
}

TEST(GroupRewritesTest, RemovingTheLastEmployeeLeavesAnEmptyGroup) {
    GroupFixture groups;
    groups.writeGroup("Vertrieb", {"ABE", "BMU", "ABE"});
    ASSERT_TRUE(GroupRewrites::RemoveEmployee("Vertrieb", "ABE").done());
    EXPECT_EQ(test::readBytes(groups.import.file("Vertrieb.db")), GroupFixture::recordOf("BMU"));
    ASSERT_TRUE(GroupRewrites::RemoveEmployee("Vertrieb", "BMU").done());
    EXPECT_EQ(test::readBytes(groups.import.file("Vertrieb.db")), "");
    EXPECT_EQ(test::readBytes(groups.working.file("Vertrieb.db")), "");
    EXPECT_EQ(test::readBytes(groups.import.file("Vertrieb.bak")), GroupFixture::recordOf("BMU"));
}

TEST(GroupRewritesTest, RemovingAnEmployeeTheGroupLacksChangesNothing) {
    GroupFixture groups;
    groups.writeGroup("Vertrieb", {"ABE"});
    const GroupOutcome outcome = GroupRewrites::RemoveEmployee("Vertrieb", "abe");
    EXPECT_EQ(outcome.change, GroupChange::NoSuchEmployee) << "short names compare exactly";
    EXPECT_EQ(GroupRewrites::RemoveEmployee("Fehlt", "ABE").change, GroupChange::NoSuchGroup);
    EXPECT_FALSE(fileExists(groups.import.file("Vertrieb.bak")));
}

}  // namespace
}  // namespace tambrell
