/*
 * Builds the setup window and drives it through two states kept in beforeInstall_. Before the
 * installation, the language list changes the ConduitInstaller's language and SetTexts rewrites
 * the window's texts. OK then runs Install, which restarts HotSync Manager when its folder was
 * found, shows the outcome and leaves only a Finish button. After that, OK and Cancel both close
 * the window with kIdOk. Every text comes from installerText at the installer's current language
 * offset.
 */
#include "install/SetupDlg.h"

#include <string>

#include "conduit/registration/HotSyncRegistry.h"
#include "conduit/ui/InterfaceTexts.h"
#include "install/InstallerTexts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

namespace tambrell::install {

namespace {

constexpr int kIcon = 128;
// The order matches the language indices 0, 1 and 2, so a list position is the index passed to
// ChangeLanguage, and languageIndex selects the matching row.
constexpr const char* kLanguageNames[] = {"Deutsch", "English", "Nederlands"};

ui::DialogTemplate setupTemplate() {
    using ui::ControlKind;
    ui::DialogTemplate dialogTemplate{
        "TAMBRELL Conduit Setup",
        284,
        183,
        {
            {ui::kIdOk, ControlKind::DefaultPushButton, "&Installieren", 227, 162, 50, 14},
            {ui::kIdCancel, ControlKind::PushButton, "Abbruch", 172, 162, 50, 14},
            {SetupDlg::kReadyText, ControlKind::Static,
             "Setup ist nun bereit zur Installation des TAMBRELL Conduit.", 107, 38, 162, 42},
            {SetupDlg::kInstructions, ControlKind::Static,
             "Klicken Sie auf Installieren um mit der Installation fortzufahren oder klicken Sie "
             "auf Abbruch, wenn Sie die Installation beenden wollen.",
             107, 84, 162, 42},
            {0, ControlKind::Bitmap, "131", 22, 39, 67, 73},
            {0, ControlKind::GroupBox, "", 7, 7, 270, 144},
            {SetupDlg::kLanguageList, ControlKind::DropDownList, "", 21, 117, 68, 62},
            {SetupDlg::kRunSetupNow, ControlKind::CheckBox, "Run Setup Now", 107, 133, 162, 10},
        }};
    // No system menu and so no close box: the window ends through its buttons only.
    dialogTemplate.systemMenu = false;
    return dialogTemplate;
}

int failureTextId(const InstallFailure& failure) {
    return failure.kind == InstallFailure::Kind::File ? kTextFileNotWritten : kTextValueNotWritten;
}

}  // namespace

SetupDlg::SetupDlg() : ui::Dialog(setupTemplate()) {}

void SetupDlg::onInit() {
    setIcon(kIcon);
    settingUpList_ = true;
    for (const char* name : kLanguageNames) {
        addString(kLanguageList, name);
    }
    // LoadLanguage has to run before select, because the row to select is only known once the
    // stored language is read.
    installer_.LoadLanguage();
    select(kLanguageList, installer_.languageIndex());
    settingUpList_ = false;
    beforeInstall_ = true;
    SetTexts();
    enable(ui::kIdOk, true);
    enable(ui::kIdCancel, true);
    show(kRunSetupNow, false);
    check(kRunSetupNow, false);
}

void SetupDlg::onOk() {
    if (beforeInstall_) {
        Install();
        return;
    }
    endDialog(ui::kIdOk);
}

// Before the installation, Cancel asks first and ends with kIdCancel only when the user confirms;
// after it, Cancel ends with kIdOk like Finish.
void SetupDlg::onCancel() {
    if (!beforeInstall_) {
        endDialog(ui::kIdOk);
        return;
    }
    if (ui::showMessageBox(localText(kTextQuitQuestion), "Setup", ui::MessageButtons::OkCancel,
                           ui::MessageIcon::Question) == ui::kIdOk) {
        endDialog(ui::kIdCancel);
    }
}

void SetupDlg::onCommand(int id, ui::Notification notification) {
    if (id == kLanguageList && notification == ui::Notification::SelectionChanged &&
        !settingUpList_ && beforeInstall_) {
        ChangeLanguage();
    }
}

void SetupDlg::SetTexts() {
    setText(kReadyText,
            std::string(localText(kTextReady)) + " (" + std::string(hotsync::kVersionLabel) + ").");
    setText(kInstructions, localText(kTextClickInstall));
    setText(ui::kIdOk, localText(kTextInstallButton));
    setText(ui::kIdCancel, localText(kTextCancelButton));
}

void SetupDlg::ChangeLanguage() {
    const int index = currentSelection(kLanguageList);
    // A negative selection, meaning no row is chosen, leaves the language as it was.
    if (index < 0) {
        return;
    }
    installer_.ChangeLanguage(static_cast<std::uint16_t>(index));
    SetTexts();
}

void SetupDlg::Install() {
    const InstallOutcome outcome = installer_.Install();
    if (outcome.hotSyncFolder) {
        // The wait cursor lasts while RestartHotSync waits for the manager's answer; the restart's
        // result is dropped, so the window reports only the installation.
        const ui::WaitCursor waiting;
        (void)ConduitInstaller::RestartHotSync(*outcome.hotSyncFolder);
    }
    showOutcome(outcome);
    showFinished();
}

void SetupDlg::showOutcome(const InstallOutcome& outcome) {
    // Without HotSync Manager's folder nothing was written, so only the missing-manager text is
    // shown and the checkbox gets no text.
    if (!outcome.hotSyncFolder) {
        setText(kInstructions, localText(kTextHotSyncMissing));
        return;
    }
    setText(kRunSetupNow, localText(kTextRunSetupNow));
    if (!outcome.failures.empty()) {
        // The ready text stays: nothing claims an installation that did not happen whole.
        const InstallFailure& first = outcome.failures.front();
        // Only the first failure is named: with English chosen, a file failure fills its path into
        // text 1110, and a registry failure fills its path into text 1111.
        setText(kInstructions, fillIn(localText(failureTextId(first)), {first.what}));
        return;
    }
    setText(kReadyText, localText(kTextInstalled));
    setText(kInstructions, localText(kTextClickFinish));
}

void SetupDlg::showFinished() {
    setText(ui::kIdOk, localText(kTextFinishButton));
    enable(ui::kIdOk, true);
    show(ui::kIdCancel, false);
    show(kLanguageList, false);
    // Clearing beforeInstall_ last is what makes OK and Cancel close the window from now on and
    // stops language changes.
    beforeInstall_ = false;
}

std::string_view SetupDlg::localText(int textId) const {
    return installerText(textId, installer_.languageOffset());
}

}  // namespace tambrell::install
