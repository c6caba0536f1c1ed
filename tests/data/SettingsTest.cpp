#include "conduit/data/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "TestFiles.h"
#include "conduit/data/RegistryKey.h"
#include "data/ModelFixtures.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/RegistryFixture.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

const std::string kRoot = "SOFTWARE\\KESTRANE\\TAMBRELL\\";

void store(const std::string& subKey, const char* name, const std::string& text) {
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kRoot + subKey, name, text));
}

std::string stored(const std::string& subKey, const char* name) {
    std::string text;
    RegistryKey key;
    return key.ReadString(HKEY_LOCAL_MACHINE, kRoot + subKey, name, text) ? text : "<missing>";
}

void storeHotSyncFolder(const std::string& folder) {
    ASSERT_TRUE(RegistryKey::WriteString(
        HKEY_CURRENT_USER, "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\Core", "Path", folder));
}

TEST(SettingsTest, AnEmptyStoreGivesTheDefaultsAndSavesThemOnce) {
    test::ScopedRegistry registry;
    storeHotSyncFolder("/opt/hotsync");
    Settings settings;
    settings.LoadAll();
    EXPECT_EQ(settings.group, "tambrell");
    EXPECT_EQ(settings.showPrivate, "2");
    EXPECT_EQ(settings.showOldEntries, "1");
    EXPECT_EQ(settings.oldEntryDays, "10");
    EXPECT_EQ(settings.newEntryDays, "365");
    EXPECT_EQ(settings.yearlyExport, "0");
    EXPECT_EQ(settings.privateExport, "1");
    EXPECT_EQ(settings.exportDataFile, "0");
    EXPECT_EQ(settings.exportAllUsers, "0");
    EXPECT_EQ(settings.languageOffset, 0);
    EXPECT_EQ(settings.importDirectory, "/opt/hotsync");
    EXPECT_EQ(settings.workingDirectory, "/opt/hotsync");
    EXPECT_EQ(settings.groupDirectory, "/opt/hotsync");
    EXPECT_EQ(settings.groupFilePath, "/opt/hotsync/tambrell.db");
    EXPECT_EQ(stored("Export\\PalmPilot", "ExportAllUsers"), "0");
    EXPECT_EQ(stored("Export\\PalmPilot", "ShowPrivateTermine"), "2");
    EXPECT_EQ(stored("Import", "TAMBRELL_Arbeitsverzeichnis"), "/opt/hotsync");
    EXPECT_EQ(stored("Sprache", "Gewaehlte_Sprache"), "");
}

TEST(SettingsTest, StoredValuesWinAndSurviveASave) {
    test::ScopedRegistry registry;
    store("Import", "Notes_TAMBRELL_Exportverzeichnis", "/data/export \\ ");
    store("Import", "NotesUser", "J\xFCrgen M\xFCller");
    store("Export\\PalmPilot", "Zuletzt_exportierte_Gruppe", "Vertrieb");
    store("Export\\PalmPilot", "ExportAllUsers", "1");
    store("Export\\PalmPilot", "PrivateTermineName", "Privat");
    Settings settings;
    settings.LoadAll();
    EXPECT_EQ(settings.importDirectory, "/data/export");
    EXPECT_EQ(settings.workingDirectory, "/data/export");
    EXPECT_EQ(settings.groupFilePath, "/data/export/Vertrieb.db");
    EXPECT_EQ(settings.lastHandheldUser, "J\xFCrgen M\xFCller");
    EXPECT_EQ(settings.lastHandheldUserShort, "JM\xDC")
        << "first letter, then two of the second word";
    EXPECT_EQ(stored("Export\\PalmPilot", "ShowPrivateTermine"), "<missing>")
        << "with ExportAllUsers stored, loading saves nothing";

    settings.SaveAll();
    Settings again;
    again.LoadAll();
    EXPECT_EQ(again.lastHandheldUserShort, "JM\xDC");
    EXPECT_EQ(again.privateName, "Privat");
    EXPECT_EQ(again.exportAllUsers, "1");
}

TEST(SettingsTest, ShortNameOfTheLastHandheldUser) {
    const struct {
        const char* user;
        const char* shortName;
    } cases[] = {
        {"Anna Beispiel", "ABE"},
        {"anna beispiel", "ABE"},
        {"Anna", "AAN"},
        {"A B", "AB"},
        {"", ""},
    };
    for (const auto& c : cases) {
        test::ScopedRegistry registry;
        store("Export\\PalmPilot", "LastPalmUser", c.user);
        store("Export\\PalmPilot", "ExportAllUsers", "0");
        Settings settings;
        settings.LoadAll();
        EXPECT_EQ(settings.lastHandheldUserShort, c.shortName) << c.user;
    }
}

TEST(SettingsTest, LanguageOffset) {
    const struct {
        const char* stored;
        std::uint16_t offset;
    } cases[] = {{"0", 0}, {"1", 1000}, {"2", 2000}, {"3", 0}, {"-1", 0}, {"", 0}, {"x", 0}};
    for (const auto& c : cases) {
        test::ScopedRegistry registry;
        store("Sprache", "Gewaehlte_Sprache", c.stored);
        Settings settings;
        EXPECT_EQ(settings.LanguageOffset(), c.offset) << c.stored;
        store("Sprache", "Gewaehlte_Sprache", "1");
        EXPECT_EQ(settings.LanguageOffset(), c.offset) << "read once";
    }
}

TEST(SettingsTest, GroupMembers) {
    test::ScopedRegistry registry;
    const std::string key = "Export\\PalmPilot\\Vertrieb";
    store(key, "1", "Beispiel, Anna;ABE");
    store(key, "2", "Muster, Bert;BMU");
    store(key, "4", "Kurz, Carla;COD");
    store(key, "17", "Extra;EXT");
    Settings settings;
    settings.group = "Vertrieb";
    settings.LoadGroup(nullptr);
    EXPECT_EQ(test::shortNamesOf(settings.groupEmployees),
              (std::vector<std::string>{"ABE/Keine", "BMU/Keine"}))
        << "loading stops at the first missing number";

    EmployeeList reference(TraceLog::none());
    reference.add(test::makeEmployee("BMU"), true);
    reference.get(0)->displayName = "Muster, Bert";
    settings.ClearGroupList();
    settings.LoadGroup(&reference);
    ASSERT_EQ(settings.groupEmployees.size(), 1u);
    EXPECT_EQ(settings.groupEmployees.get(0)->displayName, "Muster, Bert");

    settings.AddGroupMember("BMU", 5, reference);
    settings.AddGroupMember("XYZ", 6, reference);
    EXPECT_EQ(stored(key, "5"), "Muster, Bert;BMU");
    EXPECT_EQ(stored(key, "6"), "<missing>");

    store(key, "Notiz", "not a member");
    settings.ClearGroup();
    EXPECT_EQ(stored(key, "1"), "<missing>");
    EXPECT_EQ(stored(key, "17"), "<missing>") << "every numbered member is cleared";
    EXPECT_EQ(stored(key, "Notiz"), "not a member");
    settings.SaveGroup();
    EXPECT_EQ(stored(key, "1"), "Muster, Bert;BMU");
}

// A list of twenty replaced by one of five and later by one of seventeen: the first list's
// members 18 to 20 must not load again.
TEST(SettingsTest, ALongerListNeverBringsBackStaleMembers) {
    test::ScopedRegistry registry;
    EmployeeList reference(TraceLog::none());
    for (int i = 1; i <= 20; ++i) {
        Employee employee = test::makeEmployee("E" + std::to_string(i));
        employee.displayName = "Employee " + std::to_string(i);
        reference.add(employee, true);
    }
    Settings settings;
    settings.group = "Vertrieb";
    for (const int count : {20, 5, 17}) {
        settings.ClearGroup();
        for (int position = 1; position <= count; ++position) {
            settings.AddGroupMember("E" + std::to_string(position), position, reference);
        }
    }
    settings.ClearGroupList();
    settings.LoadGroup(&reference);
    EXPECT_EQ(settings.groupEmployees.size(), 17u);
    EXPECT_EQ(stored("Export\\PalmPilot\\Vertrieb", "18"), "<missing>");
}

TEST(SettingsTest, ResolveGroupDirectory) {
    struct Case {
        const char* name;
        bool importHasGroups;
        bool workingHasGroups;
        bool copy;
        bool groupInImport;
        bool copied;
    };
    const Case cases[] = {
        {"import files are copied", true, false, true, true, true},
        {"import files without copying", true, false, false, true, false},
        {"only the working directory has groups", false, true, true, false, false},
        {"no groups anywhere", false, false, true, true, false},
    };
    for (const Case& c : cases) {
        test::ScopedRegistry registry;
        test::TempDir import;
        test::TempDir working;
        if (c.importHasGroups) {
            test::writeBytes(import.file("tambrell.db"), std::string("group\0bytes", 11));
            test::writeBytes(import.file("Vertrieb.DB"), "second");
        }
        if (c.workingHasGroups) {
            test::writeBytes(working.file("old.db"), "old");
        }
        Settings settings;
        settings.importDirectory = import.path();
        settings.workingDirectory = working.path();
        settings.group = "tambrell";
        settings.ResolveGroupDirectory(c.copy);
        const std::string expected = c.groupInImport ? import.path() : working.path();
        EXPECT_EQ(settings.groupDirectory, expected) << c.name;
        EXPECT_EQ(settings.groupFilePath, expected + "/tambrell.db") << c.name;
        EXPECT_EQ(fileExists(working.file("tambrell.db")), c.copied) << c.name;
        if (c.copied) {
            EXPECT_EQ(test::readBytes(working.file("tambrell.db")),
                      std::string("group\0bytes", 11));
            EXPECT_EQ(test::readBytes(working.file("Vertrieb.DB")), "second");
        }
        EXPECT_EQ(findFiles(working.path(), "*.tmp*").size(), 0u) << c.name;
    }
}

struct FileIdentity {
    ino_t inode = 0;
    mode_t mode = 0;
    std::string bytes;

    explicit FileIdentity(const std::string& path) : bytes(test::readBytes(path)) {
        struct stat status {};
        EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
        inode = status.st_ino;
        mode = status.st_mode & 07777;
    }
};

// The copy into the working directory replaces only a different file that nobody holds, and
// never one that is the source itself under another name.
TEST(SettingsTest, ResolvingTouchesNoFileThatIsTheSourceOrHeldByAnother) {
    // Each gives the working directory, with a "tambrell.db", using `spare` where it needs one.
    using Arrange = std::function<std::string(
        const test::TempDir& import, const test::TempDir& spare, std::unique_ptr<File>& holder)>;
    struct Case {
        const char* name;
        Arrange arrange;
        bool replaced;
    };
    const Case cases[] = {
        {"one folder for both",
         [](const test::TempDir& import, const test::TempDir&, std::unique_ptr<File>&) {
             return import.path();
         },
         false},
        {"the working folder a link to the import folder",
         [](const test::TempDir& import, const test::TempDir& spare, std::unique_ptr<File>&) {
             std::filesystem::create_directory_symlink(import.path(), spare.file("link"));
             return spare.file("link");
         },
         false},
        {"the working file a hard link of the import file",
         [](const test::TempDir& import, const test::TempDir& spare, std::unique_ptr<File>&) {
             std::filesystem::create_hard_link(import.file("tambrell.db"),
                                               spare.file("tambrell.db"));
             return spare.path();
         },
         false},
        {"a working file that another program holds",
         [](const test::TempDir&, const test::TempDir& spare, std::unique_ptr<File>& holder) {
             test::writeBytes(spare.file("tambrell.db"), "held");
             holder = File::open(spare.file("tambrell.db"), "rb", ShareMode::DenyWrite);
             return spare.path();
         },
         false},
        {"a working file of its own mode",
         [](const test::TempDir&, const test::TempDir& spare, std::unique_ptr<File>&) {
             test::writeBytes(spare.file("tambrell.db"), "older copy");
             chmod(spare.file("tambrell.db").c_str(), 0600);
             return spare.path();
         },
         true},
    };
    for (const Case& c : cases) {
        test::ScopedRegistry registry;
        test::TempDir import;
        test::TempDir spare;
        test::writeBytes(import.file("tambrell.db"), "the group");
        chmod(import.file("tambrell.db").c_str(), 0640);
        std::unique_ptr<File> holder;
        const std::string working = c.arrange(import, spare, holder);
        const std::string target = working + "/tambrell.db";
        const FileIdentity before(target);
        Settings settings;
        settings.importDirectory = import.path();
        settings.workingDirectory = working;
        settings.group = "tambrell";
        settings.ResolveGroupDirectory(true);
        const FileIdentity after(target);
        EXPECT_EQ(after.inode != before.inode, c.replaced) << c.name;
        EXPECT_EQ(after.mode, before.mode) << c.name << ": the target keeps its mode";
        EXPECT_EQ(after.bytes, c.replaced ? "the group" : before.bytes) << c.name;
        EXPECT_EQ(test::readBytes(import.file("tambrell.db")), "the group") << c.name;
        EXPECT_EQ(findFiles(working, "*.tmp*").size(), 0u) << c.name;
    }
}

TEST(SettingsTest, ALinkPlantedAtTheCopysFormerTemporaryNameIsNeverFollowed) {
    test::ScopedRegistry registry;
    test::TempDir import;
    test::TempDir working;
    test::writeBytes(import.file("tambrell.db"), "the group");
    test::writeBytes(working.file("victim"), "precious");
    ASSERT_EQ(symlink(working.file("victim").c_str(), working.file("tambrell.db.copy.tmp").c_str()),
              0);
    Settings settings;
    settings.importDirectory = import.path();
    settings.workingDirectory = working.path();
    settings.group = "tambrell";
    settings.ResolveGroupDirectory(true);
    EXPECT_EQ(test::readBytes(working.file("tambrell.db")), "the group");
    EXPECT_EQ(test::readBytes(working.file("victim")), "precious");
}

TEST(SettingsTest, AGroupNameMustStayOneFileName) {
    const std::pair<std::string, bool> cases[] = {
        {"tambrell", true},
        {"Vertrieb S\xFC"
         "d",
         true},
        {"a.b", true},
        {"", false},
        {"..", false},
        {"a..b", false},
        {"../victim", false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {"a\x7F", false},
        {"   ", false},
        {" Vertrieb ", true},
        {std::string(234, 'x'), true},
        {std::string(235, 'x'), false},
    };
    for (const auto& [name, usable] : cases) {
        EXPECT_EQ(Settings::isUsableGroupName(name), usable) << name;
        Settings settings;
        settings.group = name;
        settings.groupDirectory = "/import";
        settings.ResolveGroupDirectory(false);
        EXPECT_EQ(settings.groupFilePath.empty(), !usable) << name;
    }
}

TEST(SettingsTest, DumpWritesTheRegistryRootAndTheGroup) {
    test::TempDir dir;
    Settings settings;
    settings.logPath = dir.file("log.txt");
    Employee member = test::makeEmployee("ABE");
    member.displayName = "Beispiel, Anna";
    member.fullName = "Anna Beispiel";
    settings.groupEmployees.add(member, true);
    settings.Dump(0);
    settings.Dump(1);
    EXPECT_EQ(
        test::readBytes(dir.file("log.txt")),
        "\n\nREGISTRY: SOFTWARE\\KESTRANE\\TAMBRELL\\\n\nABE, Beispiel, Anna, Anna Beispiel, \n");
}

}  // namespace
}  // namespace tambrell
