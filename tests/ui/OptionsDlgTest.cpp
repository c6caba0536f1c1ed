/*
 * Checks the options dialog against a registry of its own. The Options fixture stores an action
 * and the export options, then opens the dialog in a language and clicks its buttons. The tests
 * check which controls the action and the ticks enable, and what OK writes back while Cancel
 * writes nothing. They also cover a private-event name the handheld cannot hold, how the folder
 * pickers fill the directory fields, how a chosen language relabels the dialog at once, and how a
 * right double click runs the group administration.
 */
#include "conduit/ui/OptionsDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "conduit/data/RegistryKey.h"
#include "platform/RegistryFixture.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

constexpr const char* kImport = "SOFTWARE\\KESTRANE\\TAMBRELL\\Import";
constexpr const char* kExport = "SOFTWARE\\KESTRANE\\TAMBRELL\\Export\\PalmPilot";
constexpr const char* kLanguageKey = "SOFTWARE\\KESTRANE\\TAMBRELL\\Sprache";
constexpr const char* kConduitKey = "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\ApplicationTAMBRELL";

// ASSERT_TRUE inside a helper returns only from the helper; the failure is still recorded against
// the test.
void store(HKEY root, const char* subKey, const char* name, std::string_view text) {
    ASSERT_TRUE(RegistryKey::WriteString(root, subKey, name, text));
}

// Reading an absent value leaves the preset text alone, so a value never stored reads as
// <missing>.
std::string stored(HKEY root, const char* subKey, const char* name) {
    std::string text = "<missing>";
    RegistryKey key;
    key.ReadString(root, subKey, name, text);
    return text;
}

std::string storedOption(const char* name) {
    return stored(HKEY_LOCAL_MACHINE, kExport, name);
}

// The options dialog over a store of its own, with the action and the options a test stored.
struct Options {
    test::ScopedRegistry registry;
    std::unique_ptr<OptionsDlg> dialog;

    // The action and default go under the current user, and the export options under the machine
    // key. privateExport is the stored PrivateTermineExport; with 0, Sync leaves the private-text
    // controls closed.
    explicit Options(const char* action, const char* privateExport = "1") {
        store(HKEY_CURRENT_USER, kConduitKey, "Action", action);
        store(HKEY_CURRENT_USER, kConduitKey, "Default", "Sync");
        store(HKEY_LOCAL_MACHINE, kExport, "PrivateTermineExport", privateExport);
        store(HKEY_LOCAL_MACHINE, kExport, "ShowPrivateTermine", "1");
        store(HKEY_LOCAL_MACHINE, kExport, "ShowAlteEintage", "1");
        // Loading saves every value once when this one is missing.
        store(HKEY_LOCAL_MACHINE, kExport, "ExportAllUsers", "0");
    }
    // create() loads from the registry, so tests store their extra values before calling open().
    void open(std::uint16_t languageOffset = 0) {
        dialog = std::make_unique<OptionsDlg>(languageOffset);
        dialog->create();
    }
    void click(int id) const { static_cast<QAbstractButton*>(dialog->control(id))->click(); }
};

TEST(OptionsDlgTest, TheActionDecidesWhichOptionsAreOpen) {
    using O = OptionsDlg;
    struct Case {
        const char* name;
        const char* storedAction;
        int clicked;  // 0: none
        const char* privateExport;
        bool privateText;
        bool appointments;
        int selected;  // 0: none
    };
    // Private-text controls open only under Sync with private export 1, and appointment controls
    // open under Sync and ReadPlus; Read and Nothing close both. A click overrides the stored
    // action, and clicked 0 keeps it. The lower-case "sync" matches no action, so no button is
    // checked and every control stays open.
    const Case cases[] = {
        {"Sync with private ones", "Nothing", O::kActionSync, "1", true, true, O::kActionSync},
        {"Sync without private ones", "Nothing", O::kActionSync, "0", false, true, O::kActionSync},
        {"ReadPlus", "Sync", O::kActionReadPlus, "1", false, true, O::kActionReadPlus},
        {"Read", "Sync", O::kActionRead, "1", false, false, O::kActionRead},
        {"Nothing", "Sync", O::kActionNothing, "1", false, false, O::kActionNothing},
        {"Sync as stored", "Sync", 0, "1", true, true, O::kActionSync},
        {"Read as stored", "Read", 0, "1", false, false, O::kActionRead},
        {"an unknown action keeps all open", "sync", 0, "1", true, true, 0},
    };
    for (const Case& c : cases) {
        Options options(c.storedAction, c.privateExport);
        options.open();
        if (c.clicked != 0) {
            options.click(c.clicked);
        }
        const OptionsDlg& d = *options.dialog;
        for (const int id : {O::kPrivateGroup, O::kPrivateAsText, O::kPrivateRenamed,
                             O::kPrivateDropped, O::kPrivateName}) {
            EXPECT_EQ(d.isEnabled(id), c.privateText) << c.name << ", control " << id;
        }
        for (const int id : {O::kAppointmentsGroup, O::kPrivateAppointments, O::kYearlyAppointments,
                             O::kOldEntries, O::kOldEntryDays, O::kNewEntries}) {
            EXPECT_EQ(d.isEnabled(id), c.appointments) << c.name << ", control " << id;
        }
        for (const int id :
             {O::kActionSync, O::kActionReadPlus, O::kActionRead, O::kActionNothing}) {
            EXPECT_EQ(d.isChecked(id), id == c.selected) << c.name << ", button " << id;
        }
    }
}

TEST(OptionsDlgTest, TicksOpenTheFieldsThatDependOnThem) {
    Options options("ReadPlus");
    options.open();
    OptionsDlg& d = *options.dialog;
    // Two clicks leave private appointments as they were, and ReadPlus still keeps the
    // private-text group closed.
    options.click(OptionsDlg::kPrivateAppointments);
    options.click(OptionsDlg::kPrivateAppointments);
    EXPECT_FALSE(d.isEnabled(OptionsDlg::kPrivateGroup)) << "ReadPlus keeps private texts closed";
    options.click(OptionsDlg::kActionSync);
    EXPECT_TRUE(d.isEnabled(OptionsDlg::kPrivateName));
    // kPrivateDropped closes the name field, and unticking private appointments then closes the
    // whole private-text group.
    options.click(OptionsDlg::kPrivateDropped);
    EXPECT_FALSE(d.isEnabled(OptionsDlg::kPrivateName));
    options.click(OptionsDlg::kPrivateAppointments);
    EXPECT_FALSE(d.isEnabled(OptionsDlg::kPrivateGroup));
    // The day count follows the old-entries tick: unticked closes it, and ticked opens it again.
    options.click(OptionsDlg::kOldEntries);
    EXPECT_FALSE(d.isEnabled(OptionsDlg::kOldEntryDays));
    options.click(OptionsDlg::kOldEntries);
    EXPECT_TRUE(d.isEnabled(OptionsDlg::kOldEntryDays));
}

TEST(OptionsDlgTest, OkStoresWhatTheDialogShowsEvenWhereItIsClosed) {
    Options options("Sync");
    store(HKEY_LOCAL_MACHINE, kExport, "NeueEintage", "14");
    store(HKEY_LOCAL_MACHINE, kImport, "Notes_TAMBRELL_Exportverzeichnis",
          "/data/Gesch\xE4"
          "fte");
    options.open();
    OptionsDlg& d = *options.dialog;
    // A stored 14 matches no row, so nothing is selected, yet OK writes the 14 back unchanged.
    EXPECT_EQ(d.currentSelection(OptionsDlg::kNewEntries), -1) << "14 days is no row";
    d.setText(OptionsDlg::kWorkingDirectory, "/home/jörg/tambrell");
    d.setText(OptionsDlg::kPrivateName, "Privé");
    d.setText(OptionsDlg::kOldEntryDays, "");
    options.click(OptionsDlg::kYearlyAppointments);
    options.click(OptionsDlg::kActionRead);
    options.click(ui::kIdOk);

    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.result(), ui::kIdOk);
    EXPECT_EQ(stored(HKEY_CURRENT_USER, kConduitKey, "Action"), "Read");
    EXPECT_EQ(stored(HKEY_CURRENT_USER, kConduitKey, "Default"), "Sync")
        << "without \"as default\" the default stays";
    // The import directory was stored as single-byte text and never edited, so it is written back
    // byte for byte. The edited working directory is stored as typed, while the private name is
    // stored in the single-byte form its assertion spells out.
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, kImport, "Notes_TAMBRELL_Exportverzeichnis"),
              "/data/Gesch\xE4"
              "fte")
        << "an untouched directory keeps its bytes";
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, kImport, "TAMBRELL_Arbeitsverzeichnis"),
              "/home/jörg/tambrell");
    EXPECT_EQ(storedOption("PrivateTermineName"), "Priv\xE9");
    EXPECT_EQ(storedOption("ShowPrivateTermine"), "1");
    // An empty day count is stored as 0, and the yearly tick is stored although Read closes its
    // control, since OK saves what the controls show, open or closed.
    EXPECT_EQ(storedOption("AlteEintage"), "0") << "an empty day count";
    EXPECT_EQ(storedOption("ShowAlteEintage"), "1");
    EXPECT_EQ(storedOption("JahrTermineExport"), "1") << "ticked, though closed under Read";
    EXPECT_EQ(storedOption("PrivateTermineExport"), "1");
    EXPECT_EQ(storedOption("NeueEintage"), "14");
    // The language value is the chosen language row, 0 because none was chosen.
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, kLanguageKey, "Gewaehlte_Sprache"), "0");
}

TEST(OptionsDlgTest, AsDefaultMakesTheActionTheDefaultAndARowChosenIsStored) {
    Options options("Sync");
    options.open();
    OptionsDlg& d = *options.dialog;
    options.click(OptionsDlg::kActionNothing);
    options.click(OptionsDlg::kAsDefault);
    // Row 6 of the new-entries list stores 1826 days, and language row 2 stores 2. With As Default
    // ticked, the chosen action also becomes the default.
    d.select(OptionsDlg::kNewEntries, 6);
    d.select(OptionsDlg::kLanguage, 2);
    options.click(ui::kIdOk);
    EXPECT_EQ(stored(HKEY_CURRENT_USER, kConduitKey, "Action"), "Nothing");
    EXPECT_EQ(stored(HKEY_CURRENT_USER, kConduitKey, "Default"), "Nothing");
    EXPECT_EQ(storedOption("NeueEintage"), "1826");
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, kLanguageKey, "Gewaehlte_Sprache"), "2");
}

TEST(OptionsDlgTest, APrivateNameTheHandheldCannotHoldIsRefused) {
    Options options("Sync");
    store(HKEY_LOCAL_MACHINE, kExport, "PrivateTermineName", "Privat");
    test::ScriptedMessages messages;
    // Opened with the English offset, so the refusal message is the English text.
    options.open(1000);
    OptionsDlg& d = *options.dialog;
    d.setText(OptionsDlg::kPrivateName, "Łukasz");
    // A name with a character the handheld lacks keeps the dialog open, names the text in the
    // message and leaves the stored name alone. A name whose characters all fit is stored as
    // single-byte text, with the euro sign becoming the byte the last assertion shows.
    options.click(ui::kIdOk);
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(messages.shown, std::vector<std::string>{
                                  "TAMBRELL | The name for private events holds a character the "
                                  "handheld does not know:\n\nŁukasz"});
    EXPECT_EQ(storedOption("PrivateTermineName"), "Privat");
    d.setText(OptionsDlg::kPrivateName, "Lukasz €");
    options.click(ui::kIdOk);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(storedOption("PrivateTermineName"), "Lukasz \x80");
}

TEST(OptionsDlgTest, CancelStoresNothing) {
    Options options("Sync");
    options.open();
    OptionsDlg& d = *options.dialog;
    options.click(OptionsDlg::kActionRead);
    options.click(OptionsDlg::kAsDefault);
    d.setText(OptionsDlg::kImportDirectory, "/elsewhere");
    d.select(OptionsDlg::kLanguage, 1);
    // The action and default keep the fixture's values, and the import directory and language stay
    // absent. The absent checks rely on ExportAllUsers being stored by the fixture.
    options.click(ui::kIdCancel);
    EXPECT_EQ(d.result(), ui::kIdCancel);
    EXPECT_EQ(stored(HKEY_CURRENT_USER, kConduitKey, "Action"), "Sync");
    EXPECT_EQ(stored(HKEY_CURRENT_USER, kConduitKey, "Default"), "Sync");
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, kImport, "Notes_TAMBRELL_Exportverzeichnis"), "<missing>");
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, kLanguageKey, "Gewaehlte_Sprache"), "<missing>");
}

TEST(OptionsDlgTest, AFolderChosenWhileTheOtherIsEmptyFillsBoth) {
    Options options("Sync");
    test::ScriptedFolders folders;
    options.open();
    OptionsDlg& d = *options.dialog;
    // The fixture stores neither directory, so both fields start empty.
    ASSERT_EQ(d.text(OptionsDlg::kWorkingDirectory), "");
    folders.answer = "/srv/tambrell";
    // A folder chosen for one field also fills the other while that one is empty; once both are
    // set, a choice changes only its own field.
    options.click(OptionsDlg::kBrowseImport);
    EXPECT_EQ(d.text(OptionsDlg::kImportDirectory), "/srv/tambrell");
    EXPECT_EQ(d.text(OptionsDlg::kWorkingDirectory), "/srv/tambrell");

    folders.answer = "/home/work";
    options.click(OptionsDlg::kBrowseWorking);
    EXPECT_EQ(d.text(OptionsDlg::kWorkingDirectory), "/home/work");
    EXPECT_EQ(d.text(OptionsDlg::kImportDirectory), "/srv/tambrell") << "the other one is set";

    // With no answer the picker returns nothing, as when the user cancels it.
    folders.answer.reset();
    options.click(OptionsDlg::kBrowseImport);
    EXPECT_EQ(d.text(OptionsDlg::kImportDirectory), "/srv/tambrell") << "Cancel changes nothing";
    // Each picker call records its title and start folder joined by @. The picker starts at its
    // field's current text, which is empty on the first call.
    EXPECT_EQ(folders.asked,
              (std::vector<std::string>{"Importverzeichnis auswählen @ ",
                                        "Arbeitsverzeichnis auswählen @ /srv/tambrell",
                                        "Importverzeichnis auswählen @ /srv/tambrell"}));
}

TEST(OptionsDlgTest, ALanguageChosenRelabelsTheDialogAtOnce) {
    Options options("Sync");
    options.open();
    OptionsDlg& d = *options.dialog;
    EXPECT_EQ(d.title(), "TAMBRELL Optionen");
    // Before any switch, the language list itself reads in German.
    EXPECT_EQ(d.itemText(OptionsDlg::kLanguage, 1), "Englisch");
    d.select(OptionsDlg::kNewEntries, 2);
    // Selecting a language relabels at once: the title, the buttons and the combo rows change, the
    // language row stays selected, and other selections, such as new-entries row 2, are kept.
    // Control 1060 turns empty because its label has no English text.
    d.select(OptionsDlg::kLanguage, 1);
    EXPECT_EQ(d.languageOffset(), 1000);
    EXPECT_EQ(d.title(), "TAMBRELL Options");
    EXPECT_EQ(d.text(OptionsDlg::kActionSync), "Synchronize the files");
    EXPECT_EQ(d.text(ui::kIdCancel), "Cancel");
    EXPECT_EQ(d.text(1060), "") << "the label has no English text";
    EXPECT_EQ(d.itemText(OptionsDlg::kLanguage, 0), "German");
    EXPECT_EQ(d.currentSelection(OptionsDlg::kLanguage), 1);
    EXPECT_EQ(d.text(OptionsDlg::kNewEntries), "till 1 month") << "the row chosen stays";

    d.select(OptionsDlg::kLanguage, 2);
    EXPECT_EQ(d.title(), "TAMBRELL Opties");
    EXPECT_EQ(d.text(ui::kIdCancel), "Annuleren");
}

TEST(OptionsDlgTest, ARightDoubleClickOnTheSurfaceRunsTheGroupAdministration) {
    Options options("Sync");
    store(HKEY_LOCAL_MACHINE, kLanguageKey, "Gewaehlte_Sprache", "1");
    store(HKEY_LOCAL_MACHINE, kExport, "Zuletzt_exportierte_Gruppe", "Verkauf");
    options.open(1000);
    OptionsDlg& d = *options.dialog;
    std::vector<std::uint16_t> runs;
    d.setGroupAdministration([&](std::uint16_t language) {
        runs.push_back(language);
        // The administration makes another group the current one.
        store(HKEY_LOCAL_MACHINE, kExport, "Zuletzt_exportierte_Gruppe", "Vertrieb");
    });
    d.select(OptionsDlg::kLanguage, 2);
    // A left double click does nothing. The right one runs the callback once with 1000, the offset
    // of the language stored when the dialog opened, not the Dutch row selected since.
    QTest::mouseDClick(d.window(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(runs.empty());
    QTest::mouseDClick(d.window(), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(runs, std::vector<std::uint16_t>{1000}) << "in the language stored when opened";
    // OK afterwards keeps the group the callback stored rather than the one loaded at open, and it
    // stores the chosen language row, 2.
    options.click(ui::kIdOk);
    EXPECT_EQ(storedOption("Zuletzt_exportierte_Gruppe"), "Vertrieb")
        << "OK keeps the group the administration chose";
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE, kLanguageKey, "Gewaehlte_Sprache"), "2");
}

}  // namespace
}  // namespace tambrell
