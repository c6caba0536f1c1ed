/*
 * Shows a single name field and, on OK, converts the typed name to Windows-1252 and creates the
 * group file through GroupFiles::CreateGroup. A name that does not convert, or a creation that
 * does not report done, leaves the dialog open with the focus back on the name field.
 */
#include "conduit/ui/NewGroupDlg.h"

#include <optional>
#include <string>

#include "conduit/groups/GroupFiles.h"
#include "platform/Windows1252.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

namespace {

// Text 919, the message that the name holds a character the group files do not know; the typed
// name follows it after a blank line.
constexpr int kCharacterTheFilesLack = 919;

ui::DialogTemplate newGroupTemplate() {
    using ui::ControlKind;
    return {"Neue Gruppe",
            178,
            90,
            {
                {1068, ControlKind::GroupBox, "", 7, 3, 164, 55},
                {1072, ControlKind::Static, "", 12, 29, 20, 8},
                {NewGroupDlg::kName, ControlKind::Edit, "", 38, 27, 105, 14},
                {ui::kIdOk, ControlKind::DefaultPushButton, "", 38, 69, 50, 14},
                {ui::kIdCancel, ControlKind::PushButton, "", 93, 69, 50, 14},
            }};
}

}  // namespace

NewGroupDlg::NewGroupDlg(std::uint16_t languageOffset)
    : GroupDlg(newGroupTemplate(), languageOffset) {}

void NewGroupDlg::onInit() {
    label(903, {{1068, 102}, {1072, 902}, {ui::kIdOk, 1}, {ui::kIdCancel, 2}});
}

void NewGroupDlg::onOk() {
    const std::string typed = text(kName);
    // The group files are named in the code page of the export data; a character it lacks would
    // become another one in the file's name.
    const std::optional<std::string> name = utf8ToWindows1252Exactly(typed);
    if (!name) {
        ui::showMessageBox(std::string(say(kCharacterTheFilesLack)) + "\n\n" + typed, "TAMBRELL",
                           ui::MessageButtons::Ok, ui::MessageIcon::Stop);
        // Puts the focus back on the field so the name can be corrected at once.
        setFocus(kName);
        return;
    }
    // Receives the converted name, not the typed UTF-8, so the file is named with the same bytes
    // the export data uses.
    const GroupOutcome outcome = GroupFiles::CreateGroup(*name);
    if (!outcome.done()) {
        report(outcome);
        setFocus(kName);
        return;
    }
    endDialog(ui::kIdOk);
}

}  // namespace tambrell
