#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Dialog.h"

class QWidget;

namespace tambrell {

// The progress window of long loops: one or two bars, each with a line such as
// "MA: 45% der 200 Termine übertragen.". Modeless and without Cancel; every progress call first
// lets waiting window messages through, and the owner window is disabled while it exists.
class ProgDlg final : public ui::Dialog {
public:
    static constexpr int kDefaultCaption = 501;

    // A caption id of 0 keeps the default caption.
    ProgDlg(int captionId, std::uint16_t languageOffset, bool singleBar);
    ~ProgDlg() override;

    void setCaptionId(int captionId);
    // The owner is `parent`, or the main window when there is none.
    bool Create(QWidget* parent);
    void Destroy();

    // The status is the prefix of the first line; UTF-8.
    void setStatus(std::string_view text);
    void setRange(int index, int lower, int upper);
    void setStep(int index, int step);
    void setPosition(int index, int position);
    void offsetPosition(int index, int delta);
    void step(int index);

    // The percentage line of bar `index`, as shown.
    [[nodiscard]] std::string line(int index) const;

protected:
    void onInit() override;
    void onOk() override {}
    void onCancel() override {}

private:
    void updateLine(int index, int position);

    int captionId_;
    std::uint16_t languageOffset_;
    bool singleBar_;
    std::string status_ = "EMP";
    std::string ofWord_;
    std::string unitText_;
    int lower_[2] = {0, 0};
    int upper_[2] = {100, 100};
    int step_[2] = {1, 1};
    int position_[2] = {0, 0};
};

}  // namespace tambrell
