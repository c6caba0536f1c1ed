#include "conduit/ui/ProgDlg.h"

#include <algorithm>

#include "conduit/ui/InterfaceTexts.h"

namespace tambrell {

namespace {

constexpr int kLine[2] = {1004, 1007};
constexpr int kBar[2] = {1003, 1005};
constexpr int kOfWord = 503;
constexpr int kUnitText = 504;

ui::DialogTemplate progressTemplate() {
    using ui::ControlKind;
    return {"",
            190,
            76,
            {
                {kLine[0], ControlKind::Static, " 0 %", 11, 3, 158, 8},
                {kBar[0], ControlKind::ProgressBar, "", 11, 15, 167, 15},
                {kLine[1], ControlKind::Static, " 0 %", 11, 36, 158, 8},
                {kBar[1], ControlKind::ProgressBar, "", 11, 46, 167, 15},
            },
            false};
}

int barIndex(int index) {
    return index == 1 ? 1 : 0;
}

}  // namespace

ProgDlg::ProgDlg(int captionId, std::uint16_t languageOffset, bool singleBar)
    : ui::Dialog(progressTemplate()),
      captionId_(captionId != 0 ? captionId : kDefaultCaption),
      languageOffset_(languageOffset),
      singleBar_(singleBar),
      ofWord_(interfaceText(kOfWord, languageOffset)),
      unitText_(interfaceText(kUnitText, languageOffset)) {}

ProgDlg::~ProgDlg() {
    Destroy();
}

void ProgDlg::setCaptionId(int captionId) {
    captionId_ = captionId + languageOffset_;
}

bool ProgDlg::Create(QWidget* parent) {
    createModeless(parent);
    return true;
}

void ProgDlg::Destroy() {
    if (window() != nullptr) {
        destroyWindow();
    }
}

void ProgDlg::onInit() {
    for (int index = 0; index < 2; ++index) {
        Dialog::setRange(kBar[index], lower_[index], upper_[index]);
        Dialog::setPosition(kBar[index], lower_[index]);
    }
    setTitle(interfaceText(captionId_));
    // One bar: the window keeps only its upper half, with bar 0 and its line.
    if (singleBar_) {
        setWindowHeight(windowHeight() / 2 + 10);
        show(kLine[1], false);
        show(kBar[1], false);
    }
}

void ProgDlg::setStatus(std::string_view text) {
    status_ = text;
}

void ProgDlg::setRange(int index, int lower, int upper) {
    const int i = barIndex(index);
    lower_[i] = lower;
    upper_[i] = upper;
    Dialog::setRange(kBar[i], lower, upper);
}

void ProgDlg::setStep(int index, int step) {
    step_[barIndex(index)] = step;
}

void ProgDlg::setPosition(int index, int position) {
    ui::letPendingEventsThrough();
    const int i = barIndex(index);
    position_[i] = position;
    Dialog::setPosition(kBar[i], position);
    updateLine(i, position);
}

void ProgDlg::offsetPosition(int index, int delta) {
    const int i = barIndex(index);
    setPosition(i, position_[i] + delta);
}

void ProgDlg::step(int index) {
    const int i = barIndex(index);
    setPosition(i, position_[i] + step_[i]);
}

std::string ProgDlg::line(int index) const {
    return text(kLine[barIndex(index)]);
}

void ProgDlg::updateLine(int index, int position) {
    const std::string prefix = index == 1 || singleBar_ ? std::string() : status_ + ": ";
    // The caller keeps the range at least 1 wide and the position at or above its start; the
    // guards only keep a wrong call from dividing by zero.
    const std::int64_t span =
        std::max<std::int64_t>(std::int64_t{upper_[index]} - lower_[index], 1);
    const std::int64_t done = std::max<std::int64_t>(std::int64_t{position} - lower_[index], 0);
    std::int64_t percent = done * 100 / span;
    if (percent != 100) {
        percent %= 100;
    }
    setText(kLine[index], prefix + std::to_string(percent) + "% " + ofWord_ + " " +
                              std::to_string(span) + " " + unitText_);
}

}  // namespace tambrell
