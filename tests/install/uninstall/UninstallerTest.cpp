#include "install/uninstall/Uninstaller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "conduit/registration/HotSyncRegistry.h"
#include "install/uninstall/ConduitInstallation.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

using test::keyExists;
using test::pathExists;
using test::valueText;
using Outcome = UninstallItem::Outcome;

std::vector<Outcome> outcomes(const UninstallReport& report) {
    std::vector<Outcome> result;
    for (const UninstallItem& item : report.items) {
        result.push_back(item.outcome);
    }
    return result;
}

class UninstallerTest : public testing::Test {
protected:
    test::ScopedRegistry registry;
    test::ConduitInstallation installation;
};

TEST_F(UninstallerTest, RemovesExactlyWhatTheInstallerLeft) {
    installation.writeAll();

    const UninstallReport report = Uninstaller(false).run();

    EXPECT_TRUE(report.succeeded());
    EXPECT_EQ(report.files, UninstallReport::Files::LookedFor);
    EXPECT_EQ(outcomes(report), std::vector<Outcome>(4, Outcome::Removed));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kUninstallKey));
    EXPECT_FALSE(pathExists(installation.library()));
    EXPECT_FALSE(pathExists(installation.uninstaller()));
    // HotSync Manager's own things and the settings stay.
    EXPECT_EQ(valueText(HKEY_CURRENT_USER, hotsync::kCoreKey, hotsync::kCorePathValue),
              installation.folder());
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, test::kOtherConduitKey));
    EXPECT_TRUE(pathExists(hotsync::InHotSyncFolder(installation.folder(), "Hotsync.exe")));
    EXPECT_TRUE(pathExists(hotsync::InHotSyncFolder(installation.folder(), "TMBRL_DC.EXE")));
    EXPECT_EQ(valueText(HKEY_LOCAL_MACHINE, hotsync::kLanguageKey, hotsync::kLanguageValue), "1");
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, test::kSettingKey));
}

TEST_F(UninstallerTest, AllRemovesTheSettingsAndTheLanguageToo) {
    installation.writeAll();

    const UninstallReport report = Uninstaller(true).run();

    EXPECT_TRUE(report.succeeded());
    EXPECT_EQ(outcomes(report), std::vector<Outcome>(5, Outcome::Removed));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kSettingsKey));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kLanguageKey));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, hotsync::kCoreKey));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRANE"));
}

TEST_F(UninstallerTest, ASecondRunFindsEverythingGoneAndSucceeds) {
    installation.writeAll();
    ASSERT_TRUE(Uninstaller(true).run().succeeded());

    const UninstallReport again = Uninstaller(true).run();

    EXPECT_TRUE(again.succeeded());
    EXPECT_EQ(outcomes(again), std::vector<Outcome>(5, Outcome::Absent));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, test::kOtherConduitKey));
}

TEST_F(UninstallerTest, PartialInstallationsAreRemovedAsFarAsTheyWent) {
    struct Case {
        const char* name;
        bool registration;
        bool files;
        std::vector<Outcome> expected;  // conduit key, uninstall key, library, uninstaller
    };
    const std::vector<Case> cases{
        {"files only",
         false,
         true,
         {Outcome::Absent, Outcome::Absent, Outcome::Removed, Outcome::Removed}},
        {"registration only",
         true,
         false,
         {Outcome::Removed, Outcome::Removed, Outcome::Absent, Outcome::Absent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedRegistry store;
        test::ConduitInstallation partial;
        partial.writeHotSync();
        if (c.registration) {
            partial.writeRegistration();
        }
        if (c.files) {
            partial.writeFiles();
        }

        const UninstallReport report = Uninstaller(false).run();

        EXPECT_TRUE(report.succeeded());
        EXPECT_EQ(outcomes(report), c.expected);
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
        EXPECT_FALSE(pathExists(partial.library()));
    }
}

TEST_F(UninstallerTest, AFolderBearingTheLibraryNameIsLeftAndReported) {
    installation.writeHotSync();
    installation.writeRegistration();
    ASSERT_EQ(mkdir(installation.library().c_str(), 0700), 0);
    test::writeBytes(installation.library() + "/inside", "kept");
    test::writeBytes(installation.uninstaller(), "uninstaller");

    const UninstallReport report = Uninstaller(false).run();

    EXPECT_TRUE(report.succeeded());
    ASSERT_EQ(report.items.size(), 4u);
    EXPECT_EQ(report.items[2].outcome, Outcome::NotAFile);
    EXPECT_EQ(report.items[2].name, installation.library());
    EXPECT_EQ(test::readBytes(installation.library() + "/inside"), "kept");
    EXPECT_EQ(report.items[3].outcome, Outcome::Removed);
}

TEST_F(UninstallerTest, ALinkIsRemovedButNotWhatItPointsTo) {
    installation.writeHotSync();
    const test::TempDir elsewhere;
    const std::string target = elsewhere.file("precious");
    test::writeBytes(target, "precious");
    ASSERT_EQ(symlink(target.c_str(), installation.library().c_str()), 0);

    const UninstallReport report = Uninstaller(false).run();

    EXPECT_TRUE(report.succeeded());
    EXPECT_FALSE(pathExists(installation.library()));
    EXPECT_EQ(test::readBytes(target), "precious");
}

TEST_F(UninstallerTest, WithoutHotSyncFolderTheRegistrationStillGoes) {
    installation.writeRegistration();
    installation.writeFiles();

    const UninstallReport report = Uninstaller(false).run();

    EXPECT_TRUE(report.succeeded());
    EXPECT_EQ(report.files, UninstallReport::Files::NoFolder);
    EXPECT_EQ(outcomes(report), std::vector<Outcome>(2, Outcome::Removed));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
    EXPECT_TRUE(pathExists(installation.library()));
}

TEST_F(UninstallerTest, NothingToRemoveLeavesNoRegistryStoreBehind) {
    EXPECT_TRUE(Uninstaller(true).run().succeeded());
    EXPECT_FALSE(pathExists(registry.path()));
}

TEST_F(UninstallerTest, AnUnusableRegistryStoreIsAFailureAndKeepsTheFiles) {
    ASSERT_EQ(mkdir(registry.path().c_str(), 0700), 0);

    const UninstallReport report = Uninstaller(false).run();

    EXPECT_FALSE(report.succeeded());
    EXPECT_EQ(report.files, UninstallReport::Files::KeptWithRegistry);
    ASSERT_FALSE(report.items.empty());
    EXPECT_EQ(report.items[0].outcome, Outcome::Failed);
    EXPECT_NE(report.items[0].reason.find(registry.path()), std::string::npos);
}

}  // namespace
}  // namespace tambrell
