#include "conduit/ui/DeleteGroupDlg.h"

#include <string>

#include "conduit/groups/GroupFiles.h"
#include "platform/Windows1252.h"

namespace tambrell {

namespace {

constexpr int kDeleteGroup = 910;

ui::DialogTemplate deleteGroupTemplate() {
    using ui::ControlKind;
    return {
        "Gruppe löschen",
        178,
        89,
        {
            {1068, ControlKind::GroupBox, "", 7, 3, 164, 55},
            {DeleteGroupDlg::kGroups, ControlKind::DropDownList, "", 36, 27, 105, 110, ui::kSorted},
            {ui::kIdOk, ControlKind::DefaultPushButton, "", 36, 68, 50, 14},
            {ui::kIdCancel, ControlKind::PushButton, "", 91, 68, 50, 14},
        }};
}

}  // namespace

DeleteGroupDlg::DeleteGroupDlg(std::uint16_t languageOffset)
    : GroupDlg(deleteGroupTemplate(), languageOffset) {}

void DeleteGroupDlg::onInit() {
    label(kDeleteGroup, {{1068, 102}, {ui::kIdOk, 906}, {ui::kIdCancel, 2}});
    FillGroupList(kGroups);
}

void DeleteGroupDlg::onOk() {
    const std::string group = chosenGroup(kGroups);
    if (group.empty()) {
        askForAGroup();
        return;
    }
    if (!confirm(kDeleteGroup, windows1252ToUtf8(group))) {
        return;
    }
    report(GroupFiles::DeleteGroup(group));
    FillGroupList(kGroups);
}

}  // namespace tambrell
