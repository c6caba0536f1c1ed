#pragma once

#include <cstdint>

#include "conduit/app/PassDialogs.h"
#include "conduit/ui/DialogProgress.h"

namespace tambrell {

// What a pass shows in the conduit program: message boxes, the file-in-use dialog and the
// progress window, in the language of the offset.
class DialogPassDialogs final : public PassDialogs {
public:
    explicit DialogPassDialogs(std::uint16_t languageOffset) : languageOffset_(languageOffset) {}

    // The pass goes on with what is stored however the dialog was closed.
    void showExportSettings() override;
    bool waitForDataFile(ExportFile& file) override;
    void reportDataFileUnreadable(const std::string& path) override;
    void showMessage(std::string_view text) override;
    void showNotice(std::string_view text) override;
    void showProblem(int textId, const std::vector<std::string>& details) override;
    ProgressDisplay* progress() override { return &progress_; }

private:
    std::uint16_t languageOffset_;
    DialogProgress progress_;
};

}  // namespace tambrell
