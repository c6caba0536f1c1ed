/*
 * Builds the harness dialog from a template written in code and sends each button click to one of
 * four handlers. Each handler makes its objects on the stack and drops them when it returns. Three
 * of the handlers leave a group or data file path in dataFilePath_; conduitTest leaves it as it
 * was.
 */
#include "conduit/app/TestDialog.h"

#include "conduit/app/ConduitPass.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/RemoteDataDatabase.h"
#include "conduit/ui/DialogPassDialogs.h"
#include "conduit/ui/InterfaceTexts.h"
#include "platform/SyncService.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

namespace {

// The icon that onInit sets on the dialog.
constexpr int kProgramIcon = 128;

// The buttons carry the class's own id constants, so onCommand's switch finds them; OK uses
// ui::kIdOk and falls to the switch's default.
ui::DialogTemplate testTemplate() {
    using ui::ControlKind;
    return {"TAMBRELL Conduit test",
            185,
            50,
            {
                {ui::kIdOk, ControlKind::DefaultPushButton, "OK", 128, 29, 50, 14},
                {TestDialog::kInputFile, ControlKind::PushButton, "Input File", 7, 7, 50, 14},
                {TestDialog::kConduitTest, ControlKind::PushButton, "Conduit test", 7, 29, 50, 14},
                {TestDialog::kOverallTest, ControlKind::PushButton, "Overall Test", 68, 7, 50, 15},
                {TestDialog::kLockFile, ControlKind::PushButton, "Lock File", 68, 29, 50, 14},
            }};
}

}  // namespace

TestDialog::TestDialog() : ui::Dialog(testTemplate()) {}

void TestDialog::onInit() {
    setIcon(kProgramIcon);
}

void TestDialog::onCommand(int id, ui::Notification notification) {
    // Buttons send other notifications as well; only a click runs a handler.
    if (notification != ui::Notification::Clicked) {
        return;
    }
    switch (id) {
        case kInputFile:
            inputFile();
            break;
        case kConduitTest:
            conduitTest();
            break;
        case kOverallTest:
            overallTest();
            break;
        case kLockFile:
            lockFile();
            break;
        default:
            break;
    }
}

// The file is never opened: the load fails at once, and the dumps show an empty model.
void TestDialog::inputFile() {
    const std::optional<std::string> chosen = ui::chooseFileToOpen("tambrell.db");
    // A cancelled chooser leaves the stored path as it was.
    if (!chosen) {
        return;
    }
    dataFilePath_ = *chosen;
    ExportFile file(dataFilePath_, "tambrell.txt");
    Settings settings;
    file.Load(settings, nullptr);
    file.categories().dump(0);
    file.categories().dump(1);
    file.employees().sort();
    file.employees().dump(0);
    file.employees().dump(2);
    // Sorted by category name, day and start time, so the mode 2 dump lists them in that order;
    // mode 0 writes only a header with the count.
    file.appointments().sort();
    file.appointments().dump(0);
    file.appointments().dump(2);
}

void TestDialog::conduitTest() {
    NoSyncService service;
    // Both databases go to trace files through NoSyncService, so no handheld is needed.
    RemoteNameDatabase names("tambrellini.txt", service);
    RemoteDataDatabase data("tambrelldat.txt", service);
    names.create("tambrellini", "cTM1", "NAME", 0, 1);
    data.create("tambrelldat", "cTM1", "DATA", 0, 1);
}

void TestDialog::overallTest() {
    Settings settings;
    DialogPassDialogs dialogs(settings.LanguageOffset());
    NoSyncService service;
    // The whole pass runs with a service that syncs nothing; the group file it reports becomes the
    // stored path.
    dataFilePath_ = RunPass(dialogs, service).groupFile;
}

// Holds the group file as the calendar does while it exports: other writers are refused,
// readers are not, until the message box is answered.
void TestDialog::lockFile() {
    Settings settings;
    settings.LoadAll();
    settings.ResolveGroupDirectory(true);
    dataFilePath_ = settings.groupFilePath;
    ExportFile file(dataFilePath_, "tmb.txt");
    const bool locked = file.Open("rb+", ShareMode::DenyWrite);
    ui::showMessageBox("Unlocked", kProgramTitle, ui::MessageButtons::Ok,
                       ui::MessageIcon::Information);
    // The message box appears even when the open failed, and only an open file is closed.
    if (locked) {
        file.Close();
    }
}

}  // namespace tambrell
