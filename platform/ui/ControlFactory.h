#pragma once

#include <QLabel>
#include <functional>

#include "platform/ui/DialogTemplate.h"

class QButtonGroup;

namespace tambrell::ui {

// A static text. With the notify style it takes the mouse and reports clicks and double-clicks;
// without it the mouse passes through to the dialog's surface.
class StaticText final : public QLabel {
public:
    StaticText(const QString& text, bool notify, QWidget* parent);
    void setNotify(bool notify) { notify_ = notify; }

    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool notify_;
};

// The widget of one template control; the radio buttons of one group share `radioGroup`.
QWidget* makeControl(const ControlTemplate& control, QWidget* parent, QButtonGroup*& radioGroup);

}  // namespace tambrell::ui
