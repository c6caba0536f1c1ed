#pragma once

#include "conduit/app/HandheldUserIdentity.h"
#include "conduit/app/PassDialogs.h"
#include "conduit/library/HostLog.h"

namespace tambrell {

// What a synchronisation shows when nobody watches the HotSync: every message goes into the
// host's log, a group file held by another program is waited for without a window, and no
// question is asked.
class HostLogDialogs final : public PassDialogs, public ShortNameAsker {
public:
    static constexpr int kHeldFileWaitSeconds = 120;

    explicit HostLogDialogs(const HostLog& log) : log_(log) {}

    void showExportSettings() override {}
    bool waitForDataFile(ExportFile& file) override;
    void reportDataFileUnreadable(const std::string& path) override;
    void showMessage(std::string_view text) override;
    void showNotice(std::string_view text) override;
    ProgressDisplay* progress() override { return nullptr; }

    [[nodiscard]] bool canAsk() const override { return false; }
    std::string askShortName(const std::string&, const std::string&, const EmployeeList&) override {
        return {};
    }

private:
    const HostLog& log_;
};

}  // namespace tambrell
