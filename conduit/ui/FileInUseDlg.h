#pragma once

#include <cstdint>

#include "platform/ui/Dialog.h"

namespace tambrell {

class ExportFile;

// Waits while another program holds the group file: tries to open it once a second for about two
// minutes, showing the seconds left in the title. Ends with OK when the file is open, with Cancel
// (the file then closed) when the user gives up or the time is over.
class FileInUseDlg final : public ui::Dialog {
public:
    static constexpr int kTimer = 2;

    FileInUseDlg(ExportFile& file, std::uint16_t languageOffset);

protected:
    void onInit() override;
    void onCancel() override;
    void onTimer(int id) override;

private:
    ExportFile& file_;
    std::uint16_t languageOffset_;
    std::uint16_t secondsLeft_ = 0;
};

}  // namespace tambrell
