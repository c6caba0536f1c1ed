#include "install/uninstall/AttendedUninstall.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <string>
#include <vector>

#include "conduit/registration/HotSyncRegistry.h"
#include "install/uninstall/ConduitInstallation.h"
#include "platform/RegistryFixture.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

using test::keyExists;
using test::pathExists;

class AttendedUninstallTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()); }

    test::ScopedRegistry registry;
    test::ConduitInstallation installation;
    test::ScriptedMessages messages;
};

TEST_F(AttendedUninstallTest, CancelRemovesNothing) {
    installation.writeAll();
    messages.reply = ui::kIdCancel;

    EXPECT_EQ(AttendedUninstall(true).run(), AttendedUninstall::Result::Cancelled);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.icons[0], ui::MessageIcon::Question);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, hotsync::kConduitKey));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kSettingsKey));
    EXPECT_TRUE(pathExists(installation.library()));
    EXPECT_TRUE(pathExists(installation.uninstaller()));
}

TEST_F(AttendedUninstallTest, OkRemovesAndSaysSoInTheStoredLanguage) {
    struct Case {
        const char* language;
        const char* question;
        const char* done;
    };
    const std::vector<Case> cases{
        {"0", "Soll das TAMBRELL Conduit von diesem Computer entfernt werden?",
         "Das TAMBRELL Conduit wurde von diesem Computer entfernt."},
        {"1", "Remove the TAMBRELL Conduit from this computer?",
         "The TAMBRELL Conduit has been removed from this computer."},
        {"2", "Moet het TAMBRELL Conduit van deze computer verwijderd worden?",
         "Het TAMBRELL Conduit is van deze computer verwijderd."},
        {"9", "Soll das TAMBRELL Conduit von diesem Computer entfernt werden?",
         "Das TAMBRELL Conduit wurde von diesem Computer entfernt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const test::ScopedRegistry store;
        const test::ConduitInstallation installed;
        installed.writeAll();
        installed.writeSettings(c.language);
        messages.shown.clear();
        messages.icons.clear();

        // --all takes the language away; the closing message must still speak it.
        EXPECT_EQ(AttendedUninstall(true).run(), AttendedUninstall::Result::Removed);

        const std::vector<std::string> expected{
            std::string("TAMBRELL Conduit Setup | ") + c.question,
            std::string("TAMBRELL Conduit Setup | ") + c.done,
        };
        EXPECT_EQ(messages.shown, expected);
        EXPECT_EQ(messages.icons.back(), ui::MessageIcon::Information);
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, hotsync::kLanguageKey));
        EXPECT_FALSE(pathExists(installed.library()));
    }
}

TEST_F(AttendedUninstallTest, TheClosingMessageTellsWhatWasNotLookedForOrLeft) {
    installation.writeRegistration();
    installation.writeSettings("1");

    EXPECT_EQ(AttendedUninstall(false).run(), AttendedUninstall::Result::Removed);
    installation.writeHotSync();
    ASSERT_EQ(mkdir(installation.library().c_str(), 0700), 0);
    EXPECT_EQ(AttendedUninstall(false).run(), AttendedUninstall::Result::Removed);

    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_NE(messages.shown[1].find("\n\nThe HotSync(r) Manager's folder is not known"),
              std::string::npos)
        << messages.shown[1];
    EXPECT_NE(messages.shown[3].find("\n\nLeft in place, as it is not a file:\n" +
                                     installation.library() + " (it is a folder)"),
              std::string::npos)
        << messages.shown[3];
}

TEST_F(AttendedUninstallTest, AFailureIsShownWithTheKeyThatStays) {
    const test::TempDir elsewhere;
    const test::ScopedEnvironment broken("TAMBRELL_REGISTRY", elsewhere.path());

    EXPECT_EQ(AttendedUninstall(false).run(), AttendedUninstall::Result::Failed);

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.icons[1], ui::MessageIcon::Stop);
    EXPECT_NE(messages.shown[1].find("nicht vollständig entfernt"), std::string::npos);
    EXPECT_NE(messages.shown[1].find(std::string(hotsync::kConduitKey)), std::string::npos);
}

}  // namespace
}  // namespace tambrell
