/*
 * Runs a dialog described by a DialogTemplate on Qt. create builds a fixed-size window with one
 * widget per template control, kept in a map by control id, then calls onInit, sets a first focus
 * and shows the window. Widget signals and timers come back through wireNotifications and setTimer
 * into the hooks onOk, onCancel, onCommand and onTimer. The accessors find a control by id and
 * cast it to the widget kind they serve, doing nothing or returning an empty value for unknown ids
 * or other kinds. runModal and createModeless disable an owner window while the dialog lives, and
 * theMainWindow names the dialog used as the default owner.
 */
#include "platform/ui/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <map>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/Resources.h"

namespace tambrell::ui {

namespace {

// The explicit size means a view that is not zero-terminated converts exactly as given.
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
    // The letters' total width is divided by 26 in integers, then (n + 1) / 2.0 is taken in
    // floating point: 312 pixels give 12, then 6.5 pixels per unit.
    return {(width / 26 + 1) / 2.0, static_cast<double>(metrics.height())};
}

QRect pixels(const BaseUnits& units, int x, int y, int width, int height) {
    // Four horizontal dialog units make one base-unit width and eight vertical ones make one line
    // height, rounded to the nearest pixel. With units of 6.5 by 13, a width of 100 gives 162.5 +
    // 0.5 = 163 pixels and a height of 14 gives 22.75 + 0.5 = 23.
    const auto horizontal = [&](int dlu) { return static_cast<int>(dlu * units.x / 4 + 0.5); };
    const auto vertical = [&](int dlu) { return static_cast<int>(dlu * units.y / 8 + 0.5); };
    return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

// The dialog that mainWindow() answers for, used as the default owner; that dialog's destructor
// clears it so it does not outlive the dialog.
Dialog* theMainWindow = nullptr;

Qt::WindowFlags windowFlags(const DialogTemplate& t) {
    // Without the system menu only the title bar is requested, which leaves out the close button.
    if (t.systemMenu) {
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowCloseButtonHint;
    }
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void clickIfUsable(QPushButton* button) {
    // Enter does nothing on a disabled or hidden button.
    if (button != nullptr && button->isEnabled() && button->isVisible()) {
        button->click();
    }
}

}  // namespace

QWidget* mainWindow() {
    return theMainWindow != nullptr ? theMainWindow->window() : nullptr;
}

void placeAbove(QWidget& window, QWidget* owner) {
    // Nothing to do without an owner, or when the owner is this window itself. That is the case
    // for the main dialog, whose own build finds itself through mainWindow().
    if (owner == nullptr || owner == &window) {
        return;
    }
    // The owner is no Qt parent: a disabled parent would disable the window above it as well.
    window.winId();  // makes the window's handle
    // The transient parent keeps this window above the owner's top-level window.
    window.windowHandle()->setTransientParent(owner->window()->windowHandle());
}

// The window, which hands Enter and Escape to the dialog's logic instead of closing by itself.
class DialogWindow final : public QDialog {
public:
    explicit DialogWindow(Dialog& dialog) : dialog_(dialog) {}
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void pressButtonForEnter();

    Dialog& dialog_;
};

struct Dialog::Impl {
    DialogTemplate dialogTemplate;
    // Owns the window and, through Qt parenting, every widget in `controls`.
    std::unique_ptr<DialogWindow> window;
    // Pointers to the window's children, valid only while `window` lives; destroyWindow clears
    // them before resetting it.
    std::map<int, QWidget*> controls;
    // Because the map owns the timers, erasing one stops and deletes it.
    std::map<int, std::unique_ptr<QTimer>> timers;
    // Handlers here take precedence over the default routing in clicked.
    std::map<int, std::function<void()>> clickHandlers;
    QButtonGroup* radioGroup = nullptr;
    // QPointer turns null when the widget is deleted, so an owner that has gone is neither placed
    // above nor re-enabled.
    QPointer<QWidget> owner;
    // Set only when this dialog did the disabling, so enableOwner leaves alone an owner that was
    // disabled before.
    QPointer<QWidget> disabledOwner;
    // The code passed to endDialog; 0 until then.
    int result = 0;
    bool open = false;

    template <typename Widget>
    Widget* find(int id) const {
        const auto found = controls.find(id);
        // dynamic_cast yields null when the id names a widget of another kind, and every accessor
        // treats that like an unknown id.
        return found == controls.end() ? nullptr : dynamic_cast<Widget*>(found->second);
    }
};

// QDialog calls accept and reject, the latter also for Escape. Routing both to the hooks means the
// window closes only when a hook ends the dialog.
void DialogWindow::accept() {
    dialog_.onOk();
}

void DialogWindow::reject() {
    dialog_.onCancel();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is dropped so that the keypad's Enter counts as plain Enter; Enter with
    // Shift, Ctrl or Alt goes on to QDialog's own handling.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        pressButtonForEnter();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A push button that has the focus is what the user means; the default button only stands in
// when the focus is elsewhere, so Enter on Cancel cancels.
void DialogWindow::pressButtonForEnter() {
    // Only push buttons count here; with the focus in an edit or a list, Enter falls through to
    // the default button.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        clickIfUsable(focused);
        return;
    }
    // The first default button found decides, even when it is disabled or hidden, in which case
    // Enter does nothing.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            clickIfUsable(button);
            return;
        }
    }
}

void DialogWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only double-clicks that reach the window itself arrive here, not those a child widget takes;
    // the middle button is ignored.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        dialog_.onSurfaceDoubleClick(event->button() == Qt::LeftButton ? MouseButton::Left
                                                                       : MouseButton::Right);
    }
}

// Runs every pending event now, so queued clicks, timer ticks and repaints happen during a long
// operation; their handlers may re-enter the dialog.
void letPendingEventsThrough() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Dialog::Dialog(DialogTemplate dialogTemplate) : impl_(std::make_unique<Impl>()) {
    impl_->dialogTemplate = std::move(dialogTemplate);
}

Dialog::~Dialog() {
    if (theMainWindow == this) {
        theMainWindow = nullptr;
    }
    // This re-enables the owner of a dialog destroyed without destroyWindow.
    enableOwner();
}

void Dialog::becomeMainWindow() {
    theMainWindow = this;
}

void Dialog::create() {
    buildWindow();
    // Set before onInit so the hook already sees the dialog as open; a first focus is placed only
    // when onInit chose none.
    impl_->open = true;
    onInit();
    if (impl_->window->focusWidget() == nullptr) {
        focusFirstInput();
    }
    impl_->window->show();
}

void Dialog::buildWindow() {
    impl_->window = std::make_unique<DialogWindow>(*this);
    QDialog& window = *impl_->window;
    const QFont font = dialogFont();
    window.setFont(font);
    // Units are measured from the font set on the window, which its child widgets inherit.
    const BaseUnits units = baseUnits(font);
    const DialogTemplate& t = impl_->dialogTemplate;
    window.setWindowFlags(windowFlags(t));
    window.setWindowTitle(qt(t.title));
    // The window cannot be resized; its size follows the template in dialog units.
    window.setFixedSize(pixels(units, 0, 0, t.width, t.height).size());
    for (const ControlTemplate& c : t.controls) {
        QWidget* widget = makeControl(c, &window, impl_->radioGroup);
        QRect place = pixels(units, c.x, c.y, c.width, c.height);
        if (dynamic_cast<QComboBox*>(widget) != nullptr) {
            // The template's height includes the list that drops down; closed, it is one line.
            place.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(place);
        // A duplicate id replaces the earlier map entry, though both widgets stay in the window.
        impl_->controls[c.id] = widget;
        wireNotifications(c, widget);
    }
    // The owner given to createModeless or runModal, otherwise the main window.
    placeAbove(window, impl_->owner != nullptr ? impl_->owner.data() : mainWindow());
}

// In template order, as the tab key goes; read-only fields and texts take no input.
void Dialog::focusFirstInput() {
    for (const ControlTemplate& c : impl_->dialogTemplate.controls) {
        QWidget* widget = control(c.id);
        // isHidden is used rather than isVisible because the window is not shown yet when create
        // calls this, and isVisible would be false for every control.
        if (widget != nullptr && widget->isEnabled() && !widget->isHidden() &&
            (widget->focusPolicy() & Qt::TabFocus) != 0) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Dialog::createModeless(QWidget* owner) {
    // The owner stays disabled while this modeless dialog exists; only destroyWindow or the
    // destructor enables it again, not endDialog.
    impl_->owner = owner != nullptr ? owner : mainWindow();
    disableOwner(impl_->owner);
    create();
}

// An owner that was disabled already stays so afterwards.
void Dialog::disableOwner(QWidget* owner) {
    // The dialog's own window is not disabled as its owner.
    if (owner != nullptr && owner != window() && owner->isEnabled()) {
        owner->setEnabled(false);
        impl_->disabledOwner = owner;
    }
}

void Dialog::enableOwner() {
    if (impl_->disabledOwner != nullptr) {
        impl_->disabledOwner->setEnabled(true);
        impl_->disabledOwner = nullptr;
    }
}

void Dialog::clicked(int id) {
    // Order: a handler set by setClickHandler, then the OK and Cancel ids, then onCommand. A
    // handler on kIdOk therefore replaces onOk.
    const auto handler = impl_->clickHandlers.find(id);
    if (handler != impl_->clickHandlers.end()) {
        handler->second();
    } else if (id == kIdOk) {
        onOk();
    } else if (id == kIdCancel) {
        onCancel();
    } else {
        onCommand(id, Notification::Clicked);
    }
}

void Dialog::wireNotifications(const ControlTemplate& c, QWidget* widget) {
    const int id = c.id;
    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, [this, id] { clicked(id); });
    } else if (auto* label = dynamic_cast<StaticText*>(widget)) {
        // Static texts report through their callbacks, which fire only once notify is set.
        label->onClick = [this, id] { clicked(id); };
        label->onDoubleClick = [this, id] { onCommand(id, Notification::DoubleClicked); };
    } else if (auto* list = dynamic_cast<QListWidget*>(widget)) {
        // currentRowChanged and currentIndexChanged also fire when code selects, inserts or
        // clears, so SelectionChanged can come from the program as well as the user. activated,
        // sent for a choice the user makes, gives CloseUp.
        QObject::connect(list, &QListWidget::currentRowChanged,
                         [this, id] { onCommand(id, Notification::SelectionChanged); });
        QObject::connect(list, &QListWidget::itemDoubleClicked,
                         [this, id] { onCommand(id, Notification::DoubleClicked); });
    } else if (auto* combo = dynamic_cast<QComboBox*>(widget)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged,
                         [this, id] { onCommand(id, Notification::SelectionChanged); });
        QObject::connect(combo, &QComboBox::activated,
                         [this, id] { onCommand(id, Notification::CloseUp); });
    }
}

int Dialog::runModal() {
    // A modal dialog always takes the main window as owner.
    impl_->owner = mainWindow();
    disableOwner(impl_->owner);
    create();
    // exec runs a nested event loop until done() is called, normally through endDialog.
    impl_->window->exec();
    enableOwner();
    // The window stays built but hidden after return, so the caller can still read its controls
    // until destroyWindow.
    return impl_->result;
}

void Dialog::endDialog(int code) {
    impl_->result = code;
    impl_->open = false;
    // Stopping the timers keeps onTimer from running after the dialog has ended.
    impl_->timers.clear();
    if (impl_->window != nullptr) {
        // done hides the window and, when modal, ends exec's loop; the widgets remain.
        impl_->window->done(code);
    }
}

void Dialog::destroyWindow() {
    impl_->open = false;
    impl_->timers.clear();
    // The maps are emptied before the window is reset because its destruction deletes every widget
    // they point to. radioGroup is reset so that a later build starts a new group.
    impl_->controls.clear();
    impl_->clickHandlers.clear();
    impl_->radioGroup = nullptr;
    impl_->window.reset();
    enableOwner();
}

int Dialog::windowHeight() const {
    // Valid only while a window is built.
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

void Dialog::setIcon(int iconResource) {
    impl_->window->setWindowIcon(QIcon(ui::iconResource(iconResource)));
}

void Dialog::setText(int id, std::string_view text) {
    // The casts are tried in this order and the first match wins; a StaticText is a QLabel.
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
    // For a drop-down, the text shown in its box.
    if (auto* combo = impl_->find<QComboBox>(id)) {
        return utf8(combo->currentText());
    }
    return {};
}

void Dialog::enable(int id, bool enabled) {
    if (QWidget* widget = control(id)) {
        widget->setEnabled(enabled);
    }
}

void Dialog::setFocus(int id) {
    if (QWidget* widget = control(id)) {
        widget->setFocus(Qt::OtherFocusReason);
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
    if (control(id) == nullptr) {
        return -1;
    }
    // Unsorted controls append at the end.
    int row = count(id);
    if ((style(id) & kSorted) != 0) {
        const QString added = qt(text);
        row = 0;
        // Sorted insertion is case-insensitive and goes after every equal item, so equal texts
        // keep the order they were added in. With apple and Cherry listed, banana goes to row 1,
        // which is returned.
        while (row < count(id) &&
               QString::compare(qt(itemText(id, row)), added, Qt::CaseInsensitive) <= 0) {
            ++row;
        }
    }
    insertString(id, row, text);
    return row;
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
        // takeItem hands over the item, so it is deleted here; out of range it returns null and
        // the delete does nothing.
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
        // The match is case-insensitive; an empty prefix matches the first row, and no match gives
        // -1.
        if (qt(itemText(id, row)).startsWith(wanted, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

unsigned Dialog::style(int id) const {
    // The style comes from the template, not the live widget, so the notify change made by
    // setClickHandler does not show here; an unknown id gives kStyleNone.
    for (const ControlTemplate& c : impl_->dialogTemplate.controls) {
        if (c.id == id) {
            return c.style;
        }
    }
    return kStyleNone;
}

PixelRect Dialog::controlRect(int id) const {
    const QWidget* widget = control(id);
    if (widget == nullptr) {
        return {};
    }
    const QRect place = widget->geometry();
    // Pixels in the window's coordinates, in the form moveControl takes them back.
    return {place.x(), place.y(), place.width(), place.height()};
}

void Dialog::moveControl(int id, const PixelRect& rect) {
    if (QWidget* widget = control(id)) {
        widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
    }
}

PixelSize Dialog::textExtent(int id) const {
    const QWidget* widget = control(id);
    if (widget == nullptr) {
        return {};
    }
    // Measured with the control's own font; an id without text measures as empty.
    const QSize size = widget->fontMetrics().size(0, qt(text(id)));
    return {size.width(), size.height()};
}

void Dialog::setTextColour(int id, Rgb colour) {
    if (QWidget* widget = control(id)) {
        QPalette palette = widget->palette();
        // WindowText is the role that labels, check boxes and group titles draw their text in;
        // textColour reads the same role.
        palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
        widget->setPalette(palette);
    }
}

Rgb Dialog::textColour(int id) const {
    const QWidget* widget = control(id);
    if (widget == nullptr) {
        return {};
    }
    const QColor colour = widget->palette().color(QPalette::WindowText);
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void Dialog::setUnderline(int id, bool underline) {
    if (QWidget* widget = control(id)) {
        QFont font = widget->font();
        font.setUnderline(underline);
        widget->setFont(font);
    }
}

bool Dialog::isUnderlined(int id) const {
    const QWidget* widget = control(id);
    return widget != nullptr && widget->font().underline();
}

void Dialog::setCursor(int id, int cursorResource) {
    if (QWidget* widget = control(id)) {
        widget->setCursor(ui::cursorResource(cursorResource));
    }
}

void Dialog::setToolTip(int id, std::string_view text) {
    if (QWidget* widget = control(id)) {
        widget->setToolTip(qt(text));
    }
}

std::string Dialog::toolTip(int id) const {
    const QWidget* widget = control(id);
    return widget != nullptr ? utf8(widget->toolTip()) : std::string();
}

void Dialog::setClickHandler(int id, std::function<void()> handler) {
    if (auto* label = impl_->find<StaticText>(id)) {
        // A static text starts taking the mouse so the handler can fire. The handler is stored for
        // any id, even one without a control.
        label->setNotify(true);
    }
    impl_->clickHandlers[id] = std::move(handler);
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
    // The timer has no Qt parent and the map owns it; storing under an existing id deletes, and so
    // stops, the previous timer.
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] { onTimer(id); });
    timer->start(milliseconds);
    impl_->timers[id] = std::move(timer);
}

void Dialog::killTimer(int id) {
    impl_->timers.erase(id);
}

void Dialog::fireTimer(int id) {
    // Calls onTimer at once, but only for an id whose timer is running, so a killed timer is not
    // fired.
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
    // The default hooks end the dialog with the control id as the result.
    endDialog(kIdOk);
}

void Dialog::onCancel() {
    endDialog(kIdCancel);
}

// Commands and timer ticks are ignored unless a subclass overrides these hooks.
void Dialog::onCommand(int, Notification) {}

void Dialog::onTimer(int) {}

}  // namespace tambrell::ui
