#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conduit/registration/HotSyncRegistry.h"
#include "install/uninstall/ConduitInstallation.h"
#include "platform/RegistryFixture.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

using test::keyExists;
using test::pathExists;

test::ToolResult runUninstaller(const std::vector<std::string>& arguments) {
    return test::runProgram(TAMBRELL_UNINSTALLER, arguments);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class UninstallProgramTest : public testing::Test {
protected:
    void SetUp() override { installation.writeAll(); }

    void expectNothingRemoved() const {
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
        EXPECT_TRUE(pathExists(installation.library()));
        EXPECT_TRUE(pathExists(installation.uninstaller()));
    }

    test::ScopedRegistry registry;
    test::ConduitInstallation installation;
};

TEST_F(UninstallProgramTest, UnattendedRemovesAndSaysWhat) {
    const test::ToolResult result = runUninstaller({"--unattended"});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "removed file " + installation.library())) << result.out;
    EXPECT_TRUE(contains(result.out,
                         "removed key HKEY_CURRENT_USER\\" + std::string(hotsync::kConduitKey)));
    EXPECT_FALSE(pathExists(installation.library()));
    EXPECT_FALSE(pathExists(installation.uninstaller()));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kSettingsKey));
}

TEST_F(UninstallProgramTest, UnattendedTwiceSucceedsAndSaysAlreadyAbsent) {
    ASSERT_EQ(runUninstaller({"--unattended", "--all"}).exitCode, 0);

    const test::ToolResult again = runUninstaller({"--all", "--unattended"});

    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(contains(again.out, "already absent: file " + installation.library()));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kSettingsKey));
}

TEST_F(UninstallProgramTest, AnUnusableStoreFailsNamingTheKey) {
    const test::TempDir elsewhere;
    const test::ScopedEnvironment broken("TAMBRELL_REGISTRY", elsewhere.path());

    const test::ToolResult result = runUninstaller({"--unattended"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(
        result.err, "cannot remove key HKEY_CURRENT_USER\\" + std::string(hotsync::kConduitKey)))
        << result.err;
    EXPECT_TRUE(pathExists(installation.library()));
}

TEST_F(UninstallProgramTest, UsageErrorsAndHelpRemoveNothing) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    const std::vector<Case> cases{
        {{"--unattended", "--bogus"}, 2, "unknown argument \"--bogus\""},
        {{"--help"}, 0, "usage: TMBRL_UN.EXE [--all] [--unattended]"},
        {{"--unattended", "--help"}, 0, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const test::ToolResult result = runUninstaller(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(contains(result.out + result.err, c.says)) << result.out << result.err;
        expectNothingRemoved();
    }
}

TEST_F(UninstallProgramTest, WithoutDisplayItAsksForUnattendedAndRemovesNothing) {
    const test::ScopedEnvironment noX("DISPLAY", std::nullopt);
    const test::ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    const test::ScopedEnvironment noPlatform("QT_QPA_PLATFORM", std::nullopt);

    const test::ToolResult result = runUninstaller({"--all"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, "--unattended")) << result.err;
    expectNothingRemoved();
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kSettingsKey));
}

}  // namespace
}  // namespace tambrell
