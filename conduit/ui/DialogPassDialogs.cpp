#include "conduit/ui/DialogPassDialogs.h"

#include "conduit/data/ExportFile.h"
#include "conduit/ui/ExportDlg.h"
#include "conduit/ui/FileInUseDlg.h"
#include "conduit/ui/InterfaceTexts.h"
#include "platform/Windows1252.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

void DialogPassDialogs::showExportSettings() {
    ExportDlg dialog(languageOffset_);
    dialog.runModal();
}

bool DialogPassDialogs::waitForDataFile(ExportFile& file) {
    FileInUseDlg dialog(file, 0);
    return dialog.runModal() == ui::kIdOk && file.isOpen();
}

void DialogPassDialogs::reportDataFileUnreadable(const std::string&) {
    ui::showMessageBox("Can't open DATAFILE", kProgramTitle, ui::MessageButtons::Ok,
                       ui::MessageIcon::Information);
}

void DialogPassDialogs::showMessage(std::string_view text) {
    showNotice(windows1252ToUtf8(text));
}

void DialogPassDialogs::showProblem(int textId, const std::vector<std::string>& details) {
    std::vector<std::string> shown;
    for (const std::string& detail : details) {
        shown.push_back(windows1252ToUtf8(detail));
    }
    showNotice(fillIn(interfaceText(textId, languageOffset_), shown));
}

void DialogPassDialogs::showNotice(std::string_view text) {
    ui::showMessageBox(text, "TAMBRELL Conduit:", ui::MessageButtons::Ok,
                       ui::MessageIcon::Exclamation);
}

}  // namespace tambrell
