#pragma once

#include <string_view>

#include "install/ConduitInstaller.h"
#include "platform/ui/Dialog.h"

namespace tambrell::install {

// The installer's one window: it asks for the language, installs on OK and then offers only
// Finish. Before the installation, quitting asks first.
class SetupDlg final : public ui::Dialog {
public:
    static constexpr int kReadyText = 1000;
    static constexpr int kInstructions = 1001;
    static constexpr int kLanguageList = 1002;
    static constexpr int kRunSetupNow = 1003;

    SetupDlg();

    [[nodiscard]] bool beforeInstall() const { return beforeInstall_; }
    [[nodiscard]] const ConduitInstaller& installer() const { return installer_; }

protected:
    void onInit() override;
    void onOk() override;
    void onCancel() override;
    void onCommand(int id, ui::Notification notification) override;

private:
    void SetTexts();
    void ChangeLanguage();
    void Install();
    void showOutcome(const InstallOutcome& outcome);
    void showFinished();
    [[nodiscard]] std::string_view localText(int textId) const;

    ConduitInstaller installer_;
    bool beforeInstall_ = true;
    // Set while the list is filled and selected by the program, which is no choice of the user.
    bool settingUpList_ = false;
};

}  // namespace tambrell::install
