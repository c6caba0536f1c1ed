/*
 * Tests the settings and action commands against a scoped registry store. The cases cover reading
 * defaults, copying group files from the import directory with --resolve, refusing a corrupt store
 * without touching it, and showing and changing the sync action. Each test opens its own
 * ScopedRegistry, so values written in one test do not reach another.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "conduit/data/RegistryKey.h"
#include "platform/FileSystem.h"
#include "platform/RegistryFixture.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

TEST(SettingsCommandTest, AnEmptyStoreShowsTheDefaults) {
    test::ScopedRegistry registry;
    // Only the installation path is set; the expected output has both directories and the group
    // file fall back to it.
    ASSERT_TRUE(RegistryKey::WriteString(
        HKEY_CURRENT_USER, "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\Core", "Path", "/opt/hotsync"));
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE,
                                         "SOFTWARE\\KESTRANE\\TAMBRELL\\Export\\PalmPilot",
                                         "PrivateTermineName", "Privat (vorl\xE4ufig)"));
    const test::ToolResult result = test::runTool({"settings"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Each line is matched as a substring including its newline, so the order of output lines does
    // not matter, but a value with extra trailing text would fail.
    for (const char* line : {"Zuletzt_exportierte_Gruppe: tambrell\n", "ShowPrivateTermine: 2\n",
                             "AlteEintage: 10\n", "NeueEintage: 365\n", "ExportAllUsers: 0\n",
                             "Notes_TAMBRELL_Exportverzeichnis: /opt/hotsync\n",
                             "TAMBRELL_Arbeitsverzeichnis: /opt/hotsync\n", "language offset: 0\n",
                             "group file: /opt/hotsync/tambrell.db\n",
                             "PrivateTermineName: Privat (vorläufig)\n"}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    }
    std::string saved;
    // Reading ExportAllUsers after a command that only shows settings proves that loading stored
    // the defaults.
    RegistryKey key;
    EXPECT_TRUE(key.ReadString(HKEY_LOCAL_MACHINE,
                               "SOFTWARE\\KESTRANE\\TAMBRELL\\Export\\PalmPilot", "ExportAllUsers",
                               saved));
    EXPECT_EQ(saved, "0") << "loading saved the settings once";
}

TEST(SettingsCommandTest, ResolveCopiesTheImportDirectorysGroups) {
    test::ScopedRegistry registry;
    test::TempDir import;
    test::TempDir working;
    test::writeBytes(import.file("tambrell.db"), "group");
    const std::string importKey = "SOFTWARE\\KESTRANE\\TAMBRELL\\Import";
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, importKey,
                                         "Notes_TAMBRELL_Exportverzeichnis", import.path()));
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, importKey,
                                         "TAMBRELL_Arbeitsverzeichnis", working.path() + "/"));
    const test::ToolResult result = test::runTool({"settings", "--resolve"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The reported group file stays in the import directory even though a copy is placed in the
    // working directory.
    EXPECT_NE(result.out.find("group file: " + import.path() + "/tambrell.db\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(test::readBytes(working.file("tambrell.db")), "group");
}

TEST(SettingsCommandTest, ABrokenStoreIsReportedAndKept) {
    // Both commands load the store first, so each must fail with exit code 1 on an unreadable
    // store.
    for (const char* command : {"settings", "action"}) {
        test::ScopedRegistry registry;
        test::writeBytes(registry.path(), "not a database");
        const test::ToolResult result = test::runTool({command});
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_NE(result.err.find(registry.path() + ": file is not a database"), std::string::npos)
            << result.err;
        // The broken file must stay byte for byte as it was, not be replaced by a fresh store.
        EXPECT_EQ(test::readBytes(registry.path()), "not a database");
    }
}

TEST(SettingsCommandTest, ActionShowsAndSets) {
    test::ScopedRegistry registry;
    EXPECT_EQ(test::runTool({"action"}).out, "Action: Sync\nDefault: Sync\n");
    // Showing only reads, so an empty store must not cause a file to be created.
    EXPECT_FALSE(fileExists(registry.path())) << "showing creates no store";
    // Without --default only the current action changes; with it both change, and the following
    // plain call shows that the values persist across runs.
    EXPECT_EQ(test::runTool({"action", "Read"}).out, "Action: Read\nDefault: Sync\n");
    EXPECT_EQ(test::runTool({"action", "Nothing", "--default"}).out,
              "Action: Nothing\nDefault: Nothing\n");
    EXPECT_EQ(test::runTool({"action"}).out, "Action: Nothing\nDefault: Nothing\n");

    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } mistakes[] = {
        {{"action", "sync"}, "unknown action 'sync'"},
        {{"action", "--default"}, "--default needs an action"},
        {{"action", "Sync", "Read"}, "expected 0 or 1 arguments"},
    };
    for (const auto& mistake : mistakes) {
        const test::ToolResult result = test::runTool(mistake.arguments);
        EXPECT_EQ(result.exitCode, 2) << mistake.message;
        EXPECT_NE(result.err.find(mistake.message), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace tambrell
