#include "conduit/groups/GroupFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "conduit/data/RegistryKey.h"
#include "groups/GroupFixture.h"
#include "platform/FileSystem.h"

namespace tambrell {
namespace {

// Every file below `folder`, for checking that nothing was made or removed anywhere.
std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(GroupFilesTest, ListGroupsNamesTheGroupFiles) {
    test::TempDir dir;
    EXPECT_TRUE(GroupFiles::ListGroups(dir.path()).empty()) << "no group files";
    EXPECT_TRUE(GroupFiles::ListGroups(dir.file("missing")).empty());
    for (const char* name : {"Vertrieb.db", "Alt.DB", "notes.txt", "Vertrieb.bak"}) {
        test::writeBytes(dir.file(name), "");
    }
    EXPECT_EQ(GroupFiles::ListGroups(dir.path()), (std::vector<std::string>{"Alt", "Vertrieb"}));
    const test::ScopedCurrentFolder current(dir.path());
    EXPECT_TRUE(GroupFiles::ListGroups("").empty())
        << "no directory set, though this one has groups";
}

TEST(GroupFilesTest, CreateGroup) {
    const struct {
        const char* typed;
        GroupChange change;
        const char* file;  // in the import directory, when one is made
    } cases[] = {
        {"Kunden", GroupChange::Done, "Kunden.db"},
        {"Kunden.db", GroupChange::Done, "Kunden.db"},
        {"  Kunden  ", GroupChange::Done, "Kunden.db"},
        {"Vorstand", GroupChange::Done, "Vorstand.db"},
        {"Kunden.DB", GroupChange::Done, "Kunden.DB.db"},
        {"Alt", GroupChange::NameInUse, nullptr},
        {"Alt.db", GroupChange::NameInUse, nullptr},
        {"", GroupChange::EmptyName, nullptr},
        {"   ", GroupChange::EmptyName, nullptr},
        {".db", GroupChange::EmptyName, nullptr},
    };
    for (const auto& c : cases) {
        test::GroupFixture groups;
        groups.writeGroup("Alt", {"ABE"});
        groups.setCurrentGroup("Alt");
        const GroupOutcome outcome = GroupFiles::CreateGroup(c.typed);
        EXPECT_EQ(outcome.change, c.change) << c.typed;
        EXPECT_EQ(test::readBytes(groups.import.file("Alt.db")),
                  test::GroupFixture::recordOf("ABE"))
            << c.typed;
        if (c.file == nullptr) {
            EXPECT_EQ(GroupFiles::ListGroups(groups.import.path()),
                      std::vector<std::string>{"Alt"});
            EXPECT_EQ(groups.currentGroup(), "Alt") << c.typed;
            continue;
        }
        EXPECT_EQ(outcome.path, groups.import.file(c.file));
        EXPECT_EQ(test::readBytes(groups.import.file(c.file)), "") << c.typed;
        EXPECT_TRUE(fileExists(groups.working.file(c.file))) << "copied into the working directory";
        EXPECT_EQ(groups.currentGroup() + ".db", c.file) << c.typed;
    }
}

TEST(GroupFilesTest, NamesThatAreNoPlainFileNamesCreateNothing) {
    const std::string names[] = {
        "../victim",
        "a/b",
        "a\\b",
        "a..b",
        "..",
        "a\nb",
        std::string("a\0b", 3),
        "tab\there",
        std::string(240, 'x'),
    };
    for (const std::string& name : names) {
        test::TempDir outer;
        test::ScopedCurrentFolder current(outer.path());
        test::GroupFixture groups;
        groups.setCurrentGroup("Alt");
        const std::vector<std::string> before = filesBelow(outer.path());
        EXPECT_EQ(GroupFiles::CreateGroup(name).change, GroupChange::UnusableName) << name;
        EXPECT_EQ(GroupFiles::DeleteGroup(name).change, GroupChange::UnusableName) << name;
        EXPECT_EQ(filesBelow(outer.path()), before) << name;
        EXPECT_TRUE(filesBelow(groups.import.path()).empty()) << name;
        EXPECT_EQ(groups.currentGroup(), "Alt") << name;
    }
}

TEST(GroupFilesTest, AGroupFileThatCannotBeCreatedIsReportedAndChangesNothing) {
    test::GroupFixture groups;
    groups.setCurrentGroup("Alt");
    const std::string missing = groups.import.file("gone");
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRANE\\TAMBRELL\\Import",
                                         "Notes_TAMBRELL_Exportverzeichnis", missing));
    const GroupOutcome outcome = GroupFiles::CreateGroup("Kunden");
    EXPECT_EQ(outcome.change, GroupChange::FileFailed);
    EXPECT_EQ(outcome.path, missing + "/Kunden.db");
    EXPECT_EQ(outcome.error, ENOENT);
    EXPECT_EQ(groups.currentGroup(), "Alt");
}

TEST(GroupFilesTest, DeleteGroupRemovesBothCopiesItsSelectionAndTheCurrentGroup) {
    test::GroupFixture groups;
    groups.writeGroup("Vertrieb", {"ABE"});
    groups.writeGroup("Alt", {"BMU"});
    test::writeBytes(groups.working.file("Vertrieb.db"), "copy");
    test::writeBytes(groups.import.file("Vertrieb.bak"), "backup");
    groups.setCurrentGroup("Vertrieb");
    groups.storeMember("Vertrieb", "1", "Name ABE;ABE");
    groups.storeMember("Vertrieb", "20", "Name XYZ;XYZ");

    EXPECT_TRUE(GroupFiles::DeleteGroup("Vertrieb").done());
    EXPECT_FALSE(fileExists(groups.import.file("Vertrieb.db")));
    EXPECT_FALSE(fileExists(groups.working.file("Vertrieb.db")));
    EXPECT_EQ(test::readBytes(groups.import.file("Vertrieb.bak")), "backup");
    EXPECT_EQ(groups.currentGroup(), "");
    EXPECT_EQ(groups.storedMember("Vertrieb", "1"), "<missing>");
    EXPECT_EQ(groups.storedMember("Vertrieb", "20"), "<missing>");
    EXPECT_EQ(GroupFiles::ListGroups(groups.import.path()), std::vector<std::string>{"Alt"});

    groups.setCurrentGroup("Alt");
    EXPECT_EQ(GroupFiles::DeleteGroup("Vertrieb").change, GroupChange::NoSuchGroup);
    EXPECT_EQ(groups.currentGroup(), "Alt") << "nothing was deleted, nothing changed";
}

}  // namespace
}  // namespace tambrell
