#include "tools/TerminalProgress.h"

#include <algorithm>
#include <cstdio>

namespace tambrell::tool {

namespace {

constexpr int kWidth = 40;

int percentOf(std::size_t low, std::size_t high, std::size_t position) {
    if (high <= low) {
        return 100;
    }
    const std::size_t done = position < low ? 0 : position - low;
    return static_cast<int>(std::min<std::size_t>(done, high - low) * 100 / (high - low));
}

}  // namespace

void TerminalProgress::open(int, std::uint16_t, int bars) {
    bars_.assign(static_cast<std::size_t>(bars > 0 ? bars : 1), Bar{});
    shownPercent_ = -1;
}

void TerminalProgress::setRange(int bar, std::size_t low, std::size_t high) {
    if (static_cast<std::size_t>(bar) < bars_.size()) {
        bars_[static_cast<std::size_t>(bar)] = Bar{low, high, low};
    }
}

void TerminalProgress::setPosition(int bar, std::size_t position) {
    if (static_cast<std::size_t>(bar) < bars_.size()) {
        bars_[static_cast<std::size_t>(bar)].position = position;
    }
}

void TerminalProgress::step(int bar) {
    if (static_cast<std::size_t>(bar) < bars_.size()) {
        ++bars_[static_cast<std::size_t>(bar)].position;
        redraw();
    }
}

void TerminalProgress::setStatus(std::string_view text) {
    status_ = text;
    shownPercent_ = -1;
    redraw();
}

void TerminalProgress::close() {
    if (shownPercent_ >= 0) {
        std::fputc('\n', stderr);
    }
    bars_.clear();
    shownPercent_ = -1;
}

void TerminalProgress::redraw() {
    if (bars_.empty()) {
        return;
    }
    // The last bar follows the whole loop; redrawing only when its percentage changes keeps a
    // loop of many records from spending its time on the terminal.
    const Bar& total = bars_.back();
    const int percent = percentOf(total.low, total.high, total.position);
    if (percent == shownPercent_) {
        return;
    }
    shownPercent_ = percent;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%% %-12.12s", filled,
                 "########################################", kWidth - filled, "", percent,
                 status_.c_str());
    std::fflush(stderr);
}

}  // namespace tambrell::tool
