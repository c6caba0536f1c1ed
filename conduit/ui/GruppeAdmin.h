#pragma once

#include <cstdint>

#include "platform/ui/Dialog.h"

namespace tambrell {

// The group administration: one button for each of its working dialogs, which create, delete and
// merge groups and remove employees from a group, each run modally in this dialog's language.
class GruppeAdmin final : public ui::Dialog {
public:
    static constexpr int kNewGroup = 1070;
    static constexpr int kDeleteGroup = 4;
    static constexpr int kMergeGroups = 5;
    static constexpr int kDeleteEmployee = 6;

    explicit GruppeAdmin(std::uint16_t languageOffset);

protected:
    void onInit() override;
    void onCommand(int id, ui::Notification notification) override;

private:
    template <typename WorkingDialog>
    void run();

    std::uint16_t languageOffset_;
};

}  // namespace tambrell
