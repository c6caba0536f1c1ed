#pragma once

#include <string>
#include <vector>

#include "conduit/handheld/ProgressDisplay.h"

namespace tambrell::test {

// A progress display that keeps its calls, and counts the steps of each bar.
class RecordingProgress final : public ProgressDisplay {
public:
    void open(int captionId, std::uint16_t, int bars) override {
        calls.push_back("open " + std::to_string(captionId) + " " + std::to_string(bars));
    }
    void setRange(int bar, std::size_t low, std::size_t high) override {
        calls.push_back("range " + std::to_string(bar) + " " + std::to_string(low) + ".." +
                        std::to_string(high));
    }
    void setPosition(int bar, std::size_t position) override {
        calls.push_back("position " + std::to_string(bar) + " " + std::to_string(position));
    }
    void step(int bar) override { ++steps[bar]; }
    void setStatus(std::string_view text) override {
        calls.push_back("status " + std::string(text));
    }
    void close() override { calls.push_back("close"); }

    std::vector<std::string> calls;
    std::size_t steps[2] = {0, 0};
};

}  // namespace tambrell::test
