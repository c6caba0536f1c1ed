#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TestFiles.h"

namespace tambrell {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

std::vector<std::string> namesOf(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

TEST(FileSystemTest, FindFilesGivesRegularFilesWithoutRegardToCase) {
    TempDir dir;
    writeBytes(dir.file("A.DB"), "abc");
    writeBytes(dir.file("b.db"), "");
    writeBytes(dir.file("a.dbx"), "x");
    writeBytes(dir.file("c.txt"), "x");
    ASSERT_EQ(mkdir(dir.file("x.db").c_str(), 0777), 0);
    ASSERT_EQ(symlink("A.DB", dir.file("link.db").c_str()), 0);
    ASSERT_EQ(symlink("gone", dir.file("dangling.db").c_str()), 0);

    const std::vector<DirectoryEntry> found = findFiles(dir.path(), "*.db");
    ASSERT_EQ(namesOf(found), (std::vector<std::string>{"A.DB", "b.db", "link.db"}));
    EXPECT_EQ(found[0].size, 3u);
    EXPECT_EQ(found[1].size, 0u);
    EXPECT_EQ(found[2].size, 3u);
}

TEST(FileSystemTest, FindFilesMatchesWildcards) {
    TempDir dir;
    for (const char* name : {"A.DB", "b.db", "a.dbx", "ab", "abc", "Readme.TXT", ".hidden"}) {
        writeBytes(dir.file(name), "");
    }
    struct PatternCase {
        std::string_view pattern;
        std::vector<std::string> names;
    };
    const PatternCase cases[] = {
        {"*", {".hidden", "A.DB", "Readme.TXT", "a.dbx", "ab", "abc", "b.db"}},
        {"*.DB*", {"A.DB", "a.dbx", "b.db"}},
        {"?.db", {"A.DB", "b.db"}},
        {"a?", {"ab"}},
        {"AB?", {"abc"}},
        {"a*", {"A.DB", "a.dbx", "ab", "abc"}},
        {"**b", {"A.DB", "ab", "b.db"}},
        {"*e*.t?t", {"Readme.TXT"}},
        {"README.txt", {"Readme.TXT"}},
        {".*", {".hidden"}},
        {"?", {}},
        {"ab?*c", {}},
        {"", {}},
    };
    for (const PatternCase& row : cases) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(namesOf(findFiles(dir.path(), row.pattern)), row.names);
    }
}

TEST(FileSystemTest, FindFilesDoesNotBacktrackWithoutEnd) {
    TempDir dir;
    writeBytes(dir.file(std::string(200, 'a')), "");
    writeBytes(dir.file(std::string(200, 'a') + "b"), "");
    const std::vector<DirectoryEntry> found = findFiles(dir.path(), "*a*a*a*a*a*a*a*a*a*a*a*a*b");
    EXPECT_EQ(namesOf(found), std::vector<std::string>{std::string(200, 'a') + "b"});
}

TEST(FileSystemTest, FindFilesInAMissingDirectoryGivesNothing) {
    TempDir dir;
    EXPECT_TRUE(findFiles(dir.file("missing"), "*").empty());
}

TEST(FileSystemTest, FileExistsOnlyForFiles) {
    TempDir dir;
    writeBytes(dir.file("here.db"), "x");
    EXPECT_TRUE(fileExists(dir.file("here.db")));
    EXPECT_FALSE(fileExists(dir.file("missing.db")));
    EXPECT_FALSE(fileExists(dir.path()));
}

TEST(FileSystemTest, RemoveFileReportsWhetherItRemoved) {
    TempDir dir;
    writeBytes(dir.file("old.db"), "x");
    EXPECT_TRUE(removeFile(dir.file("old.db")));
    EXPECT_FALSE(fileExists(dir.file("old.db")));
    EXPECT_FALSE(removeFile(dir.file("old.db")));
}

TEST(FileSystemTest, RenameFileReplacesTheTarget) {
    TempDir dir;
    writeBytes(dir.file("new.tmp"), "new");
    writeBytes(dir.file("data.db"), "old");
    EXPECT_TRUE(renameFile(dir.file("new.tmp"), dir.file("data.db")));
    EXPECT_EQ(readBytes(dir.file("data.db")), "new");
    EXPECT_FALSE(fileExists(dir.file("new.tmp")));

    EXPECT_FALSE(renameFile(dir.file("new.tmp"), dir.file("data.db")));
    EXPECT_EQ(readBytes(dir.file("data.db")), "new");
}

TEST(FileSystemTest, LinkOrCopyFileReplacesAnExistingTarget) {
    TempDir dir;
    writeBytes(dir.file("from.db"), "fresh");
    writeBytes(dir.file("to.db"), "stale and longer");
    EXPECT_TRUE(linkOrCopyFile(dir.file("from.db"), dir.file("to.db")));
    EXPECT_EQ(readBytes(dir.file("to.db")), "fresh");
    EXPECT_EQ(readBytes(dir.file("from.db")), "fresh");
}

TEST(FileSystemTest, LinkOrCopyFileKeepsTheTargetWhenTheSourceIsMissing) {
    TempDir dir;
    writeBytes(dir.file("to.db"), "kept");
    EXPECT_FALSE(linkOrCopyFile(dir.file("missing.db"), dir.file("to.db")));
    EXPECT_EQ(readBytes(dir.file("to.db")), "kept");
}

TEST(FileSystemTest, LinkOrCopyFileOntoItselfKeepsTheBytes) {
    TempDir dir;
    writeBytes(dir.file("same.db"), "kept");
    EXPECT_TRUE(linkOrCopyFile(dir.file("same.db"), dir.path() + "/./same.db"));
    EXPECT_EQ(readBytes(dir.file("same.db")), "kept");
}

// A hard link cannot cross file systems, so this takes the copying path.
TEST(FileSystemTest, LinkOrCopyFileCopiesAcrossFileSystems) {
    TempDir dir;
    std::string other = "/dev/shm/tambrell-test-XXXXXX";
    struct stat here {};
    struct stat there {};
    if (stat(dir.path().c_str(), &here) != 0 || stat("/dev/shm", &there) != 0 ||
        here.st_dev == there.st_dev || mkdtemp(other.data()) == nullptr) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    const std::string from = other + "/from.db";
    writeBytes(from, "copied bytes");
    writeBytes(dir.file("to.db"), "stale");
    const bool done = linkOrCopyFile(from, dir.file("to.db"));
    std::filesystem::remove_all(other);
    EXPECT_TRUE(done);
    EXPECT_EQ(readBytes(dir.file("to.db")), "copied bytes");
}

TEST(FileSystemTest, JoinPathUsesOneSeparator) {
    struct JoinCase {
        std::string_view directory;
        std::string_view name;
        std::string_view joined;
    };
    const JoinCase cases[] = {
        {"dir", "name.db", "dir/name.db"}, {"dir/", "name.db", "dir/name.db"},
        {"/", "name.db", "/name.db"},      {"", "name.db", "name.db"},
        {"/a/b", "c.db", "/a/b/c.db"},
    };
    for (const JoinCase& row : cases) {
        EXPECT_EQ(joinPath(row.directory, row.name), row.joined)
            << '"' << row.directory << "\" + \"" << row.name << '"';
    }
}

}  // namespace
}  // namespace tambrell
