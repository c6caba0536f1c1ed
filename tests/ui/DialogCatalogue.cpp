/*
 * Builds the list of dialogs shown by the layout test and the screenshot program. Each entry pairs
 * a name with a function that prepares what the dialog reads, creates the dialog in the given
 * language, hands it to the caller's look function and then ends it. Dialogs that read settings
 * are shown over a ScopedRegistry. Those that also read group files use SampleGroups, whose
 * temporary import and working folders are filled first. languagesOf and languageName turn an
 * entry's translated flag into the offsets it is shown in and the short names used in labels and
 * file names.
 */
#include "ui/DialogCatalogue.h"

#include <QPushButton>

#include "TestFiles.h"
#include "conduit/app/TestDialog.h"
#include "conduit/data/EmployeeList.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RegistryKey.h"
#include "conduit/ui/DeleteEmployeeDlg.h"
#include "conduit/ui/DeleteGroupDlg.h"
#include "conduit/ui/DialogProgress.h"
#include "conduit/ui/ExportDlg.h"
#include "conduit/ui/FileInUseDlg.h"
#include "conduit/ui/GruppeAdmin.h"
#include "conduit/ui/MergeGroupsDlg.h"
#include "conduit/ui/NewGroupDlg.h"
#include "conduit/ui/NewUserDlg.h"
#include "conduit/ui/OptionsDlg.h"
#include "conduit/ui/ProgDlg.h"
#include "install/SetupDlg.h"
#include "platform/RegistryFixture.h"
#include "platform/TraceLog.h"
#include "platform/ui/MessageBox.h"

namespace tambrell::test {

namespace {

using Look = std::function<void(ui::Dialog&)>;

// Caption ids passed to DialogProgress::open. The layout test checks the same two numbers against
// interfaceText, so both places must change together.
constexpr int kWritingCaption = 501;
constexpr int kReadingBackCaption = 502;

// Opened as the write loop (two bars) and the read-back (one bar) open it.
void showProgress(std::uint16_t language, const Look& look, int captionId, int bars) {
    DialogProgress progress;
    progress.open(captionId, language, bars);
    progress.setStatus("M\xFC");
    // Ranges and positions are set so both bars show partly filled: the first at 45 of 120, the
    // second at 4 of 16. With one bar, the settings for bar 1 go to a bar the window was not
    // opened with.
    progress.setRange(0, 0, 120);
    progress.setPosition(0, 45);
    progress.setRange(1, 0, 16);
    progress.setPosition(1, 4);
    look(*progress.dialog());
}

void showFileInUse(std::uint16_t language, const Look& look) {
    TempDir dir;
    ExportFile file(dir.file("tambrell.db"), std::string());
    FileInUseDlg dialog(file, language);
    dialog.create();
    // The timer is fired twice by hand, so the dialog is shown as it stands after two ticks rather
    // than as first created.
    dialog.fireTimer(FileInUseDlg::kTimer);
    dialog.fireTimer(FileInUseDlg::kTimer);
    look(dialog);
    dialog.endDialog(ui::kIdCancel);
}

void showNewUser(std::uint16_t language, const Look& look) {
    EmployeeList employees(TraceLog::none());
    NewUserDlg dialog(language);
    // prepare runs before create, with the two forms of the name and the employee list.
    dialog.prepare("Hans M\xFCller", "M\xFCller, Hans", employees);
    dialog.create();
    look(dialog);
    dialog.endDialog(ui::kIdCancel);
}

// Over a store of its own, so that neither the layout check nor the screenshots touch the user's
// settings.
void showOptions(std::uint16_t language, const Look& look) {
    ScopedRegistry registry;
    const std::string import = "SOFTWARE\\KESTRANE\\TAMBRELL\\Import";
    RegistryKey::WriteString(HKEY_LOCAL_MACHINE, import, "Notes_TAMBRELL_Exportverzeichnis",
                             "/srv/tambrell/export");
    RegistryKey::WriteString(HKEY_LOCAL_MACHINE, import, "TAMBRELL_Arbeitsverzeichnis",
                             "/home/anna/tambrell");
    OptionsDlg dialog(language);
    dialog.create();
    look(dialog);
    dialog.endDialog(ui::kIdCancel);
}

void storeSetting(const std::string& subKey, const std::string& name, const std::string& value) {
    RegistryKey::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRANE\\TAMBRELL\\" + subKey, name,
                             value);
}

// A store of its own whose import folder holds a copy of the shipped sample as "tambrell" and
// an empty group "Vertrieb", so that the dialogs show real groups and employees.
struct SampleGroups {
    ScopedRegistry registry;
    TempDir import;
    TempDir working;

    // Members are constructed in declaration order, so the scoped store exists before these
    // writes. The shipped sample is copied byte for byte, the second group file is written empty,
    // and both import settings point at the temporary folders.
    SampleGroups() {
        writeBytes(import.file("tambrell.db"),
                   readBytes(std::string(TAMBRELL_SAMPLES) + "/tambrell.db"));
        writeBytes(import.file("Vertrieb.db"), "");
        storeSetting("Import", "Notes_TAMBRELL_Exportverzeichnis", import.path());
        storeSetting("Import", "TAMBRELL_Arbeitsverzeichnis", working.path());
    }
};

// The sample as the group, with two of its employees chosen for export.
void showExport(std::uint16_t language, const Look& look) {
    const SampleGroups groups;
    storeSetting("Export\\PalmPilot", "ExportAllUsers", "0");
    // Dividing the offset by 1000 turns 0, 1000 and 2000 into the stored choices 0, 1 and 2.
    storeSetting("Sprache", "Gewaehlte_Sprache", std::to_string(language / 1000));
    ExportDlg dialog(language);
    dialog.create();
    // Row 1 is moved before row 0. If a move takes the row out of the available list, row 0 still
    // names the same entry it named before.
    for (const int row : {1, 0}) {
        dialog.select(ExportDlg::kAvailableNames, row);
        // control returns a plain widget, so it is cast to reach click, which goes through the
        // dialog's button handling.
        static_cast<QPushButton*>(dialog.control(ExportDlg::kMoveOne))->click();
    }
    look(dialog);
    dialog.endDialog(ui::kIdCancel);
}

// Shared by the five group dialogs, each of which is built from the language alone and shown over
// the sample groups.
template <typename GroupDialog>
void showGroupDialog(std::uint16_t language, const Look& look) {
    const SampleGroups groups;
    GroupDialog dialog(language);
    dialog.create();
    look(dialog);
    dialog.endDialog(ui::kIdCancel);
}

// The installer's dialog takes its language from the store, as it does when it starts.
void showSetup(std::uint16_t language, const Look& look) {
    const ScopedRegistry registry;
    RegistryKey::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRANE\\TAMBRELL\\Sprache",
                             "Gewaehlte_Sprache", std::to_string(language / 1000));
    install::SetupDlg dialog;
    dialog.create();
    look(dialog);
    dialog.endDialog(ui::kIdCancel);
}

// The language is ignored because this entry is not translated. It ends with OK, unlike the other
// entries.
void showTest(std::uint16_t, const Look& look) {
    TestDialog dialog;
    dialog.create();
    look(dialog);
    dialog.endDialog(ui::kIdOk);
}

}  // namespace

// Names are used in failure messages and as screenshot file names. The two progress entries are
// lambdas because showProgress also takes a caption and a bar count.
std::vector<CataloguedDialog> dialogCatalogue() {
    return {
        {"progress-two-bars", true,
         [](std::uint16_t language, const Look& look) {
             showProgress(language, look, kWritingCaption, 2);
         }},
        {"progress-one-bar", true,
         [](std::uint16_t language, const Look& look) {
             showProgress(language, look, kReadingBackCaption, 1);
         }},
        {"file-in-use", true, showFileInUse},
        {"new-user", true, showNewUser},
        {"options", true, showOptions},
        {"export", true, showExport},
        {"group-admin", true, showGroupDialog<GruppeAdmin>},
        {"new-group", true, showGroupDialog<NewGroupDlg>},
        {"delete-group", true, showGroupDialog<DeleteGroupDlg>},
        {"merge-groups", true, showGroupDialog<MergeGroupsDlg>},
        {"delete-employee", true, showGroupDialog<DeleteEmployeeDlg>},
        {"setup", true, showSetup},
        {"test", false, showTest},
    };
}

// An untranslated dialog is shown only once, at offset 0.
std::vector<std::uint16_t> languagesOf(const CataloguedDialog& dialog) {
    if (!dialog.translated) {
        return {0};
    }
    return {std::begin(kLanguageOffsets), std::end(kLanguageOffsets)};
}

// Any offset other than 1000 and 2000 gives "de", including 0.
std::string languageName(std::uint16_t languageOffset) {
    switch (languageOffset) {
        case 1000:
            return "en";
        case 2000:
            return "nl";
        default:
            return "de";
    }
}

}  // namespace tambrell::test
