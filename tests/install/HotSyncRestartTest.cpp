/*
 * Tests the HotSync Manager restart step on an InstallMachine, whose own runtime folder means no
 * manager answers unless a test listens. A shell script named Hotsync.exe stands for the program,
 * and the "ran" marker it leaves shows that it started. A listener thread plays the running
 * manager and records the message it receives.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "install/ConduitInstaller.h"
#include "install/InstallFixture.h"

namespace tambrell::install {
namespace {

using test::InstallMachine;

// A stand-in "Hotsync.exe" that leaves a marker beside itself when it runs.
void writeHotSyncProgram(const InstallMachine& machine, mode_t mode) {
    const std::string program = machine.inHotSyncFolder("Hotsync.exe");
    // The script writes ran.tmp and then renames it, so "ran" appears only when complete and
    // appearsSoon never sees a half-written marker.
    test::writeBytes(program,
                     "#!/bin/sh\necho ran > \"$(dirname \"$0\")/ran.tmp\" && "
                     "mv \"$(dirname \"$0\")/ran.tmp\" \"$(dirname \"$0\")/ran\"\n");
    // 0755 makes the script runnable; 0644 leaves it present but not executable, which the third
    // test expects to count as Absent.
    chmod(program.c_str(), mode);
}

TEST(HotSyncRestartTest, TheRunningManagerIsAskedToEndAndTheProgramStartsAnew) {
    InstallMachine machine;
    writeHotSyncProgram(machine, 0755);
    HotSyncManagerListener manager;
    std::string error;
    ASSERT_TRUE(manager.Listen(error)) << error;
    ManagerMessage received;
    // The listener must already be waiting when RestartHotSync sends its message, and it answers
    // 1; joining before the checks keeps received from being read while the thread may still write
    // it.
    std::thread answering([&] {
        std::string answerError;
        manager.AnswerNext([](const ManagerMessage&) { return 1; }, received, answerError);
    });
    const HotSyncRestart restart = ConduitInstaller::RestartHotSync(machine.hotSyncFolder());
    answering.join();
    EXPECT_EQ(restart.manager, ManagerCall::Answered) << restart.managerError;
    EXPECT_EQ(received.id, 0xBEC5u);
    EXPECT_EQ(received.wParam, 1u);
    EXPECT_EQ(received.lParam, 0u);
    EXPECT_EQ(restart.program, HotSyncRestart::Program::Started) << restart.programError;
    EXPECT_EQ(restart.programPath, machine.inHotSyncFolder("Hotsync.exe"));
    EXPECT_TRUE(test::appearsSoon(machine.inHotSyncFolder("ran")));
}

TEST(HotSyncRestartTest, WithoutARunningManagerTheProgramStillStarts) {
    InstallMachine machine;
    writeHotSyncProgram(machine, 0755);
    const HotSyncRestart restart = ConduitInstaller::RestartHotSync(machine.hotSyncFolder());
    EXPECT_EQ(restart.manager, ManagerCall::NotRunning);
    EXPECT_EQ(restart.program, HotSyncRestart::Program::Started) << restart.programError;
    EXPECT_TRUE(test::appearsSoon(machine.inHotSyncFolder("ran")));
}

TEST(HotSyncRestartTest, AProgramThatIsNotExecutableOrMissingIsNotStarted) {
    InstallMachine machine;
    // With no script in the folder at all, the program is Absent as well.
    EXPECT_EQ(ConduitInstaller::RestartHotSync(machine.hotSyncFolder()).program,
              HotSyncRestart::Program::Absent);
    writeHotSyncProgram(machine, 0644);
    EXPECT_EQ(ConduitInstaller::RestartHotSync(machine.hotSyncFolder()).program,
              HotSyncRestart::Program::Absent);
    // Only the script is in the folder, so neither call made a "ran" marker.
    EXPECT_EQ(machine.folderNames(), std::vector<std::string>{"Hotsync.exe"}) << "it never ran";
}

}  // namespace
}  // namespace tambrell::install
