#include "platform/ui/FolderBrowser.h"

#include <QFileDialog>
#include <QString>

namespace tambrell::ui {

namespace {

FolderResponder* responder = nullptr;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<std::string> browseForFolder(std::string_view title, std::string_view initialFolder) {
    if (responder != nullptr) {
        return responder->choose(title, initialFolder);
    }
    const QString folder = QFileDialog::getExistingDirectory(nullptr, qt(title), qt(initialFolder));
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder.toStdString();
}

void setFolderResponder(FolderResponder* newResponder) {
    responder = newResponder;
}

}  // namespace tambrell::ui
