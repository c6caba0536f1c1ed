#include "platform/ui/MessageBox.h"

#include <QMessageBox>
#include <QString>

#include "platform/ui/Dialog.h"

namespace tambrell::ui {

namespace {

MessageResponder* responder = nullptr;

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

int showOnScreen(const MessageBoxRequest& request) {
    QMessageBox box(qtIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text));
    box.setStandardButtons(request.buttons == MessageButtons::OkCancel
                               ? QMessageBox::Ok | QMessageBox::Cancel
                               : QMessageBox::Ok);
    placeAbove(box, mainWindow());
    return box.exec() == QMessageBox::Ok ? kIdOk : kIdCancel;
}

}  // namespace

int showMessageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                   MessageIcon icon) {
    const MessageBoxRequest request{std::string(text), std::string(caption), buttons, icon};
    return responder != nullptr ? responder->answer(request) : showOnScreen(request);
}

void setMessageResponder(MessageResponder* newResponder) {
    responder = newResponder;
}

}  // namespace tambrell::ui
