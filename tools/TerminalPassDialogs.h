#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "conduit/app/PassDialogs.h"

namespace tambrell::tool {

class TerminalProgress;

// The dialogs of a pass on a terminal: messages on standard error, a countdown while the group
// file is held by another program, and a progress bar when standard error is a terminal.
class TerminalPassDialogs final : public PassDialogs {
public:
    // Messages start with "tambrell COMMAND: ".
    TerminalPassDialogs(std::string_view command, int waitSeconds, bool showProgress);
    ~TerminalPassDialogs() override;

    void showExportSettings() override {}
    bool waitForDataFile(ExportFile& file) override;
    void reportDataFileUnreadable(const std::string& path) override;
    void showMessage(std::string_view text) override;
    void showNotice(std::string_view text) override;
    ProgressDisplay* progress() override;

    [[nodiscard]] bool reportedProblems() const { return reportedProblems_; }

private:
    std::string prefix_;
    int waitSeconds_;
    std::unique_ptr<TerminalProgress> progress_;
    bool reportedProblems_ = false;
};

}  // namespace tambrell::tool
