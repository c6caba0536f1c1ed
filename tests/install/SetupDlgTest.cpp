/*
 * Drives the Qt setup dialog through its states on an InstallMachine, with message boxes answered
 * by ScriptedMessages. Before installing, it shows the language list with Install and Cancel, and
 * changing the row retranslates at once. Clicking Install writes the files and the language and
 * turns the dialog into a Finish-only page. Quitting before that asks first, and texts are
 * compared with installerText at an offset of row times 1000.
 */
#include "install/SetupDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "conduit/registration/HotSyncRegistry.h"
#include "install/InstallFixture.h"
#include "install/InstallerTexts.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell::install {
namespace {

using test::InstallMachine;

constexpr int kReady = SetupDlg::kReadyText;
constexpr int kInstructions = SetupDlg::kInstructions;
constexpr int kList = SetupDlg::kLanguageList;
constexpr int kCheckBox = SetupDlg::kRunSetupNow;

// The setup dialog on a desktop of its own, with the message boxes answered by the test.
class SetupDlgTest : public ::testing::Test {
protected:
    void open() { dialog.create(); }
    // The casts rely on control returning a push button for button ids and the combo box for
    // kList.
    void click(int id) { static_cast<QPushButton*>(dialog.control(id))->click(); }
    void choose(int row) { static_cast<QComboBox*>(dialog.control(kList))->setCurrentIndex(row); }
    [[nodiscard]] bool visible(int id) const { return dialog.control(id)->isVisible(); }
    [[nodiscard]] static std::optional<std::string> storedLanguage() {
        return InstallMachine::text(RegistryHive::LocalMachine, hotsync::kLanguageKey,
                                    hotsync::kLanguageValue);
    }

    // Destroying the dialog first lets the check catch any other top-level window, such as a
    // message box, that is still visible.
    void TearDown() override {
        dialog.destroyWindow();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(widget->isVisible()) << "a window was left open";
        }
    }

    // Declared before dialog, so the registry store and HotSync folder exist when the dialog is
    // built and outlive it.
    InstallMachine machine;
    test::ScriptedMessages messages;
    SetupDlg dialog;
};

struct LanguageTexts {
    const char* stored;
    int row;
    std::string ready;
    std::string install;
    std::string cancel;
    std::string finish;
};

// One row per stored language value: nothing stored and the unknown value "7" both open on row 0
// with the German texts.
const LanguageTexts kLanguages[] = {
    {nullptr, 0, "Setup ist nun bereit zur Installation des Conduit (TAMBRELL 2.3a).",
     "Installieren", "Abbrechen", "Fertig"},
    {"1", 1, "Setup is now ready to begin installing the Conduit on your computer (TAMBRELL 2.3a).",
     "Install", "Cancel", "Finish"},
    {"2", 2, "Setup is nu klaar om het Conduit te installeren. (TAMBRELL 2.3a).", "Installeren",
     "Afbreken", "Klaar"},
    {"7", 0, "Setup ist nun bereit zur Installation des Conduit (TAMBRELL 2.3a).", "Installieren",
     "Abbrechen", "Fertig"},
};

TEST_F(SetupDlgTest, OpensInTheStoredLanguage) {
    // The machine's store persists across iterations, so the entry with nothing stored has to come
    // first; each later value overwrites the previous one.
    for (const LanguageTexts& language : kLanguages) {
        SCOPED_TRACE(language.stored ? language.stored : "none stored");
        if (language.stored) {
            machine.storeLanguage(language.stored);
        }
        open();
        EXPECT_EQ(dialog.title(), "TAMBRELL Conduit Setup");
        EXPECT_EQ(dialog.count(kList), 3);
        EXPECT_EQ(dialog.itemText(kList, 2), "Nederlands");
        EXPECT_EQ(dialog.currentSelection(kList), language.row);
        EXPECT_EQ(dialog.text(kReady), language.ready);
        EXPECT_EQ(dialog.text(ui::kIdOk), language.install);
        EXPECT_EQ(dialog.text(ui::kIdCancel), language.cancel);
        EXPECT_TRUE(dialog.isEnabled(ui::kIdCancel));
        EXPECT_FALSE(visible(kCheckBox));
        EXPECT_FALSE(dialog.isChecked(kCheckBox));
        // Destroying the window lets the next iteration's open() create it afresh and read the
        // newly stored language.
        dialog.destroyWindow();
    }
}

TEST_F(SetupDlgTest, AfterInstallingOnlyFinishRemainsInTheChosenLanguage) {
    for (const LanguageTexts& language : kLanguages) {
        SCOPED_TRACE(language.stored ? language.stored : "none stored");
        if (language.stored) {
            machine.storeLanguage(language.stored);
        }
        // A new dialog is made for each language because the second OK click below closes it.
        SetupDlg installing;
        installing.create();
        static_cast<QPushButton*>(installing.control(ui::kIdOk))->click();
        EXPECT_TRUE(installing.isOpen());
        EXPECT_FALSE(installing.beforeInstall());
        // The row picks the offset: stored "2" is row 2, so the expected texts come from
        // installerText(104, 2000) and the like.
        const std::uint16_t offset = static_cast<std::uint16_t>(language.row * 1000);
        EXPECT_EQ(installing.text(kReady), installerText(104, offset));
        EXPECT_EQ(installing.text(kInstructions), installerText(103, offset));
        EXPECT_EQ(installing.text(ui::kIdOk), language.finish);
        EXPECT_EQ(installing.text(kCheckBox), installerText(108, offset));
        EXPECT_FALSE(installing.control(ui::kIdCancel)->isVisible());
        EXPECT_FALSE(installing.control(kList)->isVisible());
        EXPECT_FALSE(installing.control(kCheckBox)->isVisible());
        // An existing stored value stays as it was, even "7"; with none stored, the shown row 0 is
        // written as "0".
        EXPECT_EQ(storedLanguage(), language.stored ? language.stored : "0");
        static_cast<QPushButton*>(installing.control(ui::kIdOk))->click();
        EXPECT_FALSE(installing.isOpen());
        EXPECT_EQ(installing.result(), ui::kIdOk);
    }
    // The whole installation path never shows a message box.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SetupDlgTest, ChoosingALanguageChangesTheTextsAtOnceAndIsWrittenOnInstall) {
    open();
    choose(1);
    EXPECT_EQ(dialog.text(kReady), kLanguages[1].ready);
    EXPECT_EQ(dialog.text(kInstructions), installerText(1102));
    EXPECT_EQ(dialog.text(ui::kIdOk), "Install");
    EXPECT_EQ(dialog.text(ui::kIdCancel), "Cancel");
    choose(2);
    EXPECT_EQ(dialog.text(kReady), kLanguages[2].ready);
    // Choosing a row only retranslates; the stored language stays absent until Install is clicked.
    EXPECT_FALSE(storedLanguage()) << "nothing is written before the installation";
    click(ui::kIdOk);
    EXPECT_EQ(storedLanguage(), "2");
    EXPECT_EQ(dialog.text(ui::kIdOk), "Klaar");
}

TEST_F(SetupDlgTest, QuittingBeforeInstallingAsksFirst) {
    open();
    choose(1);
    messages.reply = ui::kIdCancel;
    // Escape before installing asks in the chosen language, here English text 1107; replying
    // Cancel keeps the dialog open on the Install page.
    QTest::keyClick(dialog.window(), Qt::Key_Escape);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Setup | " + std::string(installerText(1107)));
    EXPECT_EQ(messages.icons[0], ui::MessageIcon::Question);
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_TRUE(dialog.beforeInstall());
    EXPECT_EQ(dialog.text(ui::kIdOk), "Install");

    messages.reply = ui::kIdOk;
    // The Cancel button asks the same question; replying OK closes the dialog with Cancel as its
    // result, with no files and no language written.
    click(ui::kIdCancel);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), ui::kIdCancel);
    EXPECT_TRUE(machine.folderNames().empty());
    EXPECT_FALSE(storedLanguage());
}

TEST_F(SetupDlgTest, EscapeAfterInstallingClosesWithoutAsking) {
    open();
    click(ui::kIdOk);
    // After installing, Escape closes at once with OK as the result.
    QTest::keyClick(dialog.window(), Qt::Key_Escape);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), ui::kIdOk);
}

TEST_F(SetupDlgTest, WithoutHotSyncManagerTheUserIsToldToInstallIt) {
    // Without HotSync Manager's path, Install shows text 105 instead of installing, keeps the
    // ready text, and offers only Finish.
    machine.setHotSyncPath(std::nullopt);
    open();
    click(ui::kIdOk);
    EXPECT_EQ(dialog.text(kInstructions), installerText(105));
    EXPECT_EQ(dialog.text(kReady), kLanguages[0].ready);
    EXPECT_EQ(dialog.text(ui::kIdOk), "Fertig");
    EXPECT_FALSE(visible(ui::kIdCancel));
    EXPECT_FALSE(visible(kCheckBox));
    EXPECT_TRUE(machine.folderNames().empty());
}

TEST_F(SetupDlgTest, AFileThatCannotBeWrittenIsShownByItsPath) {
    // Pointing the path at a folder that does not exist makes writing TMBRL_DC.DLL fail; choosing
    // row 1 makes the error English.
    const std::string missing = machine.inHotSyncFolder("gone");
    machine.setHotSyncPath(missing);
    open();
    choose(1);
    click(ui::kIdOk);
    EXPECT_EQ(dialog.text(kInstructions),
              "ERROR !\n The file " + missing +
                  "/TMBRL_DC.DLL could not be written; the Conduit is not completely "
                  "installed.\n\nClick Finish to exit Setup.");
    EXPECT_EQ(dialog.text(kReady), kLanguages[1].ready) << "no claim of an installation";
    EXPECT_EQ(dialog.text(ui::kIdOk), "Finish");
}

}  // namespace
}  // namespace tambrell::install
