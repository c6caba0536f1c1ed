/*
 * Tests the Unix-socket link between SendToHotSyncManager and HotSyncManagerListener, with the
 * socket placed in a runtime folder that each test gets fresh through XDG_RUNTIME_DIR. Listener
 * tests run AnswerNext on a second thread because SendToHotSyncManager waits for the answer, and
 * join that thread before reading what the listener received. Other tests put a bare listening
 * socket, a stale socket or a plain file at the socket path to check refusals, timeouts and
 * cleanup.
 */
#include "platform/HotSyncManagerLink.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "TestFiles.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

using test::TempDir;

// Points the runtime folder at a folder of the test's own.
class HotSyncManagerLinkTest : public ::testing::Test {
protected:
    // A socket that accepts callers and never answers them.
    int silentManager() {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = HotSyncManagerSocketPath();
        std::strcpy(address.sun_path, path.c_str());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // listen without accept: a caller can connect into the backlog, but nothing is ever read
        // or answered.
        EXPECT_EQ(listen(fd, 1), 0);
        return fd;
    }

    // Declared before runtimeVariable_, because members are built in declaration order and the
    // variable is set from this folder's path.
    TempDir runtime_;
    test::ScopedEnvironment runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path()};
};

TEST_F(HotSyncManagerLinkTest, TheSocketIsNamedAfterTheWindowClassInTheRuntimeFolder) {
    EXPECT_EQ(HotSyncManagerSocketPath(), runtime_.file("KittyHawk"));
}

TEST_F(HotSyncManagerLinkTest, WithoutAManagerTheMessageFindsNobody) {
    std::int32_t answer = -1;
    std::string error;
    // No socket at the path means NotRunning, not Failed.
    EXPECT_EQ(SendToHotSyncManager(kHotSyncRestartMessage, answer, error), ManagerCall::NotRunning);
}

TEST_F(HotSyncManagerLinkTest, TheManagerReceivesTheMessageAndItsAnswerReturns) {
    HotSyncManagerListener manager;
    std::string error;
    ASSERT_TRUE(manager.Listen(error)) << error;
    ManagerMessage received;
    std::thread answering([&] {
        std::string answerError;
        // The handler returns the message id plus one, so the answer shows the handler's value
        // reached the sender: 0xBEC5 + 1 = 0xBEC6.
        manager.AnswerNext(
            [](const ManagerMessage& m) { return static_cast<std::int32_t>(m.id + 1); }, received,
            answerError);
    });
    std::int32_t answer = 0;
    EXPECT_EQ(SendToHotSyncManager(kHotSyncRestartMessage, answer, error), ManagerCall::Answered)
        << error;
    // Joined before the checks, so received is complete and no longer written by the other thread.
    answering.join();
    EXPECT_EQ(answer, 0xBEC6);
    EXPECT_EQ(received.id, 0xBEC5u);
    EXPECT_EQ(received.wParam, 1u);
    EXPECT_EQ(received.lParam, 0u);
}

TEST_F(HotSyncManagerLinkTest, ACallerThatSendsHalfAMessageIsDroppedAndTheNextIsAnswered) {
    HotSyncManagerListener manager;
    std::string error;
    ASSERT_TRUE(manager.Listen(error)) << error;
    ManagerMessage received;
    std::thread answering([&] {
        std::string answerError;
        manager.AnswerNext([](const ManagerMessage&) { return 7; }, received, answerError);
    });
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, HotSyncManagerSocketPath().c_str());
        const int half = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(connect(half, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Two bytes, fewer than a whole message, then the connection closes; AnswerNext must drop
        // this caller and still answer the one below.
        ASSERT_EQ(write(half, "\xC5\xBE", 2), 2);
        close(half);
    }
    std::int32_t answer = 0;
    // Only this second caller is answered: received carries its third value, 3, and the handler's
    // fixed 7 comes back.
    EXPECT_EQ(SendToHotSyncManager({1, 2, 3}, answer, error), ManagerCall::Answered) << error;
    answering.join();
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(received.lParam, 3u);
}

TEST_F(HotSyncManagerLinkTest, AManagerThatNeverAnswersFailsTheCallInsteadOfHangingIt) {
    const int fd = silentManager();
    std::int32_t answer = 0;
    std::string error;
    EXPECT_EQ(
        SendToHotSyncManager(kHotSyncRestartMessage, answer, error, std::chrono::milliseconds(50)),
        ManagerCall::Failed);
    EXPECT_NE(error.find("did not answer"), std::string::npos) << error;
    close(fd);
}

TEST_F(HotSyncManagerLinkTest, ASecondManagerIsRefusedWhileTheFirstListens) {
    std::string error;
    auto first = std::make_unique<HotSyncManagerListener>();
    ASSERT_TRUE(first->Listen(error)) << error;
    HotSyncManagerListener second;
    EXPECT_FALSE(second.Listen(error));
    EXPECT_NE(error.find("another HotSync Manager is running"), std::string::npos) << error;
    first.reset();
    // Destroying the listener also removes the socket file.
    EXPECT_FALSE(std::filesystem::exists(HotSyncManagerSocketPath()));
}

TEST_F(HotSyncManagerLinkTest, ASocketLeftByADeadManagerIsReplaced) {
    // Closing without unlinking leaves a socket file that nobody listens on.
    close(silentManager());
    HotSyncManagerListener manager;
    std::string error;
    EXPECT_TRUE(manager.Listen(error)) << error;
}

TEST_F(HotSyncManagerLinkTest, AFileInPlaceOfTheSocketIsLeftAlone) {
    // A regular file at the socket path: Listen must fail without deleting or overwriting it.
    test::writeBytes(HotSyncManagerSocketPath(), "mine");
    HotSyncManagerListener manager;
    std::string error;
    EXPECT_FALSE(manager.Listen(error));
    EXPECT_EQ(test::readBytes(HotSyncManagerSocketPath()), "mine");
}

TEST_F(HotSyncManagerLinkTest, ARuntimeFolderOthersMayWriteIntoIsNotUsed) {
    // Writable by everyone, so both the listener and the sender refuse the folder; the error
    // checked below is the sender's.
    chmod(runtime_.path().c_str(), 0777);
    HotSyncManagerListener manager;
    std::string error;
    EXPECT_FALSE(manager.Listen(error));
    std::int32_t answer = 0;
    EXPECT_EQ(SendToHotSyncManager(kHotSyncRestartMessage, answer, error), ManagerCall::Failed);
    EXPECT_NE(error.find("only this user"), std::string::npos) << error;
}

}  // namespace
}  // namespace tambrell
