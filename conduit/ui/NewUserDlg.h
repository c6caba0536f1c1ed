#pragma once

#include <cstdint>
#include <string>

#include "conduit/app/HandheldUserIdentity.h"
#include "platform/ui/Dialog.h"

namespace tambrell {

class EmployeeList;
class ExportFile;
class Settings;

// Asks for the short name of a new handheld user of the group. Closes itself as Cancel after
// about half a minute without OK.
class NewUserDlg final : public ui::Dialog, public ShortNameAsker {
public:
    static constexpr int kTimer = 1;
    static constexpr int kShortName = 1046;

    explicit NewUserDlg(std::uint16_t languageOffset);

    // Identifies the handheld user `userName` (Windows-1252), asking with this dialog when the
    // group file and the settings do not know the user; the short name, or empty.
    std::string Identify(const std::string& userName, ExportFile& file, Settings& settings);

    std::string askShortName(const std::string& userName, const std::string& alias,
                             const EmployeeList& employees) override;
    // Sets up the question without running it, for `create` or `runModal`.
    void prepare(const std::string& userName, const std::string& alias,
                 const EmployeeList& employees);
    // The short name given, in Windows-1252; empty after Cancel.
    [[nodiscard]] const std::string& shortName() const { return shortName_; }

protected:
    void onInit() override;
    void onOk() override;
    void onCancel() override;
    void onTimer(int id) override;

private:
    std::uint16_t languageOffset_;
    std::string userName_;
    std::string alias_;
    std::string shortName_;
    const EmployeeList* employees_ = nullptr;
    std::uint16_t secondsLeft_ = 0;
};

}  // namespace tambrell
