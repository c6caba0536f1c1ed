/*
 * Asks for a short name for a handheld user, showing the user name and alias read-only. Identify
 * hands this dialog to identifyHandheldUser; askShortName stores the names and the employee list,
 * runs the dialog modally and returns the accepted short name, or an empty string after Cancel or
 * a timeout. While the dialog is open, a one-second timer counts down from 32 and closes it as
 * Cancel at zero, and each OK restarts the count.
 */
#include "conduit/ui/NewUserDlg.h"

#include "conduit/data/EmployeeList.h"
#include "conduit/ui/InterfaceTexts.h"
#include "platform/Windows1252.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

namespace {

constexpr int kUserName = 1045;
constexpr int kAlias = 1047;
// Start of the countdown. The title shows the count only from 29 down, so the first three ticks
// change nothing visible, and the dialog cancels on the 33rd tick, about 33 seconds after it
// opens.
constexpr std::uint16_t kWaitSeconds = 32;
constexpr int kSecondsUntilTimeout = 301;
constexpr int kShortNameInUse = 406;
constexpr int kShortNameLength = 407;
// Used both as the short-name edit's last template value and as the cut made in onOk, so nothing
// longer than 8 bytes reaches checkShortName.
constexpr int kTypedLength = 8;

ui::DialogTemplate newUserTemplate() {
    using ui::ControlKind;
    return {"TAMBRELL",
            186,
            114,
            {
                {1050, ControlKind::GroupBox, "", 7, 7, 172, 78},
                {1051, ControlKind::Static, "", 38, 26, 35, 8},
                {kUserName, ControlKind::Edit, "", 78, 24, 70, 14, ui::kReadOnly},
                {1052, ControlKind::Static, "", 38, 44, 37, 8},
                {kAlias, ControlKind::Edit, "", 78, 42, 70, 14, ui::kReadOnly},
                {1053, ControlKind::Static, "", 38, 62, 39, 8},
                {NewUserDlg::kShortName, ControlKind::Edit, "", 78, 60, 27, 14, ui::kStyleNone,
                 kTypedLength},
                {1054, ControlKind::Static, "", 108, 62, 65, 8},
                {ui::kIdOk, ControlKind::DefaultPushButton, "", 38, 93, 50, 14},
                {ui::kIdCancel, ControlKind::PushButton, "", 96, 93, 50, 14},
            }};
}

}  // namespace

NewUserDlg::NewUserDlg(std::uint16_t languageOffset)
    : ui::Dialog(newUserTemplate()), languageOffset_(languageOffset) {}

std::string NewUserDlg::Identify(const std::string& userName, ExportFile& file,
                                 Settings& settings) {
    return identifyHandheldUser(userName, file, settings, *this);
}

std::string NewUserDlg::askShortName(const std::string& userName, const std::string& alias,
                                     const EmployeeList& employees) {
    // Must run before runModal: onOk dereferences employees_ and onInit shows the stored names. It
    // also clears the previous short name, so a second call that ends in Cancel returns empty.
    prepare(userName, alias, employees);
    runModal();
    // Still empty unless onOk accepted a name, because both prepare and onCancel clear it.
    return shortName_;
}

void NewUserDlg::prepare(const std::string& userName, const std::string& alias,
                         const EmployeeList& employees) {
    userName_ = userName;
    alias_ = alias;
    // Keeps only a pointer to the caller's list; the list outlives the dialog's use of it, because
    // runModal returns before askShortName does.
    employees_ = &employees;
    shortName_.clear();
}

void NewUserDlg::onInit() {
    const std::pair<int, int> texts[] = {{1050, 401},       {1051, 402}, {1052, 403},
                                         {1053, 404},       {1054, 405}, {ui::kIdOk, 1},
                                         {ui::kIdCancel, 2}};
    for (const auto& [control, textId] : texts) {
        setText(control, interfaceText(textId, languageOffset_));
    }
    // The names arrive in Windows-1252 and are converted to UTF-8 for display.
    setText(kUserName, windows1252ToUtf8(userName_));
    setText(kAlias, windows1252ToUtf8(alias_));
    setText(kShortName, "");
    secondsLeft_ = kWaitSeconds;
    // Fires every 1000 ms under kTimer; onTimer ignores any other timer id.
    setTimer(kTimer, 1000);
}

void NewUserDlg::onTimer(int id) {
    if (id != kTimer) {
        return;
    }
    // Trace from 32: the ticks at 32, 31 and 30 only count down, the ticks at 29 to 1 show that
    // number in the title, and the tick at 0 stops the timer and cancels.
    if (secondsLeft_ >= 1 && secondsLeft_ <= 29) {
        setTitle("TAMBRELL (" + std::to_string(secondsLeft_) + " " +
                 std::string(interfaceText(kSecondsUntilTimeout, languageOffset_)) + ")");
    } else if (secondsLeft_ == 0) {
        killTimer(kTimer);
        // Going through onCancel makes a timeout clear the names exactly as the Cancel button
        // does.
        onCancel();
        return;
    }
    --secondsLeft_;
}

void NewUserDlg::onOk() {
    // Every OK gives the user the whole time again.
    secondsLeft_ = kWaitSeconds;
    // The check works on the Windows-1252 bytes the export file uses, cut to the first 8.
    const std::string typed = utf8ToWindows1252(text(kShortName)).substr(0, kTypedLength);
    switch (checkShortName(typed, *employees_)) {
        case ShortNameCheck::Accepted:
            shortName_ = typed;
            endDialog(ui::kIdOk);
            return;
        case ShortNameCheck::InUse:
            // A name already in use is cleared so the user types a new one; a wrong length leaves
            // the typed text in place for editing.
            ui::showMessageBox(interfaceText(kShortNameInUse, languageOffset_), "TAMBRELL",
                               ui::MessageButtons::Ok, ui::MessageIcon::Stop);
            setText(kShortName, "");
            return;
        case ShortNameCheck::WrongLength:
            ui::showMessageBox(interfaceText(kShortNameLength, languageOffset_), "TAMBRELL",
                               ui::MessageButtons::Ok, ui::MessageIcon::Stop);
            return;
    }
}

void NewUserDlg::onCancel() {
    // With shortName_ cleared, askShortName returns empty, which tells its caller that no name was
    // chosen.
    userName_.clear();
    shortName_.clear();
    endDialog(ui::kIdCancel);
}

}  // namespace tambrell
