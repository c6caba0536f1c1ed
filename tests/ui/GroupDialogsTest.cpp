/*
 * Tests the group administration dialogs on a GroupFixture of import and working folders. The
 * cases cover creating, deleting and merging group files, deleting employees, the message shown
 * when no group file exists, and how the administration and options windows open these dialogs.
 * Messages are scripted, so a case can choose the reply and change files while a message is shown.
 * Modal children are reached with a zero-delay timer that runs inside their event loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "TestFiles.h"
#include "conduit/ui/DeleteEmployeeDlg.h"
#include "conduit/ui/DeleteGroupDlg.h"
#include "conduit/ui/GruppeAdmin.h"
#include "conduit/ui/MergeGroupsDlg.h"
#include "conduit/ui/NewGroupDlg.h"
#include "conduit/ui/OptionsDlg.h"
#include "groups/GroupFixture.h"
#include "platform/FileSystem.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

void click(ui::Dialog& dialog, int id) {
    static_cast<QAbstractButton*>(dialog.control(id))->click();
}

// The rows of a list, for comparing whole lists at once.
std::vector<std::string> rows(const ui::Dialog& dialog, int id) {
    std::vector<std::string> texts;
    for (int row = 0; row < dialog.count(id); ++row) {
        texts.push_back(dialog.itemText(id, row));
    }
    return texts;
}

using Names = std::vector<std::string>;
using test::readBytes;

// Typed names are UTF-8 and files are named in Windows-1252: the euro sign maps to one byte, and a
// character with no such byte is refused. A name already ending in ".db" gets no second ending, a
// path is refused, and a created group becomes current.
TEST(GroupDialogsTest, NewGroupCreatesTheTypedGroupOnceAndRefusesWhatIsNoFileName) {
    struct Case {
        const char* typed;
        bool closes;
        const char* created;  // nullptr: nothing new
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {"Kunden.db", true, "Kunden.db", nullptr},
        {"Alt", false, nullptr, "TAMBRELL | Groupname already in use. \nPlease try another one."},
        {"", false, nullptr, "TAMBRELL | Please select groupname."},
        {"../Kunden", false, nullptr, "TAMBRELL | A group name is a file name"},
        {"Verkauf\xE2\x82\xAC", true, "Verkauf\x80.db", nullptr},
        {"Kunden\xE2\x98\x83", false, nullptr, "TAMBRELL | The group name holds a character"},
    };
    for (const Case& c : cases) {
        test::GroupFixture groups;
        groups.writeGroup("Alt", {"ABC"});
        groups.setCurrentGroup("Alt");
        test::ScriptedMessages messages;
        NewGroupDlg dialog(1000);
        dialog.create();
        dialog.setText(NewGroupDlg::kName, c.typed);
        click(dialog, ui::kIdOk);
        EXPECT_EQ(dialog.isOpen(), !c.closes) << c.typed;
        const Names expected = c.created ? Names{"Alt.db", c.created} : Names{"Alt.db"};
        Names files;
        for (const DirectoryEntry& file : findFiles(groups.import.path(), "*.db")) {
            files.push_back(file.name);
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, expected) << c.typed;
        // The current group is the file name without its three-character ".db" ending.
        EXPECT_EQ(groups.currentGroup(),
                  c.created ? std::string(c.created, std::strlen(c.created) - 3) : "Alt")
            << c.typed;
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.shown.empty()) << c.typed;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.typed;
            // rfind at position 0 checks only that the message starts with the expected text.
            EXPECT_EQ(messages.shown[0].rfind(c.message, 0), 0u) << messages.shown[0];
        }
        dialog.endDialog(ui::kIdCancel);
    }
}

TEST(GroupDialogsTest, AGroupFileThatCannotBeCreatedIsReportedAndTheCurrentGroupStays) {
    test::GroupFixture groups;
    groups.setCurrentGroup("Alt");
    test::ScriptedMessages messages;
    // With the import folder gone, the group file cannot be created.
    std::filesystem::remove_all(groups.import.path());
    NewGroupDlg dialog(0);
    dialog.create();
    dialog.setText(NewGroupDlg::kName, "Kunden");
    click(dialog, ui::kIdOk);
    // The dialog stays open for another try, and the current group is untouched.
    EXPECT_TRUE(dialog.isOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("Kunden.db: kann nicht gelesen oder geschrieben werden"),
              std::string::npos)
        << messages.shown[0];
    EXPECT_EQ(groups.currentGroup(), "Alt");
    dialog.endDialog(ui::kIdCancel);
}

TEST(GroupDialogsTest, DeleteGroupAsksAndOnOkOffersOnlyTheGroupsLeft) {
    test::GroupFixture groups;
    groups.writeGroup("Verkauf", {"ABC"});
    groups.writeGroup("Vertrieb", {"XYZ"});
    // A prefix of both groups: the first one in sorted order is preselected.
    groups.setCurrentGroup("Ver");
    test::ScriptedMessages messages;
    DeleteGroupDlg dialog(1000);
    dialog.create();
    EXPECT_EQ(rows(dialog, DeleteGroupDlg::kGroups), (Names{"Verkauf", "Vertrieb"}));
    EXPECT_EQ(dialog.text(DeleteGroupDlg::kGroups), "Verkauf") << "first to begin with Ver";

    // Cancel on the confirmation keeps the file and the current group.
    messages.reply = ui::kIdCancel;
    click(dialog, ui::kIdOk);
    EXPECT_TRUE(fileExists(groups.import.file("Verkauf.db")));
    EXPECT_EQ(groups.currentGroup(), "Ver");

    messages.reply = ui::kIdOk;
    // The second confirmation, answered OK, deletes the file, refreshes the list and clears the
    // current group, while the dialog stays open.
    click(dialog, ui::kIdOk);
    EXPECT_EQ(messages.shown, (Names{"Delete group | Delete group: Verkauf ?",
                                     "Delete group | Delete group: Verkauf ?"}));
    EXPECT_FALSE(fileExists(groups.import.file("Verkauf.db")));
    EXPECT_EQ(rows(dialog, DeleteGroupDlg::kGroups), Names{"Vertrieb"});
    EXPECT_EQ(groups.currentGroup(), "");
    EXPECT_TRUE(dialog.isOpen());
    dialog.endDialog(ui::kIdCancel);
}

// Merging B into A appends only the records of B that A lacks (Z, not Y). A's old bytes are first
// copied to A.bak, and the same result is written into the working folder.
TEST(GroupDialogsTest, MergeIntoTheFirstGroupKeepsItsOldContentAsBackup) {
    test::GroupFixture groups;
    groups.writeGroup("A", {"X", "Y"});
    groups.writeGroup("B", {"Y", "Z"});
    groups.setCurrentGroup("A");
    const std::string oldA = readBytes(groups.import.file("A.db"));
    test::ScriptedMessages messages;
    MergeGroupsDlg dialog(0);
    dialog.create();
    // Row 1 of the second list is B.
    dialog.select(MergeGroupsDlg::kSecond, 1);
    ASSERT_EQ(dialog.text(MergeGroupsDlg::kFirst), "A");
    ASSERT_EQ(dialog.text(MergeGroupsDlg::kTarget), "A");
    click(dialog, ui::kIdOk);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(readBytes(groups.import.file("A.db")), oldA + test::GroupFixture::recordOf("Z"));
    EXPECT_EQ(readBytes(groups.import.file("A.bak")), oldA);
    EXPECT_EQ(readBytes(groups.working.file("A.db")), oldA + test::GroupFixture::recordOf("Z"))
        << "the working directory mirrors the change";
}

TEST(GroupDialogsTest, MergeWithAListWithoutChoiceWritesNothing) {
    test::GroupFixture groups;
    groups.writeGroup("A", {"X"});
    groups.setCurrentGroup("Keine");
    test::ScriptedMessages messages;
    MergeGroupsDlg dialog(0);
    dialog.create();
    dialog.select(MergeGroupsDlg::kFirst, 0);
    dialog.select(MergeGroupsDlg::kSecond, 0);
    // OK is refused with a message, and the missing backup shows that nothing was merged.
    click(dialog, ui::kIdOk);
    EXPECT_EQ(messages.shown, Names{"TAMBRELL | Bitte geben Sie ein Gruppename ein."});
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_FALSE(fileExists(groups.import.file("A.bak")));
    dialog.endDialog(ui::kIdCancel);
}

TEST(GroupDialogsTest, RemovingTheLastEmployeeLeavesAnEmptyGroupAndCancelStillReloads) {
    test::GroupFixture groups;
    groups.writeGroup("Vertrieb", {"ABC"});
    groups.setCurrentGroup("Vertrieb");
    test::ScriptedMessages messages;
    DeleteEmployeeDlg dialog(0);
    dialog.create();
    EXPECT_EQ(rows(dialog, DeleteEmployeeDlg::kNames), Names{"Name ABC"});
    EXPECT_EQ(rows(dialog, DeleteEmployeeDlg::kShortNames), Names{"ABC"});

    messages.reply = ui::kIdCancel;
    // The group file changes while the confirmation is shown. After Cancel the lists show the
    // changed file, so the dialog rereads the file whatever the reply.
    messages.whileShown = [&] { groups.writeGroup("Vertrieb", {"ABC", "DEF"}); };
    click(dialog, ui::kIdOk);
    EXPECT_EQ(rows(dialog, DeleteEmployeeDlg::kShortNames), (Names{"ABC", "DEF"}))
        << "the file as it stands after Cancel";

    messages.whileShown = nullptr;
    messages.reply = ui::kIdOk;
    // Selecting in the short column selects the same row of names.
    dialog.select(DeleteEmployeeDlg::kShortNames, 1);
    EXPECT_EQ(dialog.currentSelection(DeleteEmployeeDlg::kNames), 1) << "rows go together";
    // Deletes DEF; the next OK deletes ABC and leaves an empty file in both folders.
    click(dialog, ui::kIdOk);
    dialog.select(DeleteEmployeeDlg::kNames, 0);
    click(dialog, ui::kIdOk);
    EXPECT_EQ(messages.shown.back(), "Mitarbeiter löschen | Mitarbeiter löschen: Name ABC ?");
    EXPECT_EQ(readBytes(groups.import.file("Vertrieb.db")), "");
    EXPECT_EQ(readBytes(groups.working.file("Vertrieb.db")), "");
    EXPECT_EQ(dialog.count(DeleteEmployeeDlg::kNames), 0);

    // With no employee left, OK only shows a message.
    const std::size_t asked = messages.shown.size();
    click(dialog, ui::kIdOk);
    EXPECT_EQ(messages.shown.size(), asked + 1);
    EXPECT_EQ(messages.shown.back(), "TAMBRELL | Bitte geben Sie ein Gruppename ein.");
    dialog.endDialog(ui::kIdCancel);
}

// Delete group has one list and shows the message once. Merge has three lists and shows the
// message three times, each time without an icon.
TEST(GroupDialogsTest, TheNoGroupFilesMessageComesOncePerList) {
    test::GroupFixture groups;
    test::ScriptedMessages messages;
    const std::string message =
        "TAMBRELL Conduit: | No databases found in:\n\n Import directory  : " +
        groups.import.path() + "\nWorking directory : " + groups.working.path() +
        "\n\n\nPlease change directories in Options Dialog\nor create a new group.";
    {
        DeleteGroupDlg dialog(1000);
        dialog.create();
        dialog.endDialog(ui::kIdCancel);
    }
    EXPECT_EQ(messages.shown, Names{message});
    EXPECT_EQ(messages.icons, std::vector<ui::MessageIcon>{ui::MessageIcon::None});
    messages.shown.clear();
    {
        MergeGroupsDlg dialog(1000);
        dialog.create();
        dialog.endDialog(ui::kIdCancel);
    }
    EXPECT_EQ(messages.shown, (Names{message, message, message}));
}

// The first visible modal top-level window, or null if there is none.
QWidget* shownModalWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isModal()) {
            return widget;
        }
    }
    return nullptr;
}

// Once the next modal window is up, keeps its title and closes it with Escape.
void whenModal(std::string& title) {
    // Runs once the click below is blocked in the child's modal loop, whose event processing fires
    // the timer. Escape then ends that loop. A failed ASSERT returns only from this lambda.
    QTimer::singleShot(0, [&title] {
        QWidget* modal = shownModalWindow();
        ASSERT_NE(modal, nullptr);
        title = modal->windowTitle().toStdString();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
}

TEST(GroupDialogsTest, EachAdministrationButtonRunsItsDialogInTheAdministrationsLanguage) {
    test::GroupFixture groups;
    groups.writeGroup("A", {"X"});
    groups.setCurrentGroup("A");
    const std::pair<int, const char*> buttons[] = {
        {GruppeAdmin::kNewGroup, "Niewe groep aanmaken"},
        {GruppeAdmin::kDeleteGroup, "Verwijder groep"},
        {GruppeAdmin::kMergeGroups, "Groepen samenvoegen"},
        {GruppeAdmin::kDeleteEmployee, "Verwijder medewerker"},
    };
    // Language 2000 gives the Dutch titles expected above, and each child opens in that language.
    GruppeAdmin admin(2000);
    admin.create();
    EXPECT_EQ(admin.title(), "Groepen administratie");
    for (const auto& [button, expected] : buttons) {
        std::string title;
        whenModal(title);
        click(admin, button);
        EXPECT_EQ(title, expected);
    }
    // OK closes the administration once every child has been closed with Escape.
    click(admin, ui::kIdOk);
    EXPECT_FALSE(admin.isOpen());
}

TEST(GroupDialogsTest, TheOptionsDialogRunsTheAdministration) {
    test::GroupFixture groups;
    OptionsDlg options(1000);
    // The hook runs the administration modally with whatever language the options dialog passes
    // it.
    options.setGroupAdministration([](std::uint16_t language) {
        GruppeAdmin admin(language);
        admin.runModal();
    });
    options.create();
    std::string title;
    whenModal(title);
    // A right double-click on the options window opens the administration. Its German title shows
    // the hook received the stored language rather than the options dialog's 1000.
    QTest::mouseDClick(options.window(), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(title, "Gruppen Administration") << "in the language stored";
    options.endDialog(ui::kIdCancel);
}

}  // namespace
}  // namespace tambrell
