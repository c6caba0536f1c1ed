#include "conduit/ui/GruppeAdmin.h"

#include <memory>
#include <utility>

#include "conduit/ui/DeleteEmployeeDlg.h"
#include "conduit/ui/DeleteGroupDlg.h"
#include "conduit/ui/InterfaceTexts.h"
#include "conduit/ui/MergeGroupsDlg.h"
#include "conduit/ui/NewGroupDlg.h"

namespace tambrell {

namespace {

ui::DialogTemplate adminTemplate() {
    using ui::ControlKind;
    using G = GruppeAdmin;
    return {"Gruppe Admin",
            178,
            116,
            {
                {1068, ControlKind::GroupBox, "", 7, 7, 74, 75},
                {G::kNewGroup, ControlKind::PushButton, "", 18, 20, 53, 14},
                {G::kDeleteGroup, ControlKind::PushButton, "", 18, 40, 53, 14},
                {G::kMergeGroups, ControlKind::PushButton, "", 18, 59, 53, 14},
                {1080, ControlKind::GroupBox, "", 97, 7, 74, 75},
                {G::kDeleteEmployee, ControlKind::PushButton, "", 108, 40, 53, 14},
                {ui::kIdOk, ControlKind::DefaultPushButton, "", 62, 95, 53, 14},
            }};
}

}  // namespace

GruppeAdmin::GruppeAdmin(std::uint16_t languageOffset)
    : ui::Dialog(adminTemplate()), languageOffset_(languageOffset) {}

void GruppeAdmin::onInit() {
    setTitle(interfaceText(908, languageOffset_));
    const std::pair<int, int> texts[] = {
        {1068, 102},         {1080, 911},         {kNewGroup, 901},
        {kMergeGroups, 905}, {kDeleteGroup, 906}, {kDeleteEmployee, 906},
        {ui::kIdOk, 1},
    };
    for (const auto& [control, textId] : texts) {
        setText(control, interfaceText(textId, languageOffset_));
    }
}

void GruppeAdmin::onCommand(int id, ui::Notification notification) {
    if (notification != ui::Notification::Clicked) {
        return;
    }
    switch (id) {
        case kNewGroup:
            run<NewGroupDlg>();
            return;
        case kDeleteGroup:
            run<DeleteGroupDlg>();
            return;
        case kMergeGroups:
            run<MergeGroupsDlg>();
            return;
        case kDeleteEmployee:
            run<DeleteEmployeeDlg>();
            return;
        default:
            return;
    }
}

// Each working dialog reads the settings afresh when it is made, so it sees what the one before
// it changed.
template <typename WorkingDialog>
void GruppeAdmin::run() {
    const auto dialog = std::make_unique<WorkingDialog>(languageOffset_);
    dialog->runModal();
}

}  // namespace tambrell
