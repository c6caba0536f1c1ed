#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "conduit/ui/HyperLink.h"
#include "platform/ui/Dialog.h"

namespace tambrell {

class ConduitReg;
class Settings;

// The options: the HotSync action and its default, the import and working directories, which
// appointments go to the handheld, how private ones are shown, and the language of the whole
// interface. Nothing is stored until OK.
class OptionsDlg final : public ui::Dialog {
public:
    static constexpr int kActionSync = 1028;
    static constexpr int kActionReadPlus = 1031;
    static constexpr int kActionRead = 1032;
    static constexpr int kActionNothing = 1029;
    static constexpr int kAsDefault = 1030;
    static constexpr int kImportDirectory = 1024;
    static constexpr int kBrowseImport = 1025;
    static constexpr int kWorkingDirectory = 1026;
    static constexpr int kBrowseWorking = 1027;
    static constexpr int kAppointmentsGroup = 1059;
    static constexpr int kPrivateAppointments = 1070;
    static constexpr int kYearlyAppointments = 1069;
    static constexpr int kOldEntries = 1041;
    static constexpr int kOldEntryDays = 1039;
    static constexpr int kNewEntries = 1044;
    static constexpr int kPrivateGroup = 1064;
    static constexpr int kPrivateAsText = 1035;
    static constexpr int kPrivateRenamed = 1036;
    static constexpr int kPrivateDropped = 1037;
    static constexpr int kPrivateName = 1034;
    static constexpr int kLanguage = 1075;
    static constexpr int kLink = 1084;

    // Runs the group administration modally in the language given. The export settings dialog,
    // which owns both, sets it to run `GruppeAdmin`.
    using GroupAdministration = std::function<void(std::uint16_t languageOffset)>;

    explicit OptionsDlg(std::uint16_t languageOffset);
    ~OptionsDlg() override;

    void setGroupAdministration(GroupAdministration run) { groupAdministration_ = std::move(run); }
    // The language the dialog shows now; it reaches the registry only with OK.
    [[nodiscard]] std::uint16_t languageOffset() const { return languageOffset_; }

protected:
    void onInit() override;
    void onOk() override;
    void onCancel() override;
    void onCommand(int id, ui::Notification notification) override;
    void onSurfaceDoubleClick(ui::MouseButton button) override;

private:
    void showSettings();
    void label();
    void fillNewEntries();
    void updateEnabling();
    void onActionChosen(int id);
    void onLanguageChosen();
    void onBrowseFolder(int edit, int other, int titleId);
    [[nodiscard]] int chosenRow(int id) const;
    [[nodiscard]] std::string directoryText(int edit, const std::string& shown,
                                            const std::string& stored) const;
    [[nodiscard]] bool privateNameFitsTheHandheld() const;
    void storeChoices(Settings& target) const;
    void closeWith(int code);

    std::uint16_t languageOffset_;
    std::uint16_t loadedLanguageOffset_ = 0;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ConduitReg> registration_;
    HyperLink link_;
    std::string shownImportDirectory_;
    std::string shownWorkingDirectory_;
    GroupAdministration groupAdministration_;
    bool labelling_ = false;
};

}  // namespace tambrell
