#include "conduit/ui/OptionsDlg.h"

#include <array>
#include <string_view>

#include "conduit/data/Settings.h"
#include "conduit/registration/ConduitReg.h"
#include "conduit/ui/DirectoryBrowse.h"
#include "conduit/ui/InterfaceTexts.h"
#include "platform/Windows1252.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

namespace {

constexpr int kDecoration = -1;
constexpr int kVersion = 1074;
constexpr int kProgramIcon = 128;
constexpr int kTitle = 201;
constexpr int kImportPickerTitle = 701;
constexpr int kWorkingPickerTitle = 702;
constexpr int kPrivateNameUnknownCharacter = 230;
constexpr const char* kVersionText = "TAMBRELL 2.0c";
constexpr const char* kMakerAddress = "http://www.kestrane.example/";

// What each action lets the user choose: private texts only where the handheld's entries come
// back as they are sent, appointment options wherever the handheld calendar is read.
struct ActionButton {
    int id;
    std::string_view action;
    bool privateText;
    bool appointments;
};

constexpr std::array<ActionButton, 4> kActionButtons{{
    {OptionsDlg::kActionSync, "Sync", true, true},
    {OptionsDlg::kActionReadPlus, "ReadPlus", false, true},
    {OptionsDlg::kActionRead, "Read", false, false},
    {OptionsDlg::kActionNothing, "Nothing", false, false},
}};

template <typename Matches>
const ActionButton* findButton(Matches matches) {
    for (const ActionButton& button : kActionButtons) {
        if (matches(button)) {
            return &button;
        }
    }
    return nullptr;
}

const ActionButton* findAction(std::string_view action) {
    return findButton([&](const ActionButton& button) { return button.action == action; });
}

const ActionButton* findActionButton(int id) {
    return findButton([&](const ActionButton& button) { return button.id == id; });
}

constexpr std::array<const char*, 7> kNewEntryValues{"-1", "7", "31", "183", "365", "730", "1826"};
constexpr int kFirstNewEntryText = 218;
constexpr int kFirstLanguageText = 11;
constexpr int kLanguages = 3;

int newEntriesRowOf(std::string_view value) {
    for (std::size_t row = 0; row < kNewEntryValues.size(); ++row) {
        if (value == kNewEntryValues[row]) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

constexpr std::array<std::pair<int, int>, 23> kLabels{{
    {1061, 202},
    {OptionsDlg::kActionSync, 203},
    {OptionsDlg::kActionReadPlus, 227},
    {OptionsDlg::kActionRead, 226},
    {OptionsDlg::kActionNothing, 204},
    {OptionsDlg::kAsDefault, 205},
    {1062, 229},
    {1067, 206},
    {1063, 207},
    {OptionsDlg::kAppointmentsGroup, 212},
    {OptionsDlg::kPrivateAppointments, 228},
    {OptionsDlg::kYearlyAppointments, 225},
    {OptionsDlg::kOldEntries, 213},
    {1065, 214},
    {1066, 215},
    {1060, 216},
    {OptionsDlg::kPrivateGroup, 208},
    {OptionsDlg::kPrivateAsText, 209},
    {OptionsDlg::kPrivateRenamed, 210},
    {OptionsDlg::kPrivateDropped, 211},
    {1076, 10},
    {ui::kIdOk, 1},
    {ui::kIdCancel, 2},
}};

constexpr int kPrivateTextControls[] = {OptionsDlg::kPrivateGroup, OptionsDlg::kPrivateRenamed,
                                        OptionsDlg::kPrivateDropped, OptionsDlg::kPrivateAsText};
constexpr int kAppointmentControls[] = {OptionsDlg::kAppointmentsGroup,
                                        OptionsDlg::kOldEntries,
                                        OptionsDlg::kNewEntries,
                                        OptionsDlg::kYearlyAppointments,
                                        OptionsDlg::kPrivateAppointments,
                                        1066,
                                        1060,
                                        1065};

ui::DialogTemplate optionsTemplate() {
    using ui::ControlKind;
    using O = OptionsDlg;
    return {
        "TAMBRELL",
        372,
        255,
        {
            {1061, ControlKind::GroupBox, "", 7, 7, 261, 89},
            {kDecoration, ControlKind::Bitmap, "140", 52, 18, 20, 16},
            {O::kActionSync, ControlKind::RadioButton, "", 80, 21, 131, 10, ui::kGroupStart},
            {kDecoration, ControlKind::Bitmap, "156", 52, 36, 20, 16},
            {O::kActionReadPlus, ControlKind::RadioButton, "", 80, 39, 167, 10},
            {kDecoration, ControlKind::Bitmap, "158", 52, 54, 20, 16},
            {O::kActionRead, ControlKind::RadioButton, "", 80, 57, 131, 10},
            {kDecoration, ControlKind::Bitmap, "139", 52, 73, 20, 16},
            {O::kActionNothing, ControlKind::RadioButton, "", 82, 76, 104, 10},
            {O::kAsDefault, ControlKind::CheckBox, "", 194, 76, 68, 10, ui::kGroupStart},
            {1062, ControlKind::GroupBox, "", 7, 98, 358, 64},
            {1067, ControlKind::Static, "", 17, 116, 58, 8},
            {O::kImportDirectory, ControlKind::Edit, "", 80, 114, 258, 14},
            {O::kBrowseImport, ControlKind::PushButton, "...", 339, 114, 16, 14},
            {1063, ControlKind::Static, "", 17, 139, 60, 8},
            {O::kWorkingDirectory, ControlKind::Edit, "", 80, 137, 258, 14},
            {O::kBrowseWorking, ControlKind::PushButton, "...", 339, 137, 16, 14},
            {O::kAppointmentsGroup, ControlKind::GroupBox, "", 7, 165, 177, 84},
            {O::kPrivateAppointments, ControlKind::CheckBox, "", 14, 178, 159, 10},
            {O::kYearlyAppointments, ControlKind::CheckBox, "", 14, 194, 159, 10},
            {O::kOldEntries, ControlKind::CheckBox, "", 14, 211, 65, 10},
            {O::kOldEntryDays, ControlKind::Edit, "", 81, 209, 20, 14, ui::kDigitsOnly},
            {1065, ControlKind::Static, "", 107, 212, 72, 8},
            {1066, ControlKind::Static, "", 14, 229, 55, 8},
            {O::kNewEntries, ControlKind::DropDownCombo, "", 71, 227, 59, 69},
            {1060, ControlKind::Static, "", 134, 229, 46, 8},
            {O::kPrivateGroup, ControlKind::GroupBox, "", 190, 164, 175, 66},
            {O::kPrivateAsText, ControlKind::RadioButton, "", 202, 178, 151, 10, ui::kGroupStart},
            {O::kPrivateRenamed, ControlKind::RadioButton, "", 202, 195, 78, 10},
            {O::kPrivateDropped, ControlKind::RadioButton, "", 202, 212, 153, 10},
            {O::kPrivateName, ControlKind::Edit, "", 281, 193, 74, 14},
            {1076, ControlKind::GroupBox, "", 273, 59, 91, 37},
            {O::kLanguage, ControlKind::DropDownCombo, "", 278, 74, 81, 55},
            {1082, ControlKind::GroupBox, "Info", 273, 7, 91, 49},
            {kVersion, ControlKind::Static, kVersionText, 279, 17, 80, 8, ui::kNoPrefix},
            {kDecoration, ControlKind::Static, "KESTRANE GmbH", 279, 26, 80, 8},
            {kDecoration, ControlKind::Static, "HotSync Conduit", 279, 34, 80, 8},
            {O::kLink, ControlKind::Static, "www.kestrane.example", 279, 43, 58, 8},
            {ui::kIdOk, ControlKind::DefaultPushButton, "", 259, 234, 50, 14},
            {ui::kIdCancel, ControlKind::PushButton, "", 315, 234, 50, 14},
        }};
}

}  // namespace

OptionsDlg::OptionsDlg(std::uint16_t languageOffset)
    : ui::Dialog(optionsTemplate()), languageOffset_(languageOffset) {}

OptionsDlg::~OptionsDlg() = default;

void OptionsDlg::onInit() {
    settings_ = std::make_unique<Settings>();
    settings_->LoadAll();
    loadedLanguageOffset_ = settings_->LanguageOffset();
    registration_ = std::make_unique<ConduitReg>();
    link_.attach(*this, kLink);
    showSettings();
    label();
    updateEnabling();
}

void OptionsDlg::showSettings() {
    const Settings& s = *settings_;
    setText(kImportDirectory, s.importDirectory);
    setText(kWorkingDirectory, s.workingDirectory);
    shownImportDirectory_ = text(kImportDirectory);
    shownWorkingDirectory_ = text(kWorkingDirectory);
    setText(kPrivateName, windows1252ToUtf8(s.privateName));
    check(s.showPrivate == "0"   ? kPrivateDropped
          : s.showPrivate == "1" ? kPrivateRenamed
                                 : kPrivateAsText,
          true);
    setText(kOldEntryDays, s.oldEntryDays);
    check(kOldEntries, s.showOldEntries != "0");
    check(kPrivateAppointments, s.privateExport == "1");
    check(kYearlyAppointments, s.yearlyExport == "1");
    if (const ActionButton* button = findAction(registration_->action)) {
        check(button->id, true);
    }
}

void OptionsDlg::label() {
    labelling_ = true;
    setIcon(kProgramIcon);
    setTitle(interfaceText(kTitle, languageOffset_));
    for (const auto& [control, textId] : kLabels) {
        setText(control, interfaceText(textId, languageOffset_));
    }
    resetContent(kLanguage);
    for (int row = 0; row < kLanguages; ++row) {
        addString(kLanguage, interfaceText(kFirstLanguageText + row, languageOffset_));
    }
    select(kLanguage, languageOffset_ / 1000);
    fillNewEntries();
    setText(kVersion, kVersionText);
    link_.setTarget(kMakerAddress);
    link_.setUnderline(true);
    labelling_ = false;
}

// A row the user chose but has not confirmed yet survives a change of language.
void OptionsDlg::fillNewEntries() {
    int row = chosenRow(kNewEntries);
    if (row < 0) {
        row = newEntriesRowOf(settings_->newEntryDays);
    }
    resetContent(kNewEntries);
    for (std::size_t value = 0; value < kNewEntryValues.size(); ++value) {
        addString(kNewEntries,
                  interfaceText(kFirstNewEntryText + static_cast<int>(value), languageOffset_));
    }
    select(kNewEntries, row);
}

// Which options apply follows from the action and the ticks alone. An action the dialog does not
// know selects no button and keeps every option open.
void OptionsDlg::updateEnabling() {
    const ActionButton* action = findAction(registration_->action);
    const bool appointments = action == nullptr || action->appointments;
    const bool privateText =
        (action == nullptr || action->privateText) && isChecked(kPrivateAppointments);
    for (const int id : kPrivateTextControls) {
        enable(id, privateText);
    }
    enable(kPrivateName, privateText && isChecked(kPrivateRenamed));
    for (const int id : kAppointmentControls) {
        enable(id, appointments);
    }
    enable(kOldEntryDays, appointments && isChecked(kOldEntries));
}

void OptionsDlg::onCommand(int id, ui::Notification notification) {
    if (id == kLanguage) {
        if (notification == ui::Notification::SelectionChanged && !labelling_) {
            onLanguageChosen();
        }
        return;
    }
    if (notification != ui::Notification::Clicked) {
        return;
    }
    switch (id) {
        case kBrowseImport:
            onBrowseFolder(kImportDirectory, kWorkingDirectory, kImportPickerTitle);
            return;
        case kBrowseWorking:
            onBrowseFolder(kWorkingDirectory, kImportDirectory, kWorkingPickerTitle);
            return;
        case kPrivateAppointments:
        case kPrivateAsText:
        case kPrivateRenamed:
        case kPrivateDropped:
        case kOldEntries:
            updateEnabling();
            return;
        default:
            onActionChosen(id);
    }
}

void OptionsDlg::onActionChosen(int id) {
    if (const ActionButton* button = findActionButton(id)) {
        check(id, true);
        registration_->action = button->action;
        updateEnabling();
    }
}

void OptionsDlg::onLanguageChosen() {
    const int row = currentSelection(kLanguage);
    if (row < 0 || row >= kLanguages) {
        return;
    }
    languageOffset_ = static_cast<std::uint16_t>(row * 1000);
    settings_->languageText = std::to_string(row);
    label();
}

void OptionsDlg::onBrowseFolder(int edit, int other, int titleId) {
    DirectoryBrowse picker("", "", false);
    DirectoryBrowse::setInitialFolder(text(edit), false);
    picker.setTitle(interfaceText(titleId, languageOffset_));
    if (!picker.Browse()) {
        return;
    }
    setText(edit, picker.path());
    if (text(other).empty()) {
        setText(other, picker.path());
    }
}

void OptionsDlg::onSurfaceDoubleClick(ui::MouseButton button) {
    if (button == ui::MouseButton::Right && groupAdministration_) {
        groupAdministration_(loadedLanguageOffset_);
    }
}

// The selected row, or -1 when none is or the text typed into the box names none.
int OptionsDlg::chosenRow(int id) const {
    const int row = currentSelection(id);
    return row >= 0 && text(id) == itemText(id, row) ? row : -1;
}

// A directory the edit shows as it was loaded keeps its bytes, even where they are no UTF-8.
std::string OptionsDlg::directoryText(int edit, const std::string& shown,
                                      const std::string& stored) const {
    const std::string typed = text(edit);
    return typed == shown ? stored : typed;
}

void OptionsDlg::storeChoices(Settings& target) const {
    const Settings& loaded = *settings_;
    target.importDirectory =
        directoryText(kImportDirectory, shownImportDirectory_, loaded.importDirectory);
    target.workingDirectory =
        directoryText(kWorkingDirectory, shownWorkingDirectory_, loaded.workingDirectory);
    target.privateName = utf8ToWindows1252(text(kPrivateName));
    target.showPrivate = isChecked(kPrivateDropped) ? "0" : isChecked(kPrivateRenamed) ? "1" : "2";
    const std::string oldEntryDays = text(kOldEntryDays);
    target.oldEntryDays = oldEntryDays.empty() ? "0" : oldEntryDays;
    target.showOldEntries = isChecked(kOldEntries) ? "1" : "0";
    target.yearlyExport = isChecked(kYearlyAppointments) ? "1" : "0";
    target.privateExport = isChecked(kPrivateAppointments) ? "1" : "0";
    if (const int newEntries = chosenRow(kNewEntries); newEntries >= 0) {
        target.newEntryDays = kNewEntryValues[static_cast<std::size_t>(newEntries)];
    }
    if (const int language = chosenRow(kLanguage); language >= 0) {
        target.languageText = std::to_string(language);
    }
}

// The private name goes into handheld records as Windows-1252; a character that code page lacks
// would silently turn into another one there.
bool OptionsDlg::privateNameFitsTheHandheld() const {
    const std::string name = text(kPrivateName);
    if (windows1252ToUtf8(utf8ToWindows1252(name)) == name) {
        return true;
    }
    ui::showMessageBox(
        std::string(interfaceText(kPrivateNameUnknownCharacter, languageOffset_)) + "\n\n" + name,
        "TAMBRELL", ui::MessageButtons::Ok, ui::MessageIcon::Stop);
    return false;
}

void OptionsDlg::onOk() {
    if (!privateNameFitsTheHandheld()) {
        return;
    }
    if (isChecked(kAsDefault)) {
        registration_->defaultAction = registration_->action;
    }
    // The group administration, run from here, may have changed the current group since the
    // dialog opened: a record read afresh keeps that and takes only what this dialog edits.
    Settings current;
    current.LoadAll();
    storeChoices(current);
    current.SaveAll();
    registration_->Save();
    closeWith(ui::kIdOk);
}

void OptionsDlg::onCancel() {
    closeWith(ui::kIdCancel);
}

void OptionsDlg::closeWith(int code) {
    settings_.reset();
    registration_.reset();
    endDialog(code);
}

}  // namespace tambrell
