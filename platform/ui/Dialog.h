#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/DialogTemplate.h"

class QWidget;

namespace tambrell::ui {

enum class Notification { Clicked, DoubleClicked, SelectionChanged, CloseUp };
enum class MouseButton { Left, Right };

// A control's place in its dialog, in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Lets the window messages that are waiting through, for long loops on the interface's thread;
// it never waits for one.
void letPendingEventsThrough();

// The program's main window, which owns the windows made without an owner; none until a dialog
// becomes it.
[[nodiscard]] QWidget* mainWindow();
// Keeps `window` above `owner` while both are up, as an owned window stays; no owner, no change.
void placeAbove(QWidget& window, QWidget* owner);

// The base of every dialog: builds its window from a template, converting dialog units with the
// base units of the dialog font, and gives its logic the controls by id. Enter presses the push
// button that has the focus, else the template's default button; Escape reaches `onCancel`; the
// buttons with the ids 1 and 2 reach `onOk` and `onCancel`. The first control that takes input
// gets the focus unless `onInit` gave it to another. Texts are UTF-8.
class Dialog {
public:
    explicit Dialog(DialogTemplate dialogTemplate);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // From now on this dialog owns the windows made without an owner, until it is destroyed.
    void becomeMainWindow();
    // Builds the window above the main window, runs `onInit` and shows it without blocking.
    void create();
    // As `create`, for a modeless window: its owner, `owner` or else the main window, stays
    // disabled and beneath it until the window is destroyed.
    void createModeless(QWidget* owner);
    // Creates the dialog and runs it modally; the main window stays disabled and beneath it
    // meanwhile. The code that `endDialog` was given.
    int runModal();
    void endDialog(int code);
    // Closes and removes the window of a dialog made with `create` or `createModeless`.
    void destroyWindow();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] int result() const;

    [[nodiscard]] int windowHeight() const;
    // Changes the window's height in pixels, keeping its place and width.
    void setWindowHeight(int pixels);
    void setTitle(std::string_view text);
    [[nodiscard]] std::string title() const;
    // The window's large and small icon, from the icon resources.
    void setIcon(int iconResource);
    void setText(int id, std::string_view text);
    // For a drop-down, the text of its selected row or what was typed into its edit field.
    [[nodiscard]] std::string text(int id) const;
    void enable(int id, bool enabled);
    // Gives the control the keyboard focus, as a dialog does after refusing what was typed there.
    void setFocus(int id);
    [[nodiscard]] bool isEnabled(int id) const;
    void show(int id, bool shown);
    void check(int id, bool checked);
    [[nodiscard]] bool isChecked(int id) const;

    // List boxes and drop-down lists.
    int addString(int id, std::string_view text);
    void insertString(int id, int row, std::string_view text);
    void deleteString(int id, int row);
    [[nodiscard]] std::string itemText(int id, int row) const;
    [[nodiscard]] int count(int id) const;
    [[nodiscard]] int currentSelection(int id) const;  // -1 for none
    void select(int id, int row);
    void resetContent(int id);
    // The first row that starts with `prefix`, without regard to case; -1 for none.
    [[nodiscard]] int findPrefix(int id, std::string_view prefix) const;

    // The look of a static text, for controls that draw themselves differently.
    [[nodiscard]] unsigned style(int id) const;
    [[nodiscard]] PixelRect controlRect(int id) const;
    void moveControl(int id, const PixelRect& rect);
    // The size of the control's text in the control's font.
    [[nodiscard]] PixelSize textExtent(int id) const;
    void setTextColour(int id, Rgb colour);
    [[nodiscard]] Rgb textColour(int id) const;
    void setUnderline(int id, bool underline);
    [[nodiscard]] bool isUnderlined(int id) const;
    void setCursor(int id, int cursorResource);
    void setToolTip(int id, std::string_view text);
    [[nodiscard]] std::string toolTip(int id) const;
    // A control that handles its own clicks, as a link does; its dialog no longer sees them. A
    // static text starts to take the mouse.
    void setClickHandler(int id, std::function<void()> handler);

    // Progress bars.
    void setRange(int id, int low, int high);
    void setPosition(int id, int position);
    [[nodiscard]] int position(int id) const;

    // Timers by id; `fireTimer` runs a tick at once, so tests need not wait for one.
    void setTimer(int id, int milliseconds);
    void killTimer(int id);
    void fireTimer(int id);

    // The control's widget, for tests that drive the dialog as a user would.
    [[nodiscard]] QWidget* control(int id) const;
    [[nodiscard]] QWidget* window() const;

protected:
    virtual void onInit() {}
    virtual void onOk();
    virtual void onCancel();
    virtual void onCommand(int id, Notification notification);
    virtual void onTimer(int id);
    // A double-click on the dialog's own surface, where no control takes the mouse.
    virtual void onSurfaceDoubleClick(MouseButton) {}

private:
    friend class DialogWindow;
    void buildWindow();
    void focusFirstInput();
    void disableOwner(QWidget* owner);
    void enableOwner();
    void wireNotifications(const ControlTemplate& control, QWidget* widget);
    void clicked(int id);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tambrell::ui
