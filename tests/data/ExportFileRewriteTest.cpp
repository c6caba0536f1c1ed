/*
 * Tests the rewriting operations of ExportFile on small files of framed records. RewriteWithout
 * drops one employee's records, Merge appends a second file's records for employees the first
 * lacks, and WriteBack writes a loaded model back. Success is checked byte for byte, with the
 * previous file kept as the .bak beside it and no .tmp file left over. Faults injected through
 * failFileOperation at the write, flush, backup and rename steps must leave both the file and the
 * old backup as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"
#include "data/ModelFixtures.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"

namespace tambrell {
namespace {

// Builds a plain record of 21 quoted, semicolon-separated fields with the short name as the 19th;
// subject and extra fill two of the others.
std::string record(const std::string& shortName, const std::string& subject = "S",
                   const std::string& extra = "") {
    return "\"1\";\"Full " + shortName + "\";\"Display\";\"0\";\"Termin\";\"0\";\"" + subject +
           "\";\"01.01.2000\";\"01.01.2000\";\"\";\"K\";\"0\";\"\";\"E\";\"01.01.2000\";"
           "\"01.01.2000\";\"\";\"" +
           extra + "\";\"" + shortName + "\";\"\";\"0\"";
}

TEST(ExportFileRewriteTest, RewriteWithoutDropsOneEmployeeAndKeepsTheRestByteForByte) {
    test::TempDir dir;
    const std::string path = dir.file("group.db");
    // A's two records sit apart, before and after B, so both must go while B and C keep their
    // order.
    const std::string original = frameRecord(record("A")) + frameRecord(record("B")) +
                                 frameRecord(record("A", "again")) + frameRecord(record("C"));
    test::writeBytes(path, original);
    ExportFile file(path, std::string());
    ASSERT_TRUE(file.RewriteWithout(test::makeEmployee("A")));
    EXPECT_EQ(test::readBytes(path), frameRecord(record("B")) + frameRecord(record("C")));
    EXPECT_EQ(test::readBytes(dir.file("group.bak")), original);
    EXPECT_EQ(findFiles(dir.path(), "*.tmp*").size(), 0u);
}

TEST(ExportFileRewriteTest, TheLogEchoesEveryRecordReadAndWritten) {
    test::TempDir dir;
    test::writeBytes(dir.file("group.db"), frameRecord(record("A")) + frameRecord(record("B")));
    ExportFile file(dir.file("group.db"), dir.file("log.txt"));
    ASSERT_TRUE(file.RewriteWithout(test::makeEmployee("A")));
    // Echoes are plain text between markers, ending in \n; A is read but not written, so it
    // appears once and B twice.
    const auto echo = [](const std::string& text) { return "[Anfang]" + text + "[Ende]\n"; };
    EXPECT_EQ(test::readBytes(dir.file("log.txt")),
              echo(record("A")) + echo(record("B")) + echo(record("B")));
}

TEST(ExportFileRewriteTest, MergeAddsTheSecondFilesOtherEmployees) {
    test::TempDir dir;
    // The \r\n between the first file's records checks that the first file is copied whole, bytes
    // between records included.
    const std::string first = frameRecord(record("A")) + "\r\n" + frameRecord(record("B"));
    test::writeBytes(dir.file("one.db"), first);
    // B and A of the second file are skipped because the first file has them, so only C is added.
    test::writeBytes(dir.file("two.db"), frameRecord(record("B", "second")) +
                                             frameRecord(record("C")) +
                                             frameRecord(record("A", "second")));
    // The target exists already, so its old content must end up in both.bak.
    test::writeBytes(dir.file("both.db"), "old target");
    ExportFile file(dir.file("one.db"), std::string());
    ASSERT_TRUE(file.Merge(dir.file("one.db"), dir.file("two.db"), dir.file("both.db")));
    EXPECT_EQ(test::readBytes(dir.file("both.db")), first + frameRecord(record("C")))
        << "the first file whole, then the records of employees it does not have";
    EXPECT_EQ(test::readBytes(dir.file("both.bak")), "old target");
    EXPECT_EQ(findFiles(dir.path(), "*.tmp*").size(), 0u);
}

TEST(ExportFileRewriteTest, AFailedRewriteChangesNothing) {
    const auto rewrite = [](ExportFile& file, const test::TempDir&) {
        return file.RewriteWithout(test::makeEmployee("A"));
    };
    const auto writeBackAll = [](ExportFile& file, const test::TempDir&) {
        Settings settings;
        test::useDefaults(settings);
        file.setUserShortName("A");
        // The && chain stops at the first failing step, so a failed Open or Load skips WriteBack.
        return file.Open("rb+", ShareMode::DenyWrite) && file.Load(settings, nullptr) &&
               file.WriteBack(settings, DateWindow{});
    };
    struct Case {
        const char* name;
        std::function<bool(ExportFile&, const test::TempDir&)> run;
        // failing names the file operation made to fail, and failingPath names the file it fails
        // on; a case without one fails through its own setup.
        std::optional<FileOperation> failing = std::nullopt;
        const char* failingPath = "";
        // A backup made before the rename failed is the file's own content, a whole version too.
        bool backupRenewed = false;
    };
    const Case cases[] = {
        {"rewrite of a file another program holds",
         [&](ExportFile& file, const test::TempDir& dir) {
             // holder keeps group.db open for reading while the rewrite runs, and the rewrite must
             // fail.
             const auto holder = File::open(dir.file("group.db"), "rb", ShareMode::DenyNone);
             return rewrite(file, dir);
         }},
        {"rewrite whose write fails", rewrite, FileOperation::Write, "group.tmp"},
        {"rewrite whose flush to disk fails", rewrite, FileOperation::Flush, "group.tmp"},
        {"rewrite whose backup fails", rewrite, FileOperation::Link, "group.bak"},
        {"rewrite whose rename fails", rewrite, FileOperation::Rename, "group.db", true},
        {"merge with a missing second file",
         [](ExportFile& file, const test::TempDir& dir) {
             // Both merges target group.db with one input missing, and group.db must keep its
             // contents.
             return file.Merge(dir.file("other.db"), dir.file("missing.db"), dir.file("group.db"));
         }},
        {"merge with a missing first file",
         [](ExportFile& file, const test::TempDir& dir) {
             return file.Merge(dir.file("missing.db"), dir.file("other.db"), dir.file("group.db"));
         }},
        {"write-back whose write fails", writeBackAll, FileOperation::Write, "group.tmp"},
        {"write-back whose flush to disk fails", writeBackAll, FileOperation::Flush, "group.tmp"},
        {"write-back whose backup fails", writeBackAll, FileOperation::Link, "group.bak"},
        {"write-back whose rename fails", writeBackAll, FileOperation::Rename, "group.db", true},
    };
    // Each case starts from fresh files, with group.bak holding an older backup so that a backup
    // step which ran shows.
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string original = frameRecord(record("A")) + frameRecord(record("B"));
        test::writeBytes(dir.file("group.db"), original);
        test::writeBytes(dir.file("group.bak"), "older backup");
        test::writeBytes(dir.file("other.db"), frameRecord(record("C")));
        ExportFile file(dir.file("group.db"), std::string());
        // The fault is armed before the run and cleared right after it, so it never reaches the
        // checks or the next case.
        if (c.failing) {
            failFileOperation(*c.failing, c.failingPath);
        }
        EXPECT_FALSE(c.run(file, dir)) << c.name;
        clearFileFaults();
        EXPECT_EQ(test::readBytes(dir.file("group.db")), original) << c.name;
        EXPECT_EQ(test::readBytes(dir.file("group.bak")),
                  c.backupRenewed ? original : "older backup")
            << c.name;
        EXPECT_EQ(findFiles(dir.path(), "*.tmp*").size(), 0u) << c.name;
    }
}

TEST(ExportFileRewriteTest, RewriteRefusedWhileTheFileIsHeldDenyingWrite) {
    test::TempDir dir;
    test::writeBytes(dir.file("group.db"), frameRecord(record("A")));
    // The holder opens with DenyWrite, so the rewrite must refuse and leave group.db unchanged.
    const auto holder = File::open(dir.file("group.db"), "rb", ShareMode::DenyWrite);
    ExportFile file(dir.file("group.db"), std::string());
    EXPECT_FALSE(file.RewriteWithout(test::makeEmployee("A")));
    EXPECT_EQ(test::readBytes(dir.file("group.db")), frameRecord(record("A")));
}

}  // namespace
}  // namespace tambrell
