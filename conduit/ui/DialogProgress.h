#pragma once

#include <memory>

#include "conduit/handheld/ProgressDisplay.h"

namespace tambrell {

class ProgDlg;

// The progress of the conduit's loops in the progress window.
class DialogProgress final : public ProgressDisplay {
public:
    DialogProgress();
    ~DialogProgress() override;

    void open(int captionId, std::uint16_t languageOffset, int bars) override;
    void setRange(int bar, std::size_t low, std::size_t high) override;
    void setPosition(int bar, std::size_t position) override;
    void step(int bar) override;
    // The status is export data: a short name in Windows-1252.
    void setStatus(std::string_view text) override;
    void close() override;

    [[nodiscard]] ProgDlg* dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<ProgDlg> dialog_;
};

}  // namespace tambrell
