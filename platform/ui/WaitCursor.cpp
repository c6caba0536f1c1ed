#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tambrell::ui {

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace tambrell::ui
