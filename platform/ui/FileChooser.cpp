#include "platform/ui/FileChooser.h"

#include <QFileDialog>
#include <QString>

namespace tambrell::ui {

namespace {

FileResponder* responder = nullptr;

}  // namespace

std::optional<std::string> chooseFileToOpen(std::string_view defaultName) {
    if (responder != nullptr) {
        return responder->chooseToOpen(defaultName);
    }
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectFile(
        QString::fromUtf8(defaultName.data(), static_cast<qsizetype>(defaultName.size())));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

void setFileResponder(FileResponder* newResponder) {
    responder = newResponder;
}

}  // namespace tambrell::ui
