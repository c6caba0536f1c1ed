#include "conduit/ui/ExportDlg.h"

#include <algorithm>
#include <utility>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/groups/GroupFiles.h"
#include "conduit/ui/GruppeAdmin.h"
#include "conduit/ui/InterfaceTexts.h"
#include "conduit/ui/NoGroupFilesMessage.h"
#include "conduit/ui/OptionsDlg.h"
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

namespace tambrell {

namespace {

constexpr int kProgramIcon = 128;
constexpr int kTitleText = 101;
constexpr int kGestureMilliseconds = 1000;

ui::DialogTemplate exportTemplate() {
    using ui::ControlKind;
    return {"TAMBRELL Conduit - Exporteinstellungen",
            358,
            238,
            {
                {1068, ControlKind::GroupBox, "", 7, 3, 162, 40},
                {ExportDlg::kGroup, ControlKind::DropDownList, "", 14, 19, 106, 110, ui::kSorted},
                {ExportDlg::kAdmin, ControlKind::PushButton, "", 124, 19, 38, 12},
                {0, ControlKind::GroupBox, "", 173, 3, 178, 40},
                {0, ControlKind::Bitmap, "177", 176, 10, 145, 30},
                {0, ControlKind::Icon, "128", 323, 16, 20, 20},
                {0, ControlKind::GroupBox, "", 7, 44, 344, 164},
                {1047, ControlKind::Static, "", 16, 54, 112, 8},
                {ExportDlg::kSortAvailableByName, ControlKind::PushButton, "", 14, 64, 105, 12},
                {ExportDlg::kSortAvailableByShort, ControlKind::PushButton, "", 120, 64, 38, 12},
                {ExportDlg::kAvailableNames, ControlKind::ListBox, "", 14, 76, 104, 114},
                {ExportDlg::kAvailableShorts, ControlKind::ListBox, "", 118, 76, 39, 114},
                {ExportDlg::kMoveAll, ControlKind::PushButton, ">>", 162, 85, 18, 14},
                {ExportDlg::kMoveOne, ControlKind::PushButton, ">", 162, 111, 18, 14},
                {ExportDlg::kMoveOneBack, ControlKind::PushButton, "<", 162, 137, 18, 14},
                {ExportDlg::kMoveAllBack, ControlKind::PushButton, "<<", 162, 163, 18, 14},
                {1048, ControlKind::Static, "", 186, 54, 132, 8},
                {ExportDlg::kSortExportByName, ControlKind::PushButton, "", 183, 64, 106, 12},
                {ExportDlg::kSortExportByShort, ControlKind::PushButton, "", 290, 64, 38, 12},
                {ExportDlg::kExportNames, ControlKind::ListBox, "", 183, 76, 105, 114},
                {ExportDlg::kExportShorts, ControlKind::ListBox, "", 288, 76, 40, 114},
                {ExportDlg::kMoveUp, ControlKind::PushButton, "/\\", 331, 112, 14, 14},
                {ExportDlg::kMoveDown, ControlKind::PushButton, "\\/", 331, 136, 14, 14},
                {ExportDlg::kAlwaysAll, ControlKind::CheckBox,
                 "Immer alle mögliche Mitarbeiters exportieren.", 140, 191, 208, 13},
                {ExportDlg::kOptions, ControlKind::PushButton, "", 7, 217, 51, 14},
                {ui::kIdOk, ControlKind::DefaultPushButton, "", 241, 217, 51, 14},
                {ui::kIdCancel, ControlKind::PushButton, "", 300, 217, 51, 14},
            }};
}

// The group files of the group directory, by name.

// Names and short names come from Windows-1252 export data; their bytes decide the order, so a
// capital Z comes before a small a.
std::string sortKey(const std::string& shown) {
    return utf8ToWindows1252(shown);
}

}  // namespace

ExportDlg::ExportDlg(std::uint16_t languageOffset)
    : ui::Dialog(exportTemplate()), languageOffset_(languageOffset) {
    runGroupAdmin = [](std::uint16_t language) {
        GruppeAdmin administration(language);
        administration.runModal();
    };
    runOptions = [this](std::uint16_t language) {
        OptionsDlg options(language);
        options.setGroupAdministration(runGroupAdmin);
        options.runModal();
    };
}

ExportDlg::~ExportDlg() = default;

void ExportDlg::onInit() {
    initialise(true);
}

void ExportDlg::initialise(bool firstTime) {
    gestureCount_ = 0;
    const ui::WaitCursor waiting;
    setIcon(kProgramIcon);
    show(kAdmin, true);
    settings_ = std::make_unique<Settings>();
    settings_->LoadAll();
    // Copying once is enough: a child dialog that changes group files copies them itself.
    settings_->ResolveGroupDirectory(firstTime);
    languageOffset_ = settings_->LanguageOffset();
    loadGroupFile();
    setTitle(interfaceText(kTitleText, languageOffset_));
    fillLists();
    fillGroupSelector();
    updateButtons();
    const bool alwaysAll = settings_->exportAllUsers == "1";
    check(kAlwaysAll, alwaysAll);
    if (alwaysAll) {
        moveAll({kAvailableNames, kAvailableShorts}, {kExportNames, kExportShorts});
    }
    setControlTexts();
}

// The group's employees, once each in the order the file first names them, and the stored
// selection of those that are still in the file.
void ExportDlg::loadGroupFile() {
    const ui::WaitCursor waiting;
    groupFile_ = std::make_unique<ExportFile>(settings_->groupFilePath, std::string());
    static_cast<void>(groupFile_->ScanEmployees());
    settings_->ClearGroupList();
    settings_->LoadGroup(&groupFile_->employees());
}

void ExportDlg::setControlTexts() {
    const std::pair<int, int> texts[] = {{1068, 102},
                                         {1047, 103},
                                         {kSortAvailableByName, 104},
                                         {kSortAvailableByShort, 105},
                                         {1048, 106},
                                         {kSortExportByName, 107},
                                         {kSortExportByShort, 108},
                                         {kAlwaysAll, 110},
                                         {kOptions, 111},
                                         {kAdmin, 912},
                                         {ui::kIdOk, 1},
                                         {ui::kIdCancel, 2}};
    for (const auto& [control, textId] : texts) {
        setText(control, interfaceText(textId, languageOffset_));
    }
}

void ExportDlg::fillLists() {
    const ListPair available{kAvailableNames, kAvailableShorts};
    const ListPair exported{kExportNames, kExportShorts};
    clearPair(available);
    clearPair(exported);
    const EmployeeList& selection = settings_->groupEmployees;
    const EmployeeList& employees = groupFile_->employees();
    for (std::size_t i = 0; i < employees.size(); ++i) {
        const Employee& employee = *employees.get(i);
        if (selection.findByShortName(employee.shortName) == nullptr) {
            appendRow(available, {windows1252ToUtf8(employee.displayName),
                                  windows1252ToUtf8(employee.shortName)});
        }
    }
    for (std::size_t i = 0; i < selection.size(); ++i) {
        const Employee& member = *selection.get(i);
        appendRow(exported,
                  {windows1252ToUtf8(member.displayName), windows1252ToUtf8(member.shortName)});
    }
    selectFirstRows();
}

void ExportDlg::fillGroupSelector() {
    resetContent(kGroup);
    const std::vector<std::string> groups = GroupFiles::ListGroups(settings_->groupDirectory);
    for (const std::string& name : groups) {
        if (Settings::isUsableGroupName(name)) {
            addString(kGroup, windows1252ToUtf8(name));
        }
    }
    if (groups.empty()) {
        showNoGroupFiles(*settings_, languageOffset_);
    }
    // A stored name that could lead out of the group directory is never offered as chosen.
    select(kGroup, settings_->hasUsableGroupName()
                       ? findPrefix(kGroup, windows1252ToUtf8(settings_->group))
                       : -1);
}

// The export list so far belongs to the group that is left; it is not saved.
void ExportDlg::changeGroup(const std::string& name) {
    if (settings_ == nullptr || name == settings_->group || !Settings::isUsableGroupName(name)) {
        return;
    }
    const ui::WaitCursor waiting;
    settings_->group = name;
    settings_->groupFilePath = joinPath(settings_->groupDirectory, name + ".db");
    loadGroupFile();
    fillLists();
    updateButtons();
}

void ExportDlg::updateButtons() {
    const int available = count(kAvailableNames);
    const int exported = count(kExportNames);
    const int row = currentSelection(kExportShorts);
    enable(kMoveAllBack, exported != 0);
    enable(kMoveOneBack, exported != 0 && currentSelection(kExportNames) >= 0);
    enable(kMoveAll, available != 0);
    enable(kMoveOne, available != 0 && currentSelection(kAvailableNames) >= 0);
    // Without a selected row there is nothing to move up or down.
    enable(kMoveUp, exported >= 2 && row > 0);
    enable(kMoveDown, exported >= 2 && row >= 0 && row < exported - 1);
}

void ExportDlg::onCommand(int id, ui::Notification notification) {
    const ListPair available{kAvailableNames, kAvailableShorts};
    const ListPair exported{kExportNames, kExportShorts};
    using ui::Notification;
    if (notification == Notification::SelectionChanged && id != kGroup) {
        followSelection(id);
        return;
    }
    if (notification == Notification::DoubleClicked) {
        const bool fromAvailable = id == kAvailableNames || id == kAvailableShorts;
        followSelection(id);
        moveSelected(fromAvailable ? available : exported, fromAvailable ? exported : available);
        return;
    }
    if (notification == Notification::CloseUp && id == kGroup) {
        changeGroup(utf8ToWindows1252(itemText(kGroup, currentSelection(kGroup))));
        return;
    }
    if (notification != Notification::Clicked) {
        return;
    }
    switch (id) {
        case kMoveAll:
            moveAll(available, exported);
            break;
        case kMoveOne:
            moveSelected(available, exported);
            break;
        case kMoveOneBack:
            moveSelected(exported, available);
            break;
        case kMoveAllBack:
            moveAll(exported, available);
            break;
        case kMoveUp:
            moveExportRow(-1);
            break;
        case kMoveDown:
            moveExportRow(1);
            break;
        case kSortAvailableByName:
        case kSortAvailableByShort:
            sortPair(available, id == kSortAvailableByShort);
            break;
        case kSortExportByName:
        case kSortExportByShort:
            sortPair(exported, id == kSortExportByShort);
            break;
        case kAlwaysAll:
            if (isChecked(kAlwaysAll)) {
                moveAll(available, exported);
            }
            break;
        case kOptions:
            runChild(runOptions);
            break;
        case kAdmin:
            runChild(runGroupAdmin);
            break;
        default:
            break;
    }
}

// The same row stands selected in both boxes of a pair.
void ExportDlg::followSelection(int id) {
    const int partner = id == kAvailableNames    ? kAvailableShorts
                        : id == kAvailableShorts ? kAvailableNames
                        : id == kExportNames     ? kExportShorts
                        : id == kExportShorts    ? kExportNames
                                                 : 0;
    if (partner == 0) {
        return;
    }
    const int row = currentSelection(id);
    if (currentSelection(partner) != row) {
        select(partner, row);
    }
    updateButtons();
}

void ExportDlg::moveSelected(ListPair from, ListPair to) {
    const int row = currentSelection(from.names);
    if (row < 0 || row >= count(from.shorts)) {
        return;
    }
    appendRow(to, {itemText(from.names, row), itemText(from.shorts, row)});
    deleteString(from.names, row);
    deleteString(from.shorts, row);
    selectFirstRows();
    updateButtons();
}

void ExportDlg::moveAll(ListPair from, ListPair to) {
    for (const Row& row : rowsOf(from)) {
        appendRow(to, row);
    }
    clearPair(from);
    selectFirstRows();
    updateButtons();
}

void ExportDlg::moveExportRow(int step) {
    const int row = currentSelection(kExportShorts);
    const int target = row + step;
    if (row < 0 || target < 0 || target >= count(kExportShorts)) {
        return;
    }
    for (const int id : {kExportNames, kExportShorts}) {
        const std::string text = itemText(id, row);
        deleteString(id, row);
        insertString(id, target, text);
    }
    select(kExportNames, target);
    select(kExportShorts, target);
    updateButtons();
}

void ExportDlg::sortPair(ListPair pair, bool byShortName) {
    std::vector<std::pair<std::string, Row>> keyed;
    for (Row& row : rowsOf(pair)) {
        std::string key = sortKey(byShortName ? row.shortName : row.name);
        keyed.emplace_back(std::move(key), std::move(row));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    clearPair(pair);
    for (const auto& entry : keyed) {
        appendRow(pair, entry.second);
    }
    selectFirstRows();
    updateButtons();
}

void ExportDlg::selectFirstRows() {
    for (const int id : {kAvailableNames, kAvailableShorts, kExportNames, kExportShorts}) {
        if (count(id) != 0) {
            select(id, 0);
        }
    }
}

std::vector<ExportDlg::Row> ExportDlg::rowsOf(ListPair pair) const {
    std::vector<Row> rows;
    const int size = std::min(count(pair.names), count(pair.shorts));
    for (int row = 0; row < size; ++row) {
        rows.push_back({itemText(pair.names, row), itemText(pair.shorts, row)});
    }
    return rows;
}

void ExportDlg::appendRow(ListPair pair, const Row& row) {
    addString(pair.names, row.name);
    addString(pair.shorts, row.shortName);
}

void ExportDlg::clearPair(ListPair pair) {
    resetContent(pair.names);
    resetContent(pair.shorts);
}

void ExportDlg::onTimer(int id) {
    if (id == kGestureTimer) {
        gestureCount_ = 0;
        killTimer(kGestureTimer);
    }
}

// The hidden way to the group administration: a right double-click, then within a second a left
// one. It opens the administration without saving first; afterwards the window loads again, as the
// administration may have changed or deleted the group it shows, and OK would otherwise store a
// selection for a group that is no longer there.
void ExportDlg::onSurfaceDoubleClick(ui::MouseButton button) {
    if (button == ui::MouseButton::Right) {
        setTimer(kGestureTimer, kGestureMilliseconds);
        ++gestureCount_;
        return;
    }
    if (gestureCount_ == 1) {
        gestureCount_ = 0;
        killTimer(kGestureTimer);
        if (runGroupAdmin) {
            runGroupAdmin(languageOffset_);
        }
        initialise(false);
    }
}

void ExportDlg::runChild(const ChildDialog& child) {
    save();
    if (child) {
        child(languageOffset_);
    }
    initialise(false);
}

void ExportDlg::save() {
    if (settings_ == nullptr) {
        return;
    }
    // Made a string first: assigning the literal directly draws a false -Wrestrict from GCC 12.
    settings_->exportAllUsers = std::string(isChecked(kAlwaysAll) ? "1" : "0");
    settings_->ClearGroup();
    const std::vector<Row> rows = rowsOf({kExportNames, kExportShorts});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        settings_->AddGroupMember(utf8ToWindows1252(rows[i].shortName), static_cast<int>(i + 1),
                                  groupFile_->employees());
    }
    settings_->WriteValue("Export\\PalmPilot", "Zuletzt_exportierte_Gruppe", settings_->group);
    settings_->WriteValue("Export\\PalmPilot", "ExportAllUsers", settings_->exportAllUsers);
    release();
}

void ExportDlg::release() {
    groupFile_.reset();
    settings_.reset();
}

void ExportDlg::onOk() {
    save();
    endDialog(ui::kIdOk);
}

void ExportDlg::onCancel() {
    release();
    endDialog(ui::kIdCancel);
}

}  // namespace tambrell
