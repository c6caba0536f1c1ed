#include "conduit/ui/DeleteEmployeeDlg.h"

#include <string>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/groups/GroupOutcome.h"
#include "conduit/groups/GroupRewrites.h"
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"
#include "platform/ui/WaitCursor.h"

namespace tambrell {

namespace {

constexpr int kDeleteEmployee = 907;

ui::DialogTemplate deleteEmployeeTemplate() {
    using ui::ControlKind;
    using D = DeleteEmployeeDlg;
    return {"Mitarbeiter löschen",
            178,
            214,
            {
                {1068, ControlKind::GroupBox, "", 7, 7, 162, 179},
                {D::kGroups, ControlKind::DropDownList, "", 36, 23, 105, 110, ui::kSorted},
                {1047, ControlKind::Static, "", 19, 43, 112, 8},
                {1007, ControlKind::PushButton, "", 17, 53, 105, 12},
                {1008, ControlKind::PushButton, "", 123, 53, 38, 12},
                {D::kNames, ControlKind::ListBox, "", 17, 66, 105, 112},
                {D::kShortNames, ControlKind::ListBox, "", 123, 66, 38, 112},
                {ui::kIdOk, ControlKind::DefaultPushButton, "", 30, 193, 50, 14},
                {ui::kIdCancel, ControlKind::PushButton, "", 98, 193, 50, 14},
            }};
}

}  // namespace

DeleteEmployeeDlg::DeleteEmployeeDlg(std::uint16_t languageOffset)
    : GroupDlg(deleteEmployeeTemplate(), languageOffset) {}

DeleteEmployeeDlg::~DeleteEmployeeDlg() = default;

void DeleteEmployeeDlg::onInit() {
    label(
        kDeleteEmployee,
        {{1068, 102}, {1047, 103}, {1007, 104}, {1008, 105}, {ui::kIdOk, 906}, {ui::kIdCancel, 3}});
    fillingGroups_ = true;
    FillGroupList(kGroups);
    fillingGroups_ = false;
    // The employees shown are those of the group the list shows chosen, which the prefix search
    // may have found for a current group of another name.
    SelectGroup();
}

// Reads the chosen group's employees afresh; the store keeps its current group.
void DeleteEmployeeDlg::SelectGroup() {
    const ui::WaitCursor waiting;
    file_.reset();
    const std::string group = chosenGroup(kGroups);
    if (!group.empty()) {
        Settings& s = settings();
        s.group = group;
        s.groupFilePath = joinPath(s.groupDirectory, group + ".db");
        file_ = std::make_unique<ExportFile>(s.groupFilePath, std::string());
        if (!file_->ScanEmployees()) {
            report({GroupChange::FileFailed, s.groupFilePath, file_->openError()});
        }
    }
    FillEmployeeLists();
}

void DeleteEmployeeDlg::FillEmployeeLists() {
    resetContent(kNames);
    resetContent(kShortNames);
    if (file_ == nullptr) {
        return;
    }
    const EmployeeList& employees = file_->employees();
    for (std::size_t row = 0; row < employees.size(); ++row) {
        const Employee& employee = *employees.get(row);
        addString(kNames, windows1252ToUtf8(employee.displayName));
        addString(kShortNames, windows1252ToUtf8(employee.shortName));
    }
    if (employees.size() > 0) {
        select(kNames, 0);
        select(kShortNames, 0);
    }
}

void DeleteEmployeeDlg::onCommand(int id, ui::Notification notification) {
    if (id == kGroups && notification == ui::Notification::SelectionChanged) {
        if (!fillingGroups_) {
            SelectGroup();
        }
        return;
    }
    if (id != kNames && id != kShortNames) {
        return;
    }
    const int other = id == kNames ? kShortNames : kNames;
    if (notification == ui::Notification::SelectionChanged) {
        onRowChosen(id, other);
    } else if (notification == ui::Notification::DoubleClicked) {
        onRowChosen(id, other);
        onOk();
    }
}

void DeleteEmployeeDlg::onRowChosen(int list, int other) {
    const int row = currentSelection(list);
    if (row >= 0 && currentSelection(other) != row) {
        select(other, row);
    }
}

void DeleteEmployeeDlg::onOk() {
    const int row = currentSelection(kNames);
    const Employee* employee = file_ != nullptr && row >= 0
                                   ? file_->employees().get(static_cast<std::size_t>(row))
                                   : nullptr;
    if (employee == nullptr) {
        askForAGroup();
        return;
    }
    if (confirm(kDeleteEmployee, windows1252ToUtf8(employee->displayName))) {
        GroupOutcome outcome;
        {
            const ui::WaitCursor waiting;
            outcome = GroupRewrites::RemoveEmployee(settings().group, employee->shortName);
        }
        report(outcome);
    }
    // Answered either way, the lists show the group file as it now stands.
    SelectGroup();
}

}  // namespace tambrell
