#pragma once

#include <cstdint>
#include <memory>

#include "conduit/ui/GroupDlg.h"

namespace tambrell {

class ExportFile;

// Removes an employee's records from a group file, after asking. Shows the chosen group's
// employees as its file stands, and stays open for further removals until the user closes it.
class DeleteEmployeeDlg final : public GroupDlg {
public:
    static constexpr int kGroups = 1005;
    static constexpr int kNames = 1009;
    static constexpr int kShortNames = 1016;

    explicit DeleteEmployeeDlg(std::uint16_t languageOffset);
    ~DeleteEmployeeDlg() override;

protected:
    void onInit() override;
    void onOk() override;
    void onCommand(int id, ui::Notification notification) override;

private:
    void SelectGroup();
    void FillEmployeeLists();
    void onRowChosen(int list, int other);

    std::unique_ptr<ExportFile> file_;
    bool fillingGroups_ = false;
};

}  // namespace tambrell
