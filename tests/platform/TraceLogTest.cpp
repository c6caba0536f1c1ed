#include "platform/TraceLog.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(test::readBytes(path), "one\ntwo\nthree\n") << "every line lands at the end";
}

TEST(TraceLogTest, ALogWithoutFileSwallowsEverything) {
    test::TempDir dir;
    EXPECT_FALSE(TraceLog::open("", true)->enabled());
    EXPECT_FALSE(TraceLog::none()->enabled());
    const auto unwritable = TraceLog::open(dir.file("missing/log.txt"), true);
    EXPECT_FALSE(unwritable->enabled());
    unwritable->write("nothing\n");
}

}  // namespace
}  // namespace tambrell
