/*
 * Asks the user before uninstalling and then shows the result. The texts are fixed to the stored
 * language before anything is removed. Uninstaller does the removal, and its report both fills the
 * final message and decides the result.
 */
#include "install/uninstall/AttendedUninstall.h"

#include "install/uninstall/UninstallLanguage.h"
#include "install/uninstall/UninstallTexts.h"
#include "install/uninstall/Uninstaller.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

AttendedUninstall::AttendedUninstall(bool removeSettings) : removeSettings_(removeSettings) {}

AttendedUninstall::Result AttendedUninstall::run() {
    // Read before the uninstall, which may take the language with the settings.
    const UninstallTexts texts(storedUninstallLanguage());
    // Any answer but OK cancels, and report_ then stays as it was constructed.
    if (ui::showMessageBox(texts.question(), UninstallTexts::caption(),
                           ui::MessageButtons::OkCancel, ui::MessageIcon::Question) != ui::kIdOk) {
        return Result::Cancelled;
    }
    report_ = Uninstaller(removeSettings_).run();
    const bool succeeded = report_.succeeded();
    // The icon follows the same succeeded() that sets the result, so a Stop icon always goes with
    // Result::Failed.
    ui::showMessageBox(texts.summary(report_), UninstallTexts::caption(), ui::MessageButtons::Ok,
                       succeeded ? ui::MessageIcon::Information : ui::MessageIcon::Stop);
    return succeeded ? Result::Removed : Result::Failed;
}

}  // namespace tambrell
