#include "install/ConduitInstaller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"
#include "install/InstallFixture.h"
#include "platform/FileFaults.h"

namespace tambrell::install {
namespace {

using test::InstallMachine;

constexpr RegistryHive kUser = RegistryHive::CurrentUser;
constexpr RegistryHive kMachine = RegistryHive::LocalMachine;

std::string dword(std::uint32_t number) {
    std::string bytes(sizeof number, '\0');
    std::memcpy(bytes.data(), &number, sizeof number);
    return bytes;
}

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

std::vector<std::pair<std::string, std::string>> namesAndData(
    const std::optional<std::vector<RegistryValue>>& values) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const RegistryValue& value : values.value_or(std::vector<RegistryValue>{})) {
        result.emplace_back(value.name, value.data);
    }
    return result;
}

TEST(ConduitInstallerTest, InstallsBothFilesAsBuiltAndRegistersTheConduit) {
    InstallMachine machine;
    ConduitInstaller installer;
    installer.LoadLanguage();
    const InstallOutcome outcome = installer.Install();
    EXPECT_TRUE(outcome.succeeded());
    ASSERT_EQ(outcome.hotSyncFolder, machine.hotSyncFolder());
    EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.front().reason;

    const std::string library = machine.inHotSyncFolder("TMBRL_DC.DLL");
    const std::string uninstaller = machine.inHotSyncFolder("TMBRL_UN.EXE");
    EXPECT_EQ(outcome.filesWritten, (std::vector<std::string>{library, uninstaller}));
    EXPECT_EQ(machine.folderNames(), (std::vector<std::string>{"TMBRL_DC.DLL", "TMBRL_UN.EXE"}))
        << "the conduit program is carried, never written, and no temporary file is left";
    EXPECT_TRUE(test::readBytes(library) == test::builtFile(TAMBRELL_BUILT_CONDUIT_LIBRARY));
    EXPECT_TRUE(test::readBytes(uninstaller) == test::builtFile(TAMBRELL_BUILT_UNINSTALLER));
    EXPECT_EQ(modeOf(library), 0755u);
    EXPECT_EQ(modeOf(uninstaller), 0755u);

    const std::vector<std::pair<std::string, std::string>> conduitValues = {
        {"Action", "Sync"},     {"Conduit", "TMBRL_DC.DLL"},      {"Creator", dword(0x63544D31)},
        {"Default", "Sync"},    {"Information", "KESTRANE GmbH"}, {"Name", "TAMBRELL"},
        {"Priority", dword(3)},
    };
    const std::optional<std::vector<RegistryValue>> conduitKey =
        InstallMachine::values(kUser, hotsync::kConduitKey);
    EXPECT_EQ(namesAndData(conduitKey), conduitValues);
    for (const RegistryValue& value : conduitKey.value_or(std::vector<RegistryValue>{})) {
        const bool number = value.name == "Creator" || value.name == "Priority";
        EXPECT_EQ(value.type, number ? REG_DWORD : REG_SZ) << value.name;
    }
    EXPECT_EQ(InstallMachine::text(kMachine, "SOFTWARE\\KESTRANE\\TAMBRELL\\Sprache",
                                   "Gewaehlte_Sprache"),
              "0");
    const std::vector<std::pair<std::string, std::string>> uninstallValues = {
        {"DisplayName", "TAMBRELL 2.3a Conduit"},
        {"UninstallString", uninstaller},
    };
    EXPECT_EQ(namesAndData(InstallMachine::values(
                  kMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TAMBRELLD")),
              uninstallValues);
    EXPECT_EQ(outcome.valuesWritten.size(), 10u);
}

TEST(ConduitInstallerTest, AnEarlierInstallationIsReplacedWhole) {
    InstallMachine machine;
    const std::string library = machine.inHotSyncFolder("TMBRL_DC.DLL");
    test::writeBytes(library, "an older conduit library");
    chmod(library.c_str(), 0600);
    RegistryKey::WriteString(HKEY_CURRENT_USER, hotsync::kConduitKey, "Action", "Nothing");
    ConduitInstaller installer;
    installer.LoadLanguage();
    EXPECT_TRUE(installer.Install().succeeded());
    EXPECT_TRUE(test::readBytes(library) == test::builtFile(TAMBRELL_BUILT_CONDUIT_LIBRARY));
    EXPECT_EQ(modeOf(library), 0755u);
    EXPECT_EQ(InstallMachine::text(kUser, hotsync::kConduitKey, "Action"), "Sync")
        << "an earlier choice of the user is overwritten";
}

TEST(ConduitInstallerTest, WithoutHotSyncManagersFolderNothingIsWritten) {
    const std::optional<std::string> paths[] = {std::nullopt, std::string()};
    for (const std::optional<std::string>& path : paths) {
        SCOPED_TRACE(path ? "empty Path" : "no Path");
        InstallMachine machine;
        machine.setHotSyncPath(path);
        const std::vector<std::string> keysBefore = InstallMachine::allKeys();
        ConduitInstaller installer;
        installer.LoadLanguage();
        const InstallOutcome outcome = installer.Install();
        EXPECT_FALSE(outcome.hotSyncFolder);
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_TRUE(outcome.filesWritten.empty());
        EXPECT_TRUE(outcome.valuesWritten.empty());
        EXPECT_EQ(InstallMachine::allKeys(), keysBefore);
        EXPECT_TRUE(machine.folderNames().empty());
        EXPECT_FALSE(std::filesystem::exists("/TMBRL_DC.DLL"));
    }
}

TEST(ConduitInstallerTest, AFolderThatCannotBeWrittenIsReportedAndNothingRegistered) {
    InstallMachine machine;
    const std::string missing = machine.inHotSyncFolder("gone");
    machine.setHotSyncPath(missing);
    const std::vector<std::string> keysBefore = InstallMachine::allKeys();
    ConduitInstaller installer;
    installer.LoadLanguage();
    const InstallOutcome outcome = installer.Install();
    EXPECT_FALSE(outcome.succeeded());
    ASSERT_EQ(outcome.failures.size(), 2u);
    EXPECT_EQ(outcome.failures[0].kind, InstallFailure::Kind::File);
    EXPECT_EQ(outcome.failures[0].what, missing + "/TMBRL_DC.DLL");
    EXPECT_NE(outcome.failures[0].reason.find("No such file"), std::string::npos)
        << outcome.failures[0].reason;
    EXPECT_EQ(outcome.failures[1].what, missing + "/TMBRL_UN.EXE");
    EXPECT_EQ(InstallMachine::allKeys(), keysBefore);
}

// A directory in the library's place stands for a file that cannot be replaced, even for root.
TEST(ConduitInstallerTest, TheConduitIsRegisteredOnlyWithItsLibraryInPlace) {
    InstallMachine machine;
    std::filesystem::create_directory(machine.inHotSyncFolder("TMBRL_DC.DLL"));
    ConduitInstaller installer;
    installer.LoadLanguage();
    const InstallOutcome outcome = installer.Install();
    EXPECT_FALSE(outcome.succeeded());
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].what, machine.inHotSyncFolder("TMBRL_DC.DLL"));
    EXPECT_EQ(outcome.filesWritten,
              std::vector<std::string>{machine.inHotSyncFolder("TMBRL_UN.EXE")});
    EXPECT_FALSE(InstallMachine::values(kUser, hotsync::kConduitKey));
    EXPECT_FALSE(InstallMachine::values(kMachine, hotsync::kLanguageKey));
    EXPECT_EQ(InstallMachine::text(kMachine, hotsync::kUninstallKey, "UninstallString"),
              machine.inHotSyncFolder("TMBRL_UN.EXE"));
    EXPECT_EQ(machine.folderNames(), (std::vector<std::string>{"TMBRL_DC.DLL", "TMBRL_UN.EXE"}))
        << "no temporary file is left";
}

struct FileFault {
    const char* name;
    FileOperation operation;
};

// A full disk or a broken device at any step leaves the earlier library in place, whole.
TEST(ConduitInstallerTest, ALibraryThatCannotBeWrittenLeavesTheOldOneAndNoRegistration) {
    const FileFault faults[] = {
        {"write", FileOperation::Write},
        {"flush", FileOperation::Flush},
        {"rename", FileOperation::Rename},
    };
    for (const FileFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        InstallMachine machine;
        const std::string library = machine.inHotSyncFolder("TMBRL_DC.DLL");
        test::writeBytes(library, "an older conduit library");
        failFileOperation(fault.operation, "TMBRL_DC.DLL");
        ConduitInstaller installer;
        installer.LoadLanguage();
        const InstallOutcome outcome = installer.Install();
        clearFileFaults();
        ASSERT_EQ(outcome.failures.size(), 1u);
        EXPECT_EQ(outcome.failures[0].what, library);
        EXPECT_EQ(test::readBytes(library), "an older conduit library");
        EXPECT_FALSE(InstallMachine::values(kUser, hotsync::kConduitKey));
        EXPECT_EQ(machine.folderNames(),
                  (std::vector<std::string>{"TMBRL_DC.DLL", "TMBRL_UN.EXE"}));
    }
}

struct LanguageCase {
    const char* name;
    std::optional<std::string> stored;
    std::string text;
    std::uint16_t offset;
};

TEST(ConduitInstallerTest, TheStoredLanguageIsLoadedAndWrittenBackAsItWas) {
    const LanguageCase cases[] = {
        {"none stored", std::nullopt, "0", 0},
        {"empty", "", "0", 0},
        {"English", "1", "1", 1000},
        {"Dutch", "2", "2", 2000},
        {"beyond the languages", "7", "7", 0},
        {"negative, 65535 as 16 bits", "-1", "-1", 0},
        {"blanks and a tail", "  2x", "  2x", 2000},
        {"cut to 16 bits", "65537", "65537", 1000},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        InstallMachine machine;
        if (c.stored) {
            machine.storeLanguage(*c.stored);
        }
        ConduitInstaller installer;
        installer.LoadLanguage();
        EXPECT_EQ(installer.languageText(), c.text);
        EXPECT_EQ(installer.languageOffset(), c.offset);
        EXPECT_TRUE(installer.Install().succeeded());
        EXPECT_EQ(InstallMachine::text(kMachine, hotsync::kLanguageKey, hotsync::kLanguageValue),
                  c.text);
    }
}

TEST(ConduitInstallerTest, AChosenLanguageIsWrittenAsItsNumber) {
    InstallMachine machine;
    machine.storeLanguage("7");
    ConduitInstaller installer;
    installer.LoadLanguage();
    installer.ChangeLanguage(2);
    EXPECT_EQ(installer.languageOffset(), 2000);
    EXPECT_EQ(InstallMachine::text(kMachine, hotsync::kLanguageKey, hotsync::kLanguageValue), "7")
        << "nothing is written before the installation";
    EXPECT_TRUE(installer.Install().succeeded());
    EXPECT_EQ(InstallMachine::text(kMachine, hotsync::kLanguageKey, hotsync::kLanguageValue), "2");
}

}  // namespace
}  // namespace tambrell::install
