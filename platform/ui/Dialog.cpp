#include "platform/ui/Dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <map>

#include "platform/Windows1252.h"
#include "platform/ui/MessageBox.h"

namespace tambrell::ui {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The templates were laid out for 8-point MS Sans Serif; where it is missing the system's
// sans-serif of that size stands in.
QFont dialogFont() {
    QFont font(QFontDatabase::families().contains("MS Sans Serif") ? "MS Sans Serif"
                                                                   : "Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// The dialog base units: the average width of the alphabet's letters and the line height.
struct BaseUnits {
    double x;
    double y;
};

BaseUnits baseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(width / 26 + 1) / 2.0, static_cast<double>(metrics.height())};
}

QRect pixels(const BaseUnits& units, int x, int y, int width, int height) {
    const auto horizontal = [&](int dlu) { return static_cast<int>(dlu * units.x / 4 + 0.5); };
    const auto vertical = [&](int dlu) { return static_cast<int>(dlu * units.y / 8 + 0.5); };
    return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

}  // namespace

// The window, which hands Enter and Escape to the dialog's logic instead of closing by itself.
class DialogWindow final : public QDialog {
public:
    explicit DialogWindow(Dialog& dialog) : dialog_(dialog) {}
    void accept() override;
    void reject() override;

private:
    Dialog& dialog_;
};

struct Dialog::Impl {
    DialogTemplate dialogTemplate;
    std::unique_ptr<DialogWindow> window;
    std::map<int, QWidget*> controls;
    std::map<int, std::unique_ptr<QTimer>> timers;
    QButtonGroup* radioGroup = nullptr;
    int result = 0;
    bool open = false;

    template <typename Widget>
    Widget* find(int id) const {
        const auto found = controls.find(id);
        return found == controls.end() ? nullptr : dynamic_cast<Widget*>(found->second);
    }
};

void DialogWindow::accept() {
    dialog_.onOk();
}

void DialogWindow::reject() {
    dialog_.onCancel();
}

void letPendingEventsThrough() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string fromWindows1252(std::string_view bytes) {
    const std::u16string text = windows1252ToUtf16(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::string toWindows1252(std::string_view utf8) {
    return utf16ToWindows1252(qt(utf8).toStdU16String());
}

Dialog::Dialog(DialogTemplate dialogTemplate) : impl_(std::make_unique<Impl>()) {
    impl_->dialogTemplate = std::move(dialogTemplate);
}

Dialog::~Dialog() = default;

namespace {

QWidget* makeControl(const ControlTemplate& c, QWidget* parent, QButtonGroup*& radioGroup) {
    const QString text = qt(c.text);
    switch (c.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(c.kind == ControlKind::DefaultPushButton);
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::Static: {
            auto* label =
                new QLabel((c.style & kNoPrefix) != 0 ? text : QString(text).remove('&'), parent);
            label->setAlignment((c.style & kCentered)       ? Qt::AlignHCenter | Qt::AlignTop
                                : (c.style & kRightAligned) ? Qt::AlignRight | Qt::AlignTop
                                                            : Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly((c.style & kReadOnly) != 0);
            if ((c.style & kDigitsOnly) != 0) {
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
            }
            if (c.lengthLimit > 0) {
                edit->setMaxLength(c.lengthLimit);
            }
            return edit;
        }
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::DropDownList:
            return new QComboBox(parent);
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, parent);
            if (radioGroup == nullptr || (c.style & kGroupStart) != 0) {
                radioGroup = new QButtonGroup(parent);
            }
            radioGroup->addButton(radio);
            return radio;
        }
        case ControlKind::WarningIcon: {
            auto* icon = new QLabel(parent);
            icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));
            return icon;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setTextVisible(false);
            return bar;
        }
    }
    return new QWidget(parent);
}

}  // namespace

void Dialog::create() {
    impl_->window = std::make_unique<DialogWindow>(*this);
    QDialog& window = *impl_->window;
    const QFont font = dialogFont();
    window.setFont(font);
    const BaseUnits units = baseUnits(font);
    const DialogTemplate& t = impl_->dialogTemplate;
    window.setWindowTitle(qt(t.title));
    window.setFixedSize(pixels(units, 0, 0, t.width, t.height).size());
    for (const ControlTemplate& c : t.controls) {
        QWidget* widget = makeControl(c, &window, impl_->radioGroup);
        widget->setGeometry(pixels(units, c.x, c.y, c.width, c.height));
        impl_->controls[c.id] = widget;
        wireNotifications(c, widget);
    }
    impl_->open = true;
    onInit();
    window.show();
}

void Dialog::wireNotifications(const ControlTemplate& c, QWidget* widget) {
    const int id = c.id;
    if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, [this, id] {
            if (id == kIdOk) {
                onOk();
            } else if (id == kIdCancel) {
                onCancel();
            } else {
                onCommand(id, Notification::Clicked);
            }
        });
    } else if (auto* list = dynamic_cast<QListWidget*>(widget)) {
        QObject::connect(list, &QListWidget::currentRowChanged,
                         [this, id] { onCommand(id, Notification::SelectionChanged); });
        QObject::connect(list, &QListWidget::itemDoubleClicked,
                         [this, id] { onCommand(id, Notification::DoubleClicked); });
    } else if (auto* combo = dynamic_cast<QComboBox*>(widget)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged,
                         [this, id] { onCommand(id, Notification::SelectionChanged); });
    }
}

int Dialog::runModal() {
    create();
    impl_->window->exec();
    return impl_->result;
}

void Dialog::endDialog(int code) {
    impl_->result = code;
    impl_->open = false;
    impl_->timers.clear();
    if (impl_->window != nullptr) {
        impl_->window->done(code);
    }
}

void Dialog::destroyWindow() {
    impl_->open = false;
    impl_->timers.clear();
    impl_->controls.clear();
    impl_->radioGroup = nullptr;
    impl_->window.reset();
}

int Dialog::windowHeight() const {
    return impl_->window->height();
}

void Dialog::setWindowHeight(int pixels) {
    impl_->window->setFixedHeight(pixels);
}

bool Dialog::isOpen() const {
    return impl_->open;
}

int Dialog::result() const {
    return impl_->result;
}

void Dialog::setTitle(std::string_view text) {
    impl_->window->setWindowTitle(qt(text));
}

std::string Dialog::title() const {
    return utf8(impl_->window->windowTitle());
}

void Dialog::setText(int id, std::string_view text) {
    if (auto* button = impl_->find<QAbstractButton>(id)) {
        button->setText(qt(text));
    } else if (auto* label = impl_->find<QLabel>(id)) {
        label->setText(qt(text));
    } else if (auto* edit = impl_->find<QLineEdit>(id)) {
        edit->setText(qt(text));
    } else if (auto* box = impl_->find<QGroupBox>(id)) {
        box->setTitle(qt(text));
    }
}

std::string Dialog::text(int id) const {
    if (auto* button = impl_->find<QAbstractButton>(id)) {
        return utf8(button->text());
    }
    if (auto* label = impl_->find<QLabel>(id)) {
        return utf8(label->text());
    }
    if (auto* edit = impl_->find<QLineEdit>(id)) {
        return utf8(edit->text());
    }
    if (auto* box = impl_->find<QGroupBox>(id)) {
        return utf8(box->title());
    }
    return {};
}

void Dialog::enable(int id, bool enabled) {
    if (QWidget* widget = control(id)) {
        widget->setEnabled(enabled);
    }
}

bool Dialog::isEnabled(int id) const {
    const QWidget* widget = control(id);
    return widget != nullptr && widget->isEnabled();
}

void Dialog::show(int id, bool shown) {
    if (QWidget* widget = control(id)) {
        widget->setVisible(shown);
    }
}

void Dialog::check(int id, bool checked) {
    if (auto* button = impl_->find<QAbstractButton>(id)) {
        button->setChecked(checked);
    }
}

bool Dialog::isChecked(int id) const {
    const auto* button = impl_->find<QAbstractButton>(id);
    return button != nullptr && button->isChecked();
}

int Dialog::addString(int id, std::string_view text) {
    if (auto* list = impl_->find<QListWidget>(id)) {
        list->addItem(qt(text));
        return list->count() - 1;
    }
    if (auto* combo = impl_->find<QComboBox>(id)) {
        combo->addItem(qt(text));
        return combo->count() - 1;
    }
    return -1;
}

void Dialog::insertString(int id, int row, std::string_view text) {
    if (auto* list = impl_->find<QListWidget>(id)) {
        list->insertItem(row, qt(text));
    } else if (auto* combo = impl_->find<QComboBox>(id)) {
        combo->insertItem(row, qt(text));
    }
}

void Dialog::deleteString(int id, int row) {
    if (auto* list = impl_->find<QListWidget>(id)) {
        delete list->takeItem(row);
    } else if (auto* combo = impl_->find<QComboBox>(id)) {
        combo->removeItem(row);
    }
}

std::string Dialog::itemText(int id, int row) const {
    if (const auto* list = impl_->find<QListWidget>(id)) {
        const QListWidgetItem* item = list->item(row);
        return item != nullptr ? utf8(item->text()) : std::string();
    }
    if (const auto* combo = impl_->find<QComboBox>(id)) {
        return utf8(combo->itemText(row));
    }
    return {};
}

int Dialog::count(int id) const {
    if (const auto* list = impl_->find<QListWidget>(id)) {
        return list->count();
    }
    const auto* combo = impl_->find<QComboBox>(id);
    return combo != nullptr ? combo->count() : 0;
}

int Dialog::currentSelection(int id) const {
    if (const auto* list = impl_->find<QListWidget>(id)) {
        return list->currentRow();
    }
    const auto* combo = impl_->find<QComboBox>(id);
    return combo != nullptr ? combo->currentIndex() : -1;
}

void Dialog::select(int id, int row) {
    if (auto* list = impl_->find<QListWidget>(id)) {
        list->setCurrentRow(row);
    } else if (auto* combo = impl_->find<QComboBox>(id)) {
        combo->setCurrentIndex(row);
    }
}

void Dialog::resetContent(int id) {
    if (auto* list = impl_->find<QListWidget>(id)) {
        list->clear();
    } else if (auto* combo = impl_->find<QComboBox>(id)) {
        combo->clear();
    }
}

int Dialog::findPrefix(int id, std::string_view prefix) const {
    const QString wanted = qt(prefix);
    for (int row = 0; row < count(id); ++row) {
        if (qt(itemText(id, row)).startsWith(wanted, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

void Dialog::setRange(int id, int low, int high) {
    if (auto* bar = impl_->find<QProgressBar>(id)) {
        bar->setRange(low, high);
    }
}

void Dialog::setPosition(int id, int position) {
    if (auto* bar = impl_->find<QProgressBar>(id)) {
        bar->setValue(position);
    }
}

int Dialog::position(int id) const {
    const auto* bar = impl_->find<QProgressBar>(id);
    return bar != nullptr ? bar->value() : 0;
}

void Dialog::setTimer(int id, int milliseconds) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] { onTimer(id); });
    timer->start(milliseconds);
    impl_->timers[id] = std::move(timer);
}

void Dialog::killTimer(int id) {
    impl_->timers.erase(id);
}

void Dialog::fireTimer(int id) {
    if (impl_->timers.count(id) != 0) {
        onTimer(id);
    }
}

QWidget* Dialog::control(int id) const {
    const auto found = impl_->controls.find(id);
    return found == impl_->controls.end() ? nullptr : found->second;
}

QWidget* Dialog::window() const {
    return impl_->window.get();
}

void Dialog::onOk() {
    endDialog(kIdOk);
}

void Dialog::onCancel() {
    endDialog(kIdCancel);
}

void Dialog::onCommand(int, Notification) {}

void Dialog::onTimer(int) {}

}  // namespace tambrell::ui
