#include "conduit/ui/GroupDlg.h"

#include "conduit/data/Settings.h"
#include "conduit/groups/GroupFiles.h"
#include "conduit/groups/GroupOutcome.h"
#include "conduit/ui/InterfaceTexts.h"
#include "conduit/ui/NoGroupFilesMessage.h"
#include "platform/File.h"
#include "platform/Windows1252.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

namespace {

constexpr int kNameInUse = 904;
constexpr int kPleaseGiveAGroup = 913;
constexpr int kNotAFileName = 914;
constexpr int kCannotReadOrWrite = 915;
constexpr int kNoSuchGroup = 916;
constexpr int kNoSuchEmployee = 917;
constexpr int kNoImportDirectory = 918;

}  // namespace

GroupDlg::GroupDlg(ui::DialogTemplate dialogTemplate, std::uint16_t languageOffset)
    : ui::Dialog(std::move(dialogTemplate)),
      languageOffset_(languageOffset),
      settings_(std::make_unique<Settings>()) {
    settings_->LoadAll();
    settings_->ResolveGroupDirectory(false);
}

GroupDlg::~GroupDlg() = default;

void GroupDlg::FillGroupList(int id) {
    resetContent(id);
    const std::vector<std::string> groups = GroupFiles::ListGroups(settings_->groupDirectory);
    for (const std::string& group : groups) {
        addString(id, windows1252ToUtf8(group));
    }
    if (groups.empty()) {
        showNoGroupFiles(*settings_, languageOffset_);
    }
    select(id, findPrefix(id, windows1252ToUtf8(settings_->group)));
}

std::string GroupDlg::chosenGroup(int id) const {
    const int row = currentSelection(id);
    return row < 0 ? std::string() : utf8ToWindows1252(itemText(id, row));
}

void GroupDlg::label(int titleId, const std::vector<std::pair<int, int>>& controlTexts) {
    setTitle(say(titleId));
    for (const auto& [control, textId] : controlTexts) {
        setText(control, say(textId));
    }
}

std::string_view GroupDlg::say(int textId) const {
    return interfaceText(textId, languageOffset_);
}

bool GroupDlg::confirm(int titleId, std::string_view what) const {
    const std::string question = std::string(say(titleId)) + ": " + std::string(what) + " ?";
    return ui::showMessageBox(question, say(titleId), ui::MessageButtons::OkCancel,
                              ui::MessageIcon::Question) == ui::kIdOk;
}

void GroupDlg::askForAGroup() const {
    ui::showMessageBox(say(kPleaseGiveAGroup), "TAMBRELL", ui::MessageButtons::Ok,
                       ui::MessageIcon::Information);
}

void GroupDlg::report(const GroupOutcome& outcome) const {
    const std::string path = windows1252ToUtf8(outcome.path);
    std::string text;
    switch (outcome.change) {
        case GroupChange::Done:
            return;
        case GroupChange::EmptyName:
            text = say(kPleaseGiveAGroup);
            break;
        case GroupChange::UnusableName:
            text = say(kNotAFileName);
            break;
        case GroupChange::NameInUse:
            text = say(kNameInUse);
            break;
        case GroupChange::NoSuchGroup:
            text = fillIn(say(kNoSuchGroup), {path});
            break;
        case GroupChange::NoSuchEmployee:
            text = fillIn(say(kNoSuchEmployee), {path});
            break;
        case GroupChange::NoGroupDirectory:
            text = say(kNoImportDirectory);
            break;
        case GroupChange::FileFailed:
            text = fillIn(say(kCannotReadOrWrite), {path, describeFileError(outcome.error)});
            break;
    }
    const bool onlyAHint = outcome.change == GroupChange::EmptyName;
    ui::showMessageBox(text, "TAMBRELL", ui::MessageButtons::Ok,
                       onlyAHint ? ui::MessageIcon::Information : ui::MessageIcon::Stop);
}

}  // namespace tambrell
