#include "platform/TraceLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFiles.h"

namespace tambrell {
namespace {

TEST(TraceLogTest, AppendsLinesAndTruncatesOnlyWhenAsked) {
    test::TempDir dir;
    const std::string path = dir.file("log.txt");
    test::writeBytes(path, "old\n");
    TraceLog::open(path, false)->write("kept\n");
    EXPECT_EQ(test::readBytes(path), "old\nkept\n");

    const auto log = TraceLog::open(path, true);
    EXPECT_EQ(test::readBytes(path), "");
    log->write("one\n");
    TraceLog::open(path, false)->write("two\n");
    log->write("three\n");
    log->write({"fo", "", "ur\n"});
    EXPECT_EQ(test::readBytes(path), "one\ntwo\nthree\nfour\n") << "every line lands at the end";
}

// A batch holds its lines back until it ends or they fill a block, and keeps their order.
TEST(TraceLogTest, ABatchWritesItsLinesInBlocksInTheirOrder) {
    test::TempDir dir;
    const std::string path = dir.file("log.txt");
    const auto log = TraceLog::open(path, true);
    log->write("before\n");
    std::string expected = "before\n";
    {
        const TraceLog::Batch outer(*log);
        {
            const TraceLog::Batch inner(*log);
            log->write({"fir", "st\n"});
        }
        EXPECT_EQ(test::readBytes(path), expected) << "held until the outer batch ends";
        expected += "first\n";
        const std::string line(1000, 'x');
        while (expected.size() < TraceLog::kBatchBlock + 2 * line.size()) {
            log->write(line);
            expected += line;
        }
        const std::string written = test::readBytes(path);
        EXPECT_GE(written.size(), TraceLog::kBatchBlock) << "a full block goes out at once";
        EXPECT_EQ(written, expected.substr(0, written.size()));
    }
    log->write("after\n");
    EXPECT_EQ(test::readBytes(path), expected + "after\n");
}

TEST(TraceLogTest, ALogWithoutFileSwallowsEverything) {
    test::TempDir dir;
    EXPECT_FALSE(TraceLog::open("", true)->enabled());
    EXPECT_FALSE(TraceLog::none()->enabled());
    const auto unwritable = TraceLog::open(dir.file("missing/log.txt"), true);
    EXPECT_FALSE(unwritable->enabled());
    unwritable->write("nothing\n");
}

// Traces hold private entries in plain text.
TEST(TraceLogTest, TracesAreTheOwnersOnlyAndNeverWrittenThroughALink) {
    test::TempDir dir;
    const std::string fresh = dir.file("fresh.txt");
    const std::string older = dir.file("older.txt");
    test::writeBytes(older, "from an earlier run\n");
    ASSERT_EQ(chmod(older.c_str(), 0644), 0);
    for (const std::string& path : {fresh, older}) {
        TraceLog::open(path, true)->write("line\n");
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u) << path;
    }
    test::writeBytes(dir.file("victim"), "precious");
    ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file("planted.txt").c_str()), 0);
    const auto planted = TraceLog::open(dir.file("planted.txt"), true);
    planted->write("secret\n");
    EXPECT_FALSE(planted->enabled());
    EXPECT_EQ(test::readBytes(dir.file("victim")), "precious");
}

}  // namespace
}  // namespace tambrell
