// Checks our .pdb files against Palm::PDB, a reader written apart from ours (Debian's
// libpalm-perl, which scripts/install-deps.sh installs): a missing perl or module fails the test.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TestFiles.h"
#include "platform/PdbFile.h"

namespace tambrell {
namespace {

using test::readBytes;
using test::shellQuoted;
using test::TempDir;

constexpr std::size_t kLabelSize = 16;
constexpr std::size_t kCategoryCount = 16;

// The standard category block in 278 bytes: the renamed-categories flags, sixteen labels,
// sixteen category ids, then the last unique id and padding.
std::string categoryAppInfo() {
    std::string block(278, '\0');
    block[1] = '\x10';  // category 4 was renamed
    const char* const labels[] = {"Unfiled", "Work", "B\xFCro", "Holiday", "Fifteen letters"};
    std::size_t at = 2;
    for (const char* label : labels) {
        block.replace(at, std::char_traits<char>::length(label), label);
        at += kLabelSize;
    }
    for (std::size_t id = 0; id < kCategoryCount; ++id) {
        block[2 + kLabelSize * kCategoryCount + id] = static_cast<char>(id);
    }
    block[275] = '\x0F';
    return block;
}

TEST(PdbPerlInteropTest, PalmPdbReadsWhatWeWrite) {
    PdbDatabase database;
    database.name = "InteropTest";
    database.attributes = 0x0008;
    database.version = 3;
    database.creationTime = palmSecondsFromUnix(1613520000);
    database.modificationTime = palmSecondsFromUnix(1613779200);
    database.type = pdbCode("DATA");
    database.creator = pdbCode("tmbl");
    database.appInfo = categoryAppInfo();
    database.records = {
        {"first", 0x40, 0, 0x000001},
        {std::string("\0\xFF", 2), 0x40, 1, 0x00ABCD},
        {"secret", 0x50, 15, 0xFFFFFF},
        {"w", 0x40, 4, 0x800000},
    };

    TempDir dir;
    const std::string path = dir.file("InteropTest.pdb");
    std::string error;
    ASSERT_TRUE(writePdbFile(path, database, error)) << error;
    const std::string command = "perl " + shellQuoted(TAMBRELL_PDB_SUMMARY) + " " +
                                shellQuoted(path) + " >" + shellQuoted(dir.file("out")) + " 2>" +
                                shellQuoted(dir.file("err"));
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "perl with Palm::PDB failed (run scripts/install-deps.sh): "
        << readBytes(dir.file("err"));
    EXPECT_EQ(readBytes(dir.file("err")), "");

    const std::string expected =
        "name InteropTest\n"
        "type DATA\n"
        "creator tmbl\n"
        "version 3\n"
        "attributes Backup\n"
        "records 4\n"
        "record id 0x000001 category 0 attributes Dirty data 6669727374\n"
        "record id 0x00ABCD category 1 attributes Dirty data 00ff\n"
        "record id 0xFFFFFF category 15 attributes Dirty Secret data 736563726574\n"
        "record id 0x800000 category 4 attributes Dirty data 77\n"
        "category 0 id 0 renamed 0 label Unfiled\n"
        "category 1 id 1 renamed 0 label Work\n"
        "category 2 id 2 renamed 0 label B\xFCro\n"
        "category 3 id 3 renamed 0 label Holiday\n"
        "category 4 id 4 renamed 1 label Fifteen letters\n"
        "category 5 id 5 renamed 0 label \n"
        "category 6 id 6 renamed 0 label \n"
        "category 7 id 7 renamed 0 label \n"
        "category 8 id 8 renamed 0 label \n"
        "category 9 id 9 renamed 0 label \n"
        "category 10 id 10 renamed 0 label \n"
        "category 11 id 11 renamed 0 label \n"
        "category 12 id 12 renamed 0 label \n"
        "category 13 id 13 renamed 0 label \n"
        "category 14 id 14 renamed 0 label \n"
        "category 15 id 15 renamed 0 label \n";
    EXPECT_EQ(readBytes(dir.file("out")), expected);
}

}  // namespace
}  // namespace tambrell
