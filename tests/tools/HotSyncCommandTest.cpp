#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdint>
#include <filesystem>

#include "TestFiles.h"
#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"
#include "platform/HotSyncManagerLink.h"
#include "platform/RegistryFixture.h"
#include "tools/ToolRun.h"

extern char** environ;

namespace tambrell {
namespace {

// A registry of its own with HotSync Manager's folder set, and a handheld.
struct HotSyncSetup {
    test::ScopedRegistry registry;
    test::TempDir hotSyncFolder;
    test::TempDir handheld;
    test::TempDir current;

    HotSyncSetup() { setHotSyncPath(hotSyncFolder.path()); }

    static void setHotSyncPath(const std::string& path) {
        RegistryKey::WriteString(HKEY_CURRENT_USER, hotsync::kCoreKey, hotsync::kCorePathValue,
                                 path);
    }

    // Registers the conduit `key` with the library file `fileName`, copied from `built` when given.
    void registerConduit(const std::string& key, const std::string& fileName,
                         std::uint32_t priority, const char* built = nullptr) const {
        const std::string path = std::string(hotsync::kPilotDesktopRoot) + key;
        RegistryKey::WriteString(HKEY_CURRENT_USER, path, "Conduit", fileName);
        RegistryKey::WriteDword(HKEY_CURRENT_USER, path, "Priority", &priority, sizeof priority);
        if (built != nullptr) {
            test::writeBytes(hotSyncFolder.file(fileName), test::readBytes(built));
        }
    }

    test::ToolResult hotSync(const std::vector<std::string>& more = {}) const {
        const test::ScopedCurrentFolder inCurrent(current.path());
        std::vector<std::string> arguments{"hotsync", "--handheld", handheld.path(), "--user",
                                           "Anna Beispiel"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::runTool(arguments);
    }
};

TEST(HotSyncCommandTest, RunsEachConduitByPriorityAndGoesOnPastThoseItCannotRun) {
    HotSyncSetup setup;
    setup.registerConduit("ApplicationFake", "fake.so", 2, TAMBRELL_FAKE_CONDUIT);
    setup.registerConduit("ApplicationFailing", "failing.so", 1, TAMBRELL_FAILING_CONDUIT);
    setup.registerConduit("ApplicationMissing", "absent.so", 3);
    setup.registerConduit("ApplicationNoOpen", "no-open.so", 4, TAMBRELL_CONDUIT_WITHOUT_OPEN);
    setup.registerConduit("ApplicationEscape", "../fake.so", 5);

    const test::ToolResult result = setup.hotSync({"--today", "01.03.2000"});

    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::string folder = setup.hotSyncFolder.path();
    EXPECT_EQ(result.out,
              "HotSync of Anna Beispiel with " + setup.handheld.path() +
                  "\n"
                  "Conduit ApplicationFailing (failing.so)\n"
                  "  Failing\n"
                  "  Failing ran for 01.03.2000, unattended\n"
                  "  failed (status 1)\n"
                  "Conduit ApplicationFake (fake.so)\n"
                  "  Fake\n"
                  "  Fake ran for 01.03.2000, unattended\n"
                  "  OK (status 0)\n"
                  "Conduit ApplicationMissing (absent.so)\n"
                  "  skipped: " +
                  folder +
                  "/absent.so: cannot open shared object file: No such file or directory\n"
                  "Conduit ApplicationNoOpen (no-open.so)\n"
                  "  skipped: " +
                  folder +
                  "/no-open.so: no entry point OpenConduit\n"
                  "Conduit ApplicationEscape (../fake.so)\n"
                  "  skipped: \"../fake.so\" is no file name in HotSync's folder\n"
                  "HotSync ended: conduits run 2, failed 1, skipped 3\n");
}

// The host tells its conduits whether someone watches; nobody does unless it is told so.
TEST(HotSyncCommandTest, AHotSyncWhoseConduitsAllSucceedEndsWithZero) {
    HotSyncSetup setup;
    setup.registerConduit("ApplicationFake", "fake.so", 2, TAMBRELL_FAKE_CONDUIT);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "  Fake ran for today, unattended\n"},
        {{"--attended"}, "  Fake ran for today, attended\n"},
    };
    for (const auto& [arguments, line] : cases) {
        const test::ToolResult result = setup.hotSync(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(line), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("HotSync ended: conduits run 1, failed 0, skipped 0\n"),
                  std::string::npos);
    }
}

TEST(HotSyncCommandTest, RefusesToRunWithoutHotSyncManagerOrWithWrongArguments) {
    struct Case {
        std::optional<std::string> hotSyncPath;
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    const std::string notInstalled = "HotSync Manager is not installed";
    const std::vector<Case> cases{
        {"", {"hotsync", "--handheld", "h", "--user", "A"}, 1, notInstalled},
        {std::nullopt, {"hotsync", "--handheld", "h", "--user", "A"}, 1, notInstalled},
        {"x", {"hotsync", "--handheld", "h", "--user", "A", "--today", "30.02.2000"}, 2, "--today"},
        {"x", {"hotsync", "--serve", "--user", "A"}, 2, "--serve takes no other option"},
        {"x", {"hotsync", "--user", "A"}, 2, "--handheld and --user are needed"},
    };
    for (const Case& c : cases) {
        test::ScopedRegistry registry;
        test::TempDir current;
        if (c.hotSyncPath) {
            HotSyncSetup::setHotSyncPath(*c.hotSyncPath);
        }
        const test::ScopedCurrentFolder inCurrent(current.path());
        const test::ToolResult result = test::runTool(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(current.file("h"))) << c.message;
    }
}

// `tambrell hotsync --serve` in the background, with its output in a file.
class ServingManager {
public:
    explicit ServingManager(const std::string& output) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT, 0600);
        std::string tool = TAMBRELL_TOOL;
        std::string command = "hotsync";
        std::string serve = "--serve";
        char* arguments[] = {tool.data(), command.data(), serve.data(), nullptr};
        spawned_ = posix_spawn(&pid_, tool.c_str(), &actions, nullptr, arguments, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServingManager() {
        if (spawned_ && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ServingManager(const ServingManager&) = delete;
    ServingManager& operator=(const ServingManager&) = delete;

    [[nodiscard]] bool listening() const { return test::appearsSoon(HotSyncManagerSocketPath()); }
    int exitCode() {
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    bool spawned_ = false;
    bool ended_ = false;
};

TEST(HotSyncCommandTest, TheServingManagerAnswersMessagesAndEndsWhenTheInstallerAsks) {
    test::TempDir runtime;
    const test::ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime.path());
    const std::string output = runtime.file("manager.txt");
    ServingManager manager(output);
    ASSERT_TRUE(manager.listening());

    std::int32_t answer = -1;
    std::string error;
    EXPECT_EQ(SendToHotSyncManager({0x400, 7, 8}, answer, error), ManagerCall::Answered) << error;
    EXPECT_EQ(SendToHotSyncManager(kHotSyncRestartMessage, answer, error), ManagerCall::Answered)
        << error;
    EXPECT_EQ(manager.exitCode(), 0);

    EXPECT_EQ(test::readBytes(output), "HotSync Manager listens on " + HotSyncManagerSocketPath() +
                                           "\n"
                                           "Message 0x400 (7, 8) answered\n"
                                           "Message 0xBEC5 (1, 0) answered\n"
                                           "HotSync Manager ends, as asked\n");
    EXPECT_FALSE(std::filesystem::exists(HotSyncManagerSocketPath()));
}

}  // namespace
}  // namespace tambrell
