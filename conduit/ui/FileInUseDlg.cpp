#include "conduit/ui/FileInUseDlg.h"

#include <cerrno>

#include "conduit/data/ExportFile.h"
#include "conduit/ui/InterfaceTexts.h"

namespace tambrell {

namespace {

constexpr int kMessage = 1049;
constexpr std::uint16_t kWaitSeconds = 120;
constexpr int kSecondsUntilTimeout = 301;
constexpr int kFileInUse = 302;

ui::DialogTemplate fileInUseTemplate() {
    using ui::ControlKind;
    return {"TAMBRELL:",
            282,
            29,
            {
                {0, ControlKind::Icon, "146", 4, 3, 20, 20},
                {kMessage, ControlKind::Static, "", 30, 10, 184, 8},
                {ui::kIdCancel, ControlKind::PushButton, "", 225, 7, 50, 15},
            }};
}

}  // namespace

FileInUseDlg::FileInUseDlg(ExportFile& file, std::uint16_t languageOffset)
    : ui::Dialog(fileInUseTemplate()), file_(file), languageOffset_(languageOffset) {}

void FileInUseDlg::onInit() {
    setText(kMessage, interfaceText(kFileInUse, languageOffset_));
    setText(ui::kIdCancel, interfaceText(ui::kIdCancel, languageOffset_));
    secondsLeft_ = kWaitSeconds;
    setTimer(kTimer, 1000);
}

void FileInUseDlg::onTimer(int id) {
    if (id != kTimer) {
        return;
    }
    // The first tick only counts down, so the first retry comes two seconds after opening.
    if (secondsLeft_ >= 1 && secondsLeft_ < kWaitSeconds) {
        setTitle("TAMBRELL (" + std::to_string(secondsLeft_) + " " +
                 std::string(interfaceText(kSecondsUntilTimeout, languageOffset_)) + ")");
        if (file_.Reopen()) {
            endDialog(ui::kIdOk);
            return;
        }
        // Only another program's hold ends by waiting.
        if (file_.openError() != EBUSY) {
            killTimer(kTimer);
            onCancel();
            return;
        }
    } else if (secondsLeft_ == 0) {
        killTimer(kTimer);
        onCancel();
        return;
    }
    --secondsLeft_;
}

void FileInUseDlg::onCancel() {
    file_.Close();
    endDialog(ui::kIdCancel);
}

}  // namespace tambrell
