/*
 * Drives the employee export dialog against a temporary registry and an import folder of group
 * files. The cases check what the dialog loads, how its paired short-name and display-name lists
 * move and sort together, which buttons it enables and what it writes back. Each case builds a
 * fresh Bench and writes group files and stored selections before opening the dialog, because the
 * dialog reads the group, the selection and the language as it is created. The last case runs
 * whole passes on the shipped sample to show that the saved choice decides which records reach the
 * handheld.
 */
#include "conduit/ui/ExportDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "TestFiles.h"
#include "app/PassFixture.h"
#include "conduit/app/ConduitPass.h"
#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/RegistryKey.h"
#include "data/ModelFixtures.h"
#include "platform/FileSystem.h"
#include "platform/PdbFolderSyncService.h"
#include "platform/RegistryFixture.h"
#include "platform/Windows1252.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

using Names = std::vector<std::string>;
using Dlg = ExportDlg;

// Registry key of the export settings; each group's stored members sit under a subkey of it named
// after the group.
const std::string kExport = "Export\\PalmPilot";

// A group file with one entry per employee, given as "SHORT" or "SHORT:display name" (UTF-8).
std::string groupFileOf(const Names& employees) {
    std::string contents;
    std::int64_t number = 1;
    for (const std::string& employee : employees) {
        // Everything after the first colon is the display name, converted to Windows-1252 as group
        // files hold it; without a colon the row keeps the name makeRow gave it.
        const std::size_t colon = employee.find(':');
        ExportRow row = test::makeRow(employee.substr(0, colon), {"Team"});
        if (colon != std::string::npos) {
            row.displayName = utf8ToWindows1252(employee.substr(colon + 1));
        }
        // Records are numbered from 1 in list order and each one is framed before it is appended,
        // so the file holds them in the order given.
        contents += frameRecord(row.format(number++));
    }
    return contents;
}

// A registry and an import folder of group files, and the dialog on them once `open` is called.
struct Bench {
    test::ScopedRegistry registry;
    test::TempDir import;
    test::TempDir working;
    test::ScriptedMessages messages;
    // Built but not shown until open calls create, so a case can store its settings first.
    ExportDlg dialog{0};
    std::vector<std::string> childCalls;

    Bench() {
        // The dialog looks for group files in the import folder, and it names both folders when it
        // finds none.
        test::storeSetting("Import", "Notes_TAMBRELL_Exportverzeichnis", import.path());
        test::storeSetting("Import", "TAMBRELL_Arbeitsverzeichnis", working.path());
        // Keeps the always-all tick off unless a case sets it before opening.
        test::storeSetting(kExport, "ExportAllUsers", "0");
    }
    ~Bench() {
        // Cancel closes a dialog a case left open and writes no selection, as the Cancel case
        // shows.
        if (dialog.isOpen()) {
            dialog.endDialog(ui::kIdCancel);
        }
    }
    void group(const std::string& name, const Names& employees) {
        test::writeBytes(import.file(name + ".db"), groupFileOf(employees));
    }
    void storeSelection(const std::string& group, const Names& shortNames) {
        for (std::size_t i = 0; i < shortNames.size(); ++i) {
            // Members are numbered "1" upwards; the dialog takes the short name after the
            // semicolon, so the "x" before it never shows in the lists.
            test::storeSetting(kExport + "\\" + group, std::to_string(i + 1), "x;" + shortNames[i]);
        }
    }
    void open(const std::string& group = "tambrell") {
        // Stored before create, since the dialog picks its group from this value as it opens.
        test::storeSetting(kExport, "Zuletzt_exportierte_Gruppe", group);
        dialog.create();
    }
    // Push buttons and check boxes alike.
    void click(int id) { static_cast<QAbstractButton*>(dialog.control(id))->click(); }
    void selectRow(int id, int row) { dialog.select(id, row); }
    Names rows(int id) const {
        Names texts;
        for (int row = 0; row < dialog.count(id); ++row) {
            texts.push_back(dialog.itemText(id, row));
        }
        return texts;
    }
    Names available() const { return rows(Dlg::kAvailableShorts); }
    Names exported() const { return rows(Dlg::kExportShorts); }
    // The stored members of a group, "1" upwards until the first missing value.
    Names storedMembers(const std::string& group) const {
        Names members;
        // The first missing number ends the list, so members after a gap are not counted.
        for (int i = 1;; ++i) {
            const std::string value =
                test::storedSetting(kExport + "\\" + group, std::to_string(i));
            if (value.empty()) {
                return members;
            }
            members.push_back(value);
        }
    }
    void closeUpOn(int row) {
        auto* combo = static_cast<QComboBox*>(dialog.control(Dlg::kGroup));
        // Setting the index alone does not change the group; the dialog treats only activated as a
        // choice, as the closed drop-down case shows.
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
};

// CCC and AAA keep their stored order and XXX is dropped because the file no longer holds it. The
// available list keeps file order, minus the exported rows. With "1" stored as the language, the
// texts come out in English.
TEST(ExportDlgTest, ShowsTheGroupFileWithItsStoredSelectionInTheStoredLanguage) {
    Bench bench;
    bench.group("tambrell", {"AAA:Anna", "BBB:Bert", "CCC:Carl", "DDD:Dora"});
    bench.storeSelection("tambrell", {"CCC", "XXX", "AAA"});
    test::storeSetting("Sprache", "Gewaehlte_Sprache", "1");
    bench.open();
    EXPECT_EQ(bench.dialog.title(), "TAMBRELL Import settings");
    EXPECT_EQ(bench.dialog.text(Dlg::kAlwaysAll), "Always import all available employees.");
    EXPECT_EQ(bench.dialog.text(Dlg::kSortAvailableByShort), "Short");
    EXPECT_EQ(bench.dialog.text(ui::kIdCancel), "Cancel");
    EXPECT_EQ(bench.available(), (Names{"BBB", "DDD"}));
    EXPECT_EQ(bench.rows(Dlg::kAvailableNames), (Names{"Bert", "Dora"}));
    EXPECT_EQ(bench.exported(), (Names{"CCC", "AAA"})) << "members no longer in the file go";
    EXPECT_EQ(bench.rows(Dlg::kExportNames), (Names{"Carl", "Anna"}));
    // Opening selects the first row of both lists.
    EXPECT_EQ(bench.dialog.currentSelection(Dlg::kAvailableShorts), 0);
    EXPECT_EQ(bench.dialog.currentSelection(Dlg::kExportNames), 0);
    EXPECT_EQ(bench.messages.shown, Names{});
}

TEST(ExportDlgTest, TheGroupSelectorIsSortedAndChoosesTheFirstGroupStartingWithTheStoredName) {
    struct Case {
        const char* stored;
        const char* selected;  // "" for none
    };
    // Matching ignores case but takes the stored name as it is. "VERW" finds verwaltung, and "ver"
    // finds Vertrieb because Vertrieb comes first in the sorted list. "Vorstand" and "../ver"
    // match nothing.
    const Case cases[] = {
        {"ver", "Vertrieb"},
        {"VERW", "verwaltung"},
        {"Vorstand", ""},
        {"../ver", ""},
    };
    for (const Case& c : cases) {
        // A fresh bench for each case, so no registry value or file carries over between cases.
        Bench bench;
        for (const char* name : {"verwaltung", "Vertrieb", "Alpha"}) {
            bench.group(name, {"AAA"});
        }
        bench.open(c.stored);
        EXPECT_EQ(bench.rows(Dlg::kGroup), (Names{"Alpha", "Vertrieb", "verwaltung"}));
        const int row = bench.dialog.currentSelection(Dlg::kGroup);
        EXPECT_EQ(row < 0 ? "" : bench.dialog.itemText(Dlg::kGroup, row), c.selected) << c.stored;
        // The lists are loaded from the stored name itself, and no file has that name, so even a
        // selected entry shows no employees.
        EXPECT_EQ(bench.available(), Names{}) << c.stored << ": the lists show the stored group";
    }
}

// Group files are named in Windows-1252, as the calendar and the group administration write them.
TEST(ExportDlgTest, AGroupNamedWithAnUmlautIsShownAndChosen) {
    Bench bench;
    bench.group("tambrell", {"A1"});
    // The file name holds byte 0xFC; the selector shows it as UTF-8, and OK stores the original
    // byte back as the last group.
    bench.group(
        "S\xFC"
        "d",
        {"S1", "S2"});
    bench.open();
    EXPECT_EQ(bench.rows(Dlg::kGroup), (Names{"Süd", "tambrell"}));
    // Row 0 because the sorted selector puts "Süd" before "tambrell".
    bench.closeUpOn(0);
    EXPECT_EQ(bench.available(), (Names{"S1", "S2"}));
    bench.click(ui::kIdOk);
    EXPECT_EQ(test::storedSetting(kExport, "Zuletzt_exportierte_Gruppe"),
              "S\xFC"
              "d");
}

TEST(ExportDlgTest, NoGroupFileShowsWhereItWasLookedFor) {
    Bench bench;
    bench.open();
    // Exactly one message, naming both folders, and the selector stays empty.
    ASSERT_EQ(bench.messages.shown.size(), 1u);
    EXPECT_EQ(bench.messages.shown[0],
              "TAMBRELL Conduit: | Keine Datenbanken gefunden in:\n\n Importverzeichnis  : " +
                  bench.import.path() + "\nArbeitsverzeichnis : " + bench.working.path() +
                  "\n\n\nBitte ändern Sie den Verzeichnissen im Optionen Fenster\noder "
                  "herstellen Sie eine neue Gruppe.");
    EXPECT_EQ(bench.dialog.count(Dlg::kGroup), 0);
}

TEST(ExportDlgTest, ButtonStatesFollowTheListsAndTheSelectedExportRow) {
    struct Case {
        const char* name;
        Names selection;  // of the group's employees A1..A3
        int exportRow;    // selected before the check; -1 for none
        // enabled: >> > < << /\ \/
        std::vector<bool> enabled;
    };
    // The flags follow the order of the buttons array below. With one exported row, up and down
    // are both off because that row is top and bottom at once. With no row selected, << stays on
    // while < goes off.
    const Case cases[] = {
        {"nothing exported", {}, -1, {true, true, false, false, false, false}},
        {"all exported", {"A1", "A2", "A3"}, 0, {false, false, true, true, false, true}},
        {"one exported", {"A2"}, 0, {true, true, true, true, false, false}},
        {"middle row", {"A1", "A2", "A3"}, 1, {false, false, true, true, true, true}},
        {"last row", {"A1", "A2", "A3"}, 2, {false, false, true, true, true, false}},
        {"no row selected", {"A1", "A2"}, -1, {true, true, false, true, false, false}},
    };
    const int buttons[] = {Dlg::kMoveAll,     Dlg::kMoveOne, Dlg::kMoveOneBack,
                           Dlg::kMoveAllBack, Dlg::kMoveUp,  Dlg::kMoveDown};
    for (const Case& c : cases) {
        Bench bench;
        bench.group("tambrell", {"A1", "A2", "A3"});
        bench.storeSelection("tambrell", c.selection);
        bench.open();
        // Row -1 clears the selection, which turns off <, up and down.
        bench.selectRow(Dlg::kExportShorts, c.exportRow);
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            EXPECT_EQ(bench.dialog.isEnabled(buttons[i]), c.enabled[i])
                << c.name << ", button " << buttons[i];
        }
    }
}

TEST(ExportDlgTest, MovesKeepBothColumnsTogether) {
    struct Case {
        const char* name;
        Names selection;  // of the group's employees A1..A4
        int availableRow;
        int exportRow;
        std::vector<int> clicks;
        Names available;
        Names exported;
    };
    // Trace of the first case: A1 is exported, so the available list is A2 A3 A4; row 1 is A3,
    // which > appends after A1. In the last case, < sends A1 to the end of the available list (A3
    // A4 A1), and >> then appends that list in its order.
    const Case cases[] = {
        {"> appends the selected row", {"A1"}, 1, 0, {Dlg::kMoveOne}, {"A2", "A4"}, {"A1", "A3"}},
        {"< returns the row to the end",
         {"A1", "A3"},
         0,
         0,
         {Dlg::kMoveOneBack},
         {"A2", "A4", "A1"},
         {"A3"}},
        {">> keeps the order", {"A3"}, 0, 0, {Dlg::kMoveAll}, {}, {"A3", "A1", "A2", "A4"}},
        {"<< keeps the order",
         {"A3", "A1"},
         0,
         0,
         {Dlg::kMoveAllBack},
         {"A2", "A4", "A3", "A1"},
         {}},
        {"/\\ moves the row up",
         {"A1", "A2", "A3"},
         0,
         2,
         {Dlg::kMoveUp},
         {"A4"},
         {"A1", "A3", "A2"}},
        {"\\/ moves the row down",
         {"A1", "A2", "A3"},
         0,
         0,
         {Dlg::kMoveDown},
         {"A4"},
         {"A2", "A1", "A3"}},
        {"/\\ at the top is refused",
         {"A1", "A2"},
         0,
         0,
         {Dlg::kMoveUp},
         {"A3", "A4"},
         {"A1", "A2"}},
        {"\\/ at the bottom is refused",
         {"A1", "A2"},
         0,
         1,
         {Dlg::kMoveDown},
         {"A3", "A4"},
         {"A1", "A2"}},
        {"> on an empty list does nothing",
         {"A1", "A2", "A3", "A4"},
         -1,
         0,
         {Dlg::kMoveOne},
         {},
         {"A1", "A2", "A3", "A4"}},
        {"< then > moves the row to the end",
         {"A1", "A2"},
         0,
         0,
         {Dlg::kMoveOneBack, Dlg::kMoveAll},
         {},
         {"A2", "A3", "A4", "A1"}},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.group("tambrell", {"A1:Name 1", "A2:Name 2", "A3:Name 3", "A4:Name 4"});
        bench.storeSelection("tambrell", c.selection);
        bench.open();
        // Selecting in the name column must select the same row of the short column, because the
        // move buttons act on that row.
        bench.selectRow(Dlg::kAvailableNames, c.availableRow);
        bench.selectRow(Dlg::kExportShorts, c.exportRow);
        for (const int id : c.clicks) {
            bench.click(id);
        }
        EXPECT_EQ(bench.available(), c.available) << c.name;
        EXPECT_EQ(bench.exported(), c.exported) << c.name;
        // Names are "Name " plus the digits of the short, so each name column is rebuilt from its
        // short column and compared, together with its selected row.
        for (const auto& [names, shorts] : {std::pair{Dlg::kAvailableNames, Dlg::kAvailableShorts},
                                            std::pair{Dlg::kExportNames, Dlg::kExportShorts}}) {
            Names expectedNames;
            for (const std::string& shortName : bench.rows(shorts)) {
                expectedNames.push_back("Name " + shortName.substr(1));
            }
            EXPECT_EQ(bench.rows(names), expectedNames) << c.name;
            EXPECT_EQ(bench.dialog.currentSelection(names), bench.dialog.currentSelection(shorts))
                << c.name;
        }
    }
}

// A double-click in either column of a list moves that row to the end of the other list.
TEST(ExportDlgTest, ADoubleClickMovesTheRowAcross) {
    Bench bench;
    bench.group("tambrell", {"A1", "A2", "A3"});
    bench.open();
    const auto doubleClick = [&](int id, int row) {
        // The first click of a double-click selects the row.
        bench.selectRow(id, row);
        auto* list = static_cast<QListWidget*>(bench.dialog.control(id));
        emit list->itemDoubleClicked(list->item(row));
    };
    // Row 1 of the available list is A2.
    doubleClick(Dlg::kAvailableShorts, 1);
    EXPECT_EQ(bench.exported(), Names{"A2"});
    EXPECT_EQ(bench.available(), (Names{"A1", "A3"}));
    doubleClick(Dlg::kExportNames, 0);
    EXPECT_EQ(bench.available(), (Names{"A1", "A3", "A2"}));
}

// Sorting compares raw bytes, so upper case comes before lower case, and the multi-byte name,
// whose first byte is above every ASCII letter, comes last. The two "Zora" rows keep their file
// order, S2 then S5.
TEST(ExportDlgTest, SortsByBytesAndKeepsTheOrderOfEqualKeys) {
    Bench bench;
    bench.group("tambrell", {"S1:anna", "S2:Zora", "S3:\xC3\x84gidius", "S4:Bert", "S5:Zora",
                             "T1:bob", "T2:Bob"});
    bench.storeSelection("tambrell", {"T1", "T2"});
    bench.open();
    bench.click(Dlg::kSortAvailableByName);
    EXPECT_EQ(bench.rows(Dlg::kAvailableNames),
              (Names{"Bert", "Zora", "Zora", "anna", "\xC3\x84gidius"}));
    EXPECT_EQ(bench.available(), (Names{"S4", "S2", "S5", "S1", "S3"}));
    bench.click(Dlg::kSortAvailableByShort);
    EXPECT_EQ(bench.available(), (Names{"S1", "S2", "S3", "S4", "S5"}));
    bench.click(Dlg::kSortExportByName);
    // By name, "Bob" (T2) sorts before "bob" (T1).
    EXPECT_EQ(bench.exported(), (Names{"T2", "T1"}));
    bench.click(Dlg::kSortExportByShort);
    EXPECT_EQ(bench.exported(), (Names{"T1", "T2"}));
    // After sorting, the first row is selected in the name column too.
    EXPECT_EQ(bench.dialog.currentSelection(Dlg::kExportNames), 0);
}

// Ticking appends every available employee after the stored selection. Clearing the tick moves
// nothing back, and ticking again appends the whole available list in its current order.
TEST(ExportDlgTest, AlwaysAllAppendsEveryOtherEmployeeAndUntickingMovesNothing) {
    Bench bench;
    bench.group("tambrell", {"A1", "A2", "A3"});
    bench.storeSelection("tambrell", {"A3"});
    test::storeSetting(kExport, "ExportAllUsers", "1");
    bench.open();
    EXPECT_TRUE(bench.dialog.isChecked(Dlg::kAlwaysAll));
    EXPECT_EQ(bench.exported(), (Names{"A3", "A1", "A2"}));
    bench.click(Dlg::kMoveAllBack);
    bench.click(Dlg::kAlwaysAll);
    EXPECT_EQ(bench.available(), (Names{"A3", "A1", "A2"})) << "clearing the tick";
    bench.click(Dlg::kAlwaysAll);
    EXPECT_EQ(bench.exported(), (Names{"A3", "A1", "A2"}));
}

// Trace: < sends A1 back, the tick moves it to the end (A2 A3 A1), and << returns all three in
// that order. > then moves the first available row, A2. Only A2 is saved, as its Windows-1252
// display name, a semicolon and the short.
TEST(ExportDlgTest, OkSavesTheGroupAndItsSelectionAndNothingElse) {
    Bench bench;
    bench.group("tambrell", {"A1:Anna", "A2:J\xC3\xBCrgen", "A3:Carl"});
    bench.storeSelection("tambrell", {"A1", "A2", "A3"});
    bench.open();
    // Written after the dialog opened; OK must leave it, because the dialog writes only the group,
    // its members and the tick.
    test::storeSetting(kExport, "NeueEintage", "7");
    bench.selectRow(Dlg::kExportNames, 0);
    bench.click(Dlg::kMoveOneBack);
    bench.click(Dlg::kAlwaysAll);
    bench.click(Dlg::kMoveAllBack);
    EXPECT_EQ(bench.available(), (Names{"A2", "A3", "A1"}));
    bench.click(Dlg::kMoveOne);
    bench.click(ui::kIdOk);
    EXPECT_EQ(bench.dialog.result(), ui::kIdOk);
    EXPECT_EQ(bench.storedMembers("tambrell"), Names{"J\xFCrgen;A2"});
    EXPECT_EQ(test::storedSetting(kExport, "ExportAllUsers"), "1");
    EXPECT_EQ(test::storedSetting(kExport, "Zuletzt_exportierte_Gruppe"), "tambrell");
    EXPECT_EQ(test::storedSetting(kExport, "NeueEintage"), "7") << "written by someone else";
}

// The move, the tick and the group switch are all dropped on Cancel; the registry keeps the stored
// member, the cleared tick and the old group.
TEST(ExportDlgTest, CancelLeavesTheStoredChoiceAsItWas) {
    Bench bench;
    bench.group("tambrell", {"A1", "A2"});
    bench.group("other", {"B1"});
    bench.storeSelection("tambrell", {"A2"});
    bench.open();
    bench.click(Dlg::kMoveAll);
    bench.click(Dlg::kAlwaysAll);
    bench.closeUpOn(0);
    bench.click(ui::kIdCancel);
    EXPECT_EQ(bench.dialog.result(), ui::kIdCancel);
    EXPECT_EQ(bench.storedMembers("tambrell"), Names{"x;A2"});
    EXPECT_EQ(test::storedSetting(kExport, "ExportAllUsers"), "0");
    EXPECT_EQ(test::storedSetting(kExport, "Zuletzt_exportierte_Gruppe"), "tambrell");
}

TEST(ExportDlgTest, OnlyAClosedDropDownOnAnotherGroupChangesTheGroup) {
    Bench bench;
    bench.group("alpha", {"B1", "B2"});
    bench.group("tambrell", {"A1", "A2"});
    bench.storeSelection("alpha", {"B2"});
    bench.open();
    bench.click(Dlg::kMoveAll);
    // Selecting without activating is no choice, so the lists keep the unsaved move.
    bench.dialog.select(Dlg::kGroup, 0);
    EXPECT_EQ(bench.exported(), (Names{"A1", "A2"})) << "a highlighted entry is no choice";
    // Activating the group already shown does not reload it.
    bench.closeUpOn(1);
    EXPECT_EQ(bench.exported(), (Names{"A1", "A2"})) << "the same group again keeps the changes";
    // Another group reloads from its own stored selection, and the unsaved tambrell move is
    // dropped.
    bench.closeUpOn(0);
    EXPECT_EQ(bench.available(), Names{"B1"});
    EXPECT_EQ(bench.exported(), Names{"B2"});
    bench.click(ui::kIdOk);
    EXPECT_EQ(test::storedSetting(kExport, "Zuletzt_exportierte_Gruppe"), "alpha");
    // The saved value is the display name from the group file, a semicolon and the short.
    EXPECT_EQ(bench.storedMembers("alpha"), Names{"B2, Display;B2"});
    EXPECT_EQ(bench.storedMembers("tambrell"), Names{}) << "the list left behind was not saved";
}

// Both buttons save the current choice before the child runs and pass the child the dialog's
// language. Afterwards they reread the language and the group files and reload the lists from what
// was saved.
TEST(ExportDlgTest, OptionsAndAdminSaveFirstAndLoadAfresh) {
    for (const int button : {Dlg::kOptions, Dlg::kAdmin}) {
        Bench bench;
        bench.group("tambrell", {"A1", "A2"});
        bench.open();
        bench.click(Dlg::kMoveOne);
        Names storedWhileRunning;
        // Set as the child run: it records the language it gets, captures what was saved by then,
        // and changes the stored language and the group files.
        const auto child = [&](std::uint16_t language) {
            bench.childCalls.push_back(std::to_string(language));
            storedWhileRunning = bench.storedMembers("tambrell");
            test::storeSetting("Sprache", "Gewaehlte_Sprache", "2");
            bench.group("beta", {"C1"});
        };
        (button == Dlg::kOptions ? bench.dialog.runOptions : bench.dialog.runGroupAdmin) = child;
        bench.click(button);
        EXPECT_EQ(bench.childCalls, Names{"0"}) << button;
        EXPECT_EQ(storedWhileRunning, Names{"A1, Display;A1"}) << button;
        EXPECT_EQ(bench.dialog.title(), "TAMBRELL Import instellingen") << button;
        EXPECT_EQ(bench.rows(Dlg::kGroup), (Names{"beta", "tambrell"})) << button;
        EXPECT_EQ(bench.exported(), Names{"A1"}) << button;
        // The new group stays only in the import folder, because reloading after a child copies
        // nothing into the working folder.
        EXPECT_FALSE(fileExists(bench.working.file("beta.db")))
            << "no copying after a child dialog";
    }
}

// A right then a left double-click on the window opens the administration without saving. The
// gesture timer firing between the two, or a second right double-click, breaks the gesture.
TEST(ExportDlgTest, RightThenLeftDoubleClickOpensTheAdministrationWithoutSavingAndReloads) {
    Bench bench;
    bench.group("tambrell", {"A1", "A2"});
    bench.open();
    bench.click(Dlg::kMoveAll);
    bench.dialog.runOptions = [&](std::uint16_t) { bench.childCalls.push_back("options"); };
    bench.dialog.runGroupAdmin = [&](std::uint16_t) {
        bench.childCalls.push_back("admin with " +
                                   std::to_string(bench.storedMembers("tambrell").size()));
    };
    QWidget* surface = bench.dialog.window();
    const QPoint corner(2, 2);
    const auto doubleClick = [&](Qt::MouseButton button) {
        QTest::mouseDClick(surface, button, {}, corner);
    };
    // Trace: left then right is the wrong order, and that right one is lost when the timer fires.
    // Next come left, right, right and left, where the second right spoils the first. After the
    // timer, right then left opens the administration.
    doubleClick(Qt::LeftButton);
    doubleClick(Qt::RightButton);
    bench.dialog.fireTimer(Dlg::kGestureTimer);
    doubleClick(Qt::LeftButton);
    doubleClick(Qt::RightButton);
    doubleClick(Qt::RightButton);
    doubleClick(Qt::LeftButton);
    EXPECT_EQ(bench.childCalls, Names{}) << "too late, or two right double-clicks";
    bench.dialog.fireTimer(Dlg::kGestureTimer);
    doubleClick(Qt::RightButton);
    doubleClick(Qt::LeftButton);
    // The administration saw no stored members, so nothing was saved before it ran.
    EXPECT_EQ(bench.childCalls, Names{"admin with 0"});
    EXPECT_EQ(bench.exported(), Names{})
        << "the unsaved choice is gone: the window shows what the administration left";
}

// Records of the two databases a pass writes to the handheld.
struct Handheld {
    std::vector<PdbRecord> names;
    std::vector<PdbRecord> data;
};

// A pass on a copy of the shipped sample; `choose` makes the choice of employees before it.
Handheld passOnTheSample(const std::function<void()>& choose) {
    // Each call sets up a fresh pass folder with its own copy of the sample group file, so the
    // three passes below start alike.
    test::PassSetup setup("0");
    test::writeBytes(setup.groupFile(),
                     test::readBytes(std::string(TAMBRELL_SAMPLES) + "/tambrell.db"));
    choose();
    test::RecordingDialogs dialogs;
    PdbFolderSyncService service(setup.handheld.path(), "Tester");
    const PassResult result = RunPass(dialogs, service, setup.traces.path());
    // Each pass must write the databases, or the comparisons below would compare nothing.
    EXPECT_TRUE(result.databasesWritten);
    return {setup.database("tambrellini").records, setup.database("tambrelldat").records};
}

// From the dialog to the handheld: what the user chose is exactly what a pass writes.
TEST(ExportDlgTest, APassWritesTheAppointmentsOfTheEmployeesChosen) {
    Names chosen;
    const Handheld fromDialog = passOnTheSample([&] {
        test::ScriptedMessages messages;
        ExportDlg dialog(0);
        dialog.create();
        ASSERT_GE(dialog.count(Dlg::kAvailableShorts), 3);
        ASSERT_EQ(dialog.count(Dlg::kExportShorts), 0);
        // Row 2 goes first, so moving it does not shift row 0, which is the second employee moved.
        for (const int row : {2, 0}) {
            dialog.select(Dlg::kAvailableNames, row);
            // Kept in Windows-1252 so that the values stored by hand below match what the dialog
            // saved.
            chosen.push_back(utf8ToWindows1252(dialog.itemText(Dlg::kAvailableShorts, row)));
            static_cast<QPushButton*>(dialog.control(Dlg::kMoveOne))->click();
        }
        static_cast<QPushButton*>(dialog.control(ui::kIdOk))->click();
        EXPECT_EQ(messages.shown, Names{});
    });
    ASSERT_EQ(chosen.size(), 2u);
    const Handheld byHand = passOnTheSample([&] {
        // The same shorts with no display name. The records are expected to be identical, so the
        // display name must not change what a pass writes.
        test::storeSetting(kExport + "\\tambrell", "1", ";" + chosen[0]);
        test::storeSetting(kExport + "\\tambrell", "2", ";" + chosen[1]);
    });
    EXPECT_EQ(fromDialog.names.size(), 2u);
    EXPECT_FALSE(fromDialog.data.empty());
    EXPECT_TRUE(fromDialog.names == byHand.names);
    EXPECT_TRUE(fromDialog.data == byHand.data);
    const Handheld everyone =
        passOnTheSample([] { test::storeSetting(kExport, "ExportAllUsers", "1"); });
    // Exporting everyone writes more appointment records than exporting the two chosen employees.
    EXPECT_LT(fromDialog.data.size(), everyone.data.size());
}

}  // namespace
}  // namespace tambrell
