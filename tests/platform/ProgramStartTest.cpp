#include "platform/ProgramStart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestFiles.h"

namespace tambrell {
namespace {

using test::TempDir;

void writeScript(const std::string& path, const std::string& body, mode_t mode) {
    test::writeBytes(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), mode);
}

TEST(ProgramStartTest, TheProgramRunsWithItsArgumentsWithoutAShell) {
    TempDir dir;
    const std::string program = dir.file("Hotsync.exe");
    writeScript(program, "printf '%s|' \"$@\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n", 0755);
    std::string error;
    const std::string marker = dir.file("ran");
    ASSERT_TRUE(StartDetachedProgram(program, {marker, "two words", "$HOME"}, error)) << error;
    ASSERT_TRUE(test::appearsSoon(marker));
    EXPECT_EQ(test::readBytes(marker), marker + "|two words|$HOME|");
}

TEST(ProgramStartTest, AProgramThatCannotRunIsReported) {
    TempDir dir;
    const std::string program = dir.file("Hotsync.exe");
    writeScript(program, "exit 0\n", 0644);
    EXPECT_FALSE(IsExecutableFile(program));
    std::string error;
    EXPECT_FALSE(StartDetachedProgram(program, {}, error));
    EXPECT_NE(error.find(program), std::string::npos) << error;
    EXPECT_FALSE(StartDetachedProgram(dir.file("missing"), {}, error));
    EXPECT_FALSE(IsExecutableFile(dir.path()));
    chmod(program.c_str(), 0755);
    EXPECT_TRUE(IsExecutableFile(program));
}

}  // namespace
}  // namespace tambrell
