#include "platform/TemporaryFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "data/ModelFixtures.h"
#include "platform/FileSystem.h"
#include "platform/PdbFile.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(TemporaryFileTest, IsNewEachTimeAndGoneUnlessMovedIntoPlace) {
    TempDir dir;
    const std::string target = dir.file("group.db");
    writeBytes(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    std::string firstPath;
    {
        const auto first = TemporaryFile::create(target, dir.file("group.tmp"));
        const auto second = TemporaryFile::create(target, dir.file("group.tmp"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first->path(), second->path()) << "two runs never share a temporary file";
        EXPECT_EQ(first->path().rfind(dir.file("group.tmp-"), 0), 0u) << first->path();
        EXPECT_EQ(permissionsOf(first->path()), 0640u) << "the target's mode";
        firstPath = first->path();
        ASSERT_TRUE(first->write("new") && first->finish());
        ASSERT_TRUE(first->moveTo(target));
    }
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(permissionsOf(target), 0640u);
    EXPECT_EQ(findFiles(dir.path(), "*").size(), 1u) << "the unused temporary file is removed";
}

TEST(TemporaryFileTest, CreateNewNeverOpensAnExistingFileNorFollowsALink) {
    TempDir dir;
    writeBytes(dir.file("victim"), "precious");
    writeBytes(dir.file("existing"), "there");
    ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(symlink(dir.file("nowhere").c_str(), dir.file("dangling").c_str()), 0);
    for (const char* name : {"existing", "link", "dangling"}) {
        EXPECT_EQ(File::createNew(dir.file(name)), nullptr) << name;
        EXPECT_EQ(errno, EEXIST) << name;
    }
    EXPECT_EQ(readBytes(dir.file("victim")), "precious");
    EXPECT_EQ(readBytes(dir.file("existing")), "there");
    EXPECT_FALSE(fileExists(dir.file("nowhere")));
}

// Each rewrite once used a temporary name that anybody could predict; a link planted there made
// it overwrite the file the link points to.
TEST(TemporaryFileTest, LinksPlantedAtTheFormerTemporaryNamesAreNeverFollowed) {
    struct Case {
        const char* name;
        const char* plantedName;
        const char* target;
        std::function<bool(const TempDir&)> rewrite;
    };
    const Case cases[] = {
        {"rewrite of a group file", "group.tmp", "group.db",
         [](const TempDir& dir) {
             ExportFile file(dir.file("group.db"), std::string());
             return file.RewriteWithout(test::makeEmployee("XYZ"));
         }},
        {"handheld database", "tambrelldat.pdb.tmp", "tambrelldat.pdb",
         [](const TempDir& dir) {
             PdbDatabase database;
             database.name = "tambrelldat";
             std::string error;
             return writePdbFile(dir.file("tambrelldat.pdb"), database, error);
         }},
        {"generated export file", "out.db.tmp", "out.db",
         [](const TempDir& dir) {
             return test::runTool(
                        {"generate", "--employees", "2", "--entries", "3", dir.file("out.db")})
                        .exitCode == 0;
         }},
        {"scrambled export file", "out.db.tmp", "out.db",
         [](const TempDir& dir) {
             writeBytes(dir.file("plain.txt"), "\"1\";\"A\"\n");
             return test::runTool({"scramble", dir.file("plain.txt"), dir.file("out.db")})
                        .exitCode == 0;
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeBytes(dir.file("victim"), "precious");
        writeBytes(dir.file(c.target), frameRecord("\"1\";\"A\""));
        ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file(c.plantedName).c_str()), 0);
        EXPECT_TRUE(c.rewrite(dir)) << c.name;
        EXPECT_EQ(readBytes(dir.file("victim")), "precious") << c.name;
        EXPECT_NE(readBytes(dir.file(c.target)).size(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace tambrell
