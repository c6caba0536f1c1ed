#include "conduit/ui/DialogProgress.h"

#include <algorithm>
#include <limits>

#include "conduit/ui/ProgDlg.h"
#include "platform/Windows1252.h"

namespace tambrell {

namespace {

int clampToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

DialogProgress::DialogProgress() = default;

DialogProgress::~DialogProgress() = default;

void DialogProgress::open(int captionId, std::uint16_t languageOffset, int bars) {
    dialog_ = std::make_unique<ProgDlg>(0, languageOffset, bars == 1);
    dialog_->setCaptionId(captionId);
    dialog_->Create(nullptr);
}

void DialogProgress::setRange(int bar, std::size_t low, std::size_t high) {
    if (dialog_ != nullptr) {
        dialog_->setRange(bar, clampToInt(low), clampToInt(high));
    }
}

void DialogProgress::setPosition(int bar, std::size_t position) {
    if (dialog_ != nullptr) {
        dialog_->setPosition(bar, clampToInt(position));
    }
}

void DialogProgress::step(int bar) {
    if (dialog_ != nullptr) {
        dialog_->step(bar);
    }
}

void DialogProgress::setStatus(std::string_view text) {
    if (dialog_ != nullptr) {
        dialog_->setStatus(windows1252ToUtf8(text));
    }
}

void DialogProgress::close() {
    dialog_.reset();
}

}  // namespace tambrell
