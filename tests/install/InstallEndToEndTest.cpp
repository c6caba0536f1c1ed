/*
 * Drives the conduit through its whole life as separate programs. The installer writes its files
 * into the HotSync folder named in the registry, the hotsync tool runs the registered conduit
 * against a prepared handheld, and the uninstaller, run from that folder, removes its files and
 * keys. Each step checks the files, output and keys that the next one relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/PassFixture.h"
#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"
#include "handheld/DatebookFixture.h"
#include "platform/Registry.h"
#include "platform/RegistryFixture.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

// directory_iterator yields names in no set order, so sorting makes the comparison with a fixed
// list stable.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The way a desktop user meets the conduit: the installer puts it into HotSync Manager's folder,
// a HotSync runs it from there against the handheld, and the uninstaller takes it away again.
TEST(InstallEndToEndTest, InstallRunTheRegisteredConduitAndUninstall) {
    test::PassSetup setup("1");
    test::TempDir hotSyncFolder;
    test::TempDir runtime;
    // Pointing XDG_RUNTIME_DIR at an empty folder means no HotSync Manager answers the installer's
    // restart.
    const test::ScopedEnvironment noManagerRunning("XDG_RUNTIME_DIR", runtime.path());
    // The installer finds HotSync Manager's folder through this core path value.
    RegistryKey::WriteString(HKEY_CURRENT_USER, hotsync::kCoreKey, hotsync::kCorePathValue,
                             hotSyncFolder.path());
    test::writeDatebook(
        R"([{"date":"02.03.2000","start":"08:00","end":"09:00","description":"Zahnarzt"}])",
        setup.handheld.file("DatebookDB.pdb"));

    const test::ToolResult installed =
        test::runProgram(TAMBRELL_INSTALLER, {"--unattended", "--language", "1"});
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    // Only the conduit library and the uninstaller land in the folder.
    EXPECT_EQ(filesIn(hotSyncFolder.path()),
              (std::vector<std::string>{"TMBRL_DC.DLL", "TMBRL_UN.EXE"}));

    test::ToolResult hotSync;
    {
        // The block scope ends the ScopedCurrentFolder right after the run, so later steps work in
        // the original folder.
        const test::ScopedCurrentFolder inTraces(setup.traces.path());
        hotSync = test::runTool({"hotsync", "--handheld", setup.handheld.path(), "--user",
                                 "Anna Beispiel", "--today", "01.03.2000"});
    }
    EXPECT_EQ(hotSync.exitCode, 0) << hotSync.out << hotSync.err;
    EXPECT_NE(hotSync.out.find("Conduit ApplicationTAMBRELL (TMBRL_DC.DLL)\n  TAMBRELL\n"),
              std::string::npos)
        << hotSync.out;
    EXPECT_NE(hotSync.out.find("  Action Sync: done\n"), std::string::npos) << hotSync.out;
    EXPECT_TRUE(std::filesystem::exists(setup.handheld.file("tambrellini.pdb")));
    EXPECT_TRUE(std::filesystem::exists(setup.handheld.file("tambrelldat.pdb")));
    const test::ToolResult groupFile = test::runTool({"dump", setup.groupFile()});
    // The appointment written into the datebook must reach the group file, which shows that Sync
    // wrote it back.
    EXPECT_NE(groupFile.out.find("Zahnarzt"), std::string::npos) << "written back by Sync";

    const test::ToolResult removed =
        test::runProgram(hotSyncFolder.file("TMBRL_UN.EXE"), {"--unattended"});
    EXPECT_EQ(removed.exitCode, 0) << removed.out << removed.err;
    EXPECT_TRUE(filesIn(hotSyncFolder.path()).empty());
    EXPECT_FALSE(test::keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
    EXPECT_FALSE(test::keyExists(HKEY_LOCAL_MACHINE, hotsync::kUninstallKey));
    // The core path survives uninstalling; only the conduit's own keys are removed.
    EXPECT_EQ(hotsync::HotSyncFolder(), hotSyncFolder.path()) << "HotSync Manager stays";
}

}  // namespace
}  // namespace tambrell
