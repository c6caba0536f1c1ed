/*
 * Turns each control of a dialog template into a Qt widget of the matching kind. It applies the
 * template's style bits for alignment, read-only and digit-only fields, length limits, default
 * buttons and radio groups. StaticText serves static texts: with notify set it consumes the mouse
 * and turns a left-button release inside it into onClick and a double-click into onDoubleClick.
 * The caller passes one radio-group pointer through all controls of a dialog so that successive
 * radio buttons share a group.
 */
#include "platform/ui/ControlFactory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "platform/ui/Resources.h"

namespace tambrell::ui {

StaticText::StaticText(const QString& text, bool notify, QWidget* parent)
    : QLabel(text, parent), notify_(notify) {}

void StaticText::mousePressEvent(QMouseEvent* event) {
    if (notify_) {
        // Accepting the press makes this label receive the matching release, which
        // mouseReleaseEvent needs in order to report a click.
        event->accept();
    } else {
        QLabel::mousePressEvent(event);
    }
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
    if (!notify_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // A release outside the label, after dragging off it, reports no click; neither does any
    // button other than the left.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

void StaticText::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!notify_) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (onDoubleClick) {
        onDoubleClick();
    }
}

namespace {

QWidget* makeStatic(const ControlTemplate& c, const QString& text, QWidget* parent) {
    // Without kNoPrefix, every '&' is removed from the text, doubled ones too.
    auto* label = new StaticText((c.style & kNoPrefix) != 0 ? text : QString(text).remove('&'),
                                 (c.style & kNotify) != 0, parent);
    // Static texts break their lines at word boundaries, as those of the templates do.
    label->setWordWrap(true);
    const Qt::Alignment vertical = (c.style & kCenterImage) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
    // kCentered wins over kRightAligned when both are set.
    label->setAlignment((c.style & kCentered)       ? Qt::AlignHCenter | vertical
                        : (c.style & kRightAligned) ? Qt::AlignRight | vertical
                                                    : Qt::AlignLeft | vertical);
    return label;
}

QWidget* makeEdit(const ControlTemplate& c, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    if ((c.style & kReadOnly) != 0) {
        // A field to read, not to type in: it looks like the surface behind it, and the tab key
        // and the first focus pass it by.
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        // The Base role paints the field's interior, so copying the Window colour into it makes
        // the field match the surface.
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    if ((c.style & kDigitsOnly) != 0) {
        // The pattern also accepts empty text, so the field can be cleared; the edit owns the
        // validator.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    }
    // A limit of zero or less leaves Qt's own maximum length in place.
    if (c.lengthLimit > 0) {
        edit->setMaxLength(c.lengthLimit);
    }
    return edit;
}

QWidget* makePicture(const QPixmap& picture, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A drop-down's template height includes its list; the closed box is one line high.
QComboBox* makeDropDown(bool editable, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

}  // namespace

QWidget* makeControl(const ControlTemplate& c, QWidget* parent, QButtonGroup*& radioGroup) {
    const QString text = QString::fromStdString(c.text);
    switch (c.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(c.kind == ControlKind::DefaultPushButton);
            // With auto-default, a focused button would act as default too; turning it off leaves
            // only the template's default button marked isDefault, which the dialog's Enter
            // handling looks for.
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::Static:
            return makeStatic(c, text, parent);
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::Edit:
            return makeEdit(c, text, parent);
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::DropDownList:
        case ControlKind::DropDownCombo:
            return makeDropDown(c.kind == ControlKind::DropDownCombo, parent);
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, parent);
            // A new group starts at the first radio button or at one marked kGroupStart. Controls
            // of other kinds between radio buttons do not end the group. The group is a child of
            // `parent` and is deleted with it.
            if (radioGroup == nullptr || (c.style & kGroupStart) != 0) {
                radioGroup = new QButtonGroup(parent);
            }
            radioGroup->addButton(radio);
            return radio;
        }
        case ControlKind::Icon:
            // The control's text holds the resource number; text that is not a number gives 0.
            return makePicture(iconResource(text.toInt()), parent);
        case ControlKind::Bitmap:
            return makePicture(bitmapResource(text.toInt()), parent);
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setTextVisible(false);
            return bar;
        }
    }
    // Reached only for a kind value outside the cases above, which gets an empty widget.
    return new QWidget(parent);
}

}  // namespace tambrell::ui
