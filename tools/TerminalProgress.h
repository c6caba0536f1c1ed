#pragma once

#include "conduit/handheld/ProgressDisplay.h"

#include <string>
#include <vector>

namespace tambrell::tool {

// A progress bar on standard error, redrawn in place; for terminals only.
class TerminalProgress final : public ProgressDisplay {
public:
    void open(int captionId, std::uint16_t languageOffset, int bars) override;
    void setRange(int bar, std::size_t low, std::size_t high) override;
    void setPosition(int bar, std::size_t position) override;
    void step(int bar) override;
    void setStatus(std::string_view text) override;
    void close() override;

private:
    struct Bar {
        std::size_t low = 0;
        std::size_t high = 0;
        std::size_t position = 0;
    };
    void redraw();

    std::vector<Bar> bars_;
    std::string status_;
    int shownPercent_ = -1;
};

}  // namespace tambrell::tool
