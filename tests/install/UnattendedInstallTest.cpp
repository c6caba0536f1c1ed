/*
 * Runs the built installer as a separate program with --unattended on an InstallMachine and checks
 * its exit code, its output and what it wrote. Success ends with 0 and reports each file and
 * registry value written and what happened to HotSync Manager. An install that cannot finish ends
 * with 1, and a usage error ends with 2 with nothing written.
 */
#include <gtest/gtest.h>

#include "conduit/registration/HotSyncRegistry.h"
#include "install/InstallFixture.h"
#include "tools/ToolRun.h"

namespace tambrell::install {
namespace {

using test::InstallMachine;

// The program runs as a script would run it: without a display.
struct NoDisplay {
    // Each ScopedEnvironment unsets its variable for the struct's lifetime, so the program has no
    // display to open a window on.
    test::ScopedEnvironment display{"DISPLAY", std::nullopt};
    test::ScopedEnvironment wayland{"WAYLAND_DISPLAY", std::nullopt};
    test::ScopedEnvironment platform{"QT_QPA_PLATFORM", std::nullopt};
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(UnattendedInstallTest, InstallsInTheLanguageGivenAndSaysWhatItDid) {
    InstallMachine machine;
    // Only this test removes the display; the others run with the environment as it is.
    NoDisplay noDisplay;
    const test::ToolResult result =
        test::runProgram(TAMBRELL_INSTALLER, {"--unattended", "--language", "2"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(InstallMachine::text(RegistryHive::LocalMachine, hotsync::kLanguageKey,
                                   hotsync::kLanguageValue),
              "2");
    EXPECT_TRUE(contains(result.out, "Wrote " + machine.inHotSyncFolder("TMBRL_DC.DLL") + "\n"))
        << result.out;
    EXPECT_TRUE(contains(result.out, "Wrote " + machine.inHotSyncFolder("TMBRL_UN.EXE") + "\n"));
    EXPECT_TRUE(contains(result.out,
                         "Set HKEY_CURRENT_USER\\SOFTWARE\\U.S. Robotics\\Pilot "
                         "Desktop\\ApplicationTAMBRELL\\Creator\n"));
    // The machine's own runtime folder has no manager listening, and no Hotsync.exe was put in the
    // folder, so neither is there to restart.
    EXPECT_TRUE(contains(result.out, "HotSync Manager was not running\n"));
    EXPECT_TRUE(contains(result.out, "No HotSync Manager program to start at " +
                                         machine.inHotSyncFolder("Hotsync.exe")));
    // The written library must match the built conduit library byte for byte.
    EXPECT_TRUE(test::readBytes(machine.inHotSyncFolder("TMBRL_DC.DLL")) ==
                test::builtFile(TAMBRELL_BUILT_CONDUIT_LIBRARY));
}

TEST(UnattendedInstallTest, WithoutALanguageTheStoredOneIsKept) {
    InstallMachine machine;
    // "7" is not a language the dialog lists, yet without --language the installer leaves it
    // untouched.
    machine.storeLanguage("7");
    const test::ToolResult result = test::runProgram(TAMBRELL_INSTALLER, {"--unattended"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(InstallMachine::text(RegistryHive::LocalMachine, hotsync::kLanguageKey,
                                   hotsync::kLanguageValue),
              "7");
}

TEST(UnattendedInstallTest, WhatCannotBeInstalledEndsWithOne) {
    InstallMachine machine;
    // With no path value, the installer stops before writing anything.
    machine.setHotSyncPath(std::nullopt);
    test::ToolResult result = test::runProgram(TAMBRELL_INSTALLER, {"--unattended"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, "HotSync Manager is not installed")) << result.err;
    EXPECT_TRUE(machine.folderNames().empty());

    const std::string missing = machine.inHotSyncFolder("gone");
    // With a folder that does not exist, the error names both the file that could not be written
    // and the folder left incomplete.
    machine.setHotSyncPath(missing);
    result = test::runProgram(TAMBRELL_INSTALLER, {"--unattended"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(contains(result.err, missing + "/TMBRL_DC.DLL: ")) << result.err;
    EXPECT_TRUE(contains(result.err, "not completely installed in " + missing)) << result.err;
}

TEST(UnattendedInstallTest, AUsageErrorEndsWithTwo) {
    InstallMachine machine;
    // Language 9 is outside 0 to 2, so parsing fails before anything is written.
    const test::ToolResult result =
        test::runProgram(TAMBRELL_INSTALLER, {"--unattended", "--language", "9"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(contains(result.err, "usage: install")) << result.err;
    EXPECT_TRUE(machine.folderNames().empty());
    // Help is not an error: it exits with 0 and prints usage on standard output.
    const test::ToolResult help = test::runProgram(TAMBRELL_INSTALLER, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(contains(help.out, "--unattended")) << help.out;
}

}  // namespace
}  // namespace tambrell::install
