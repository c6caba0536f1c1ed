/*
 * Tests the Qt-based Dialog class. This covers building controls from a template in dialog units,
 * and routing keys, clicks and timer ticks to the handlers a subclass overrides. It also covers
 * the list, check and progress helpers, the look of read-only fields, window flags, owners of
 * modeless and modal windows, message boxes sent to a responder, and resource pictures.
 * ProbeDialog and SurfaceDialog record each handler call as a string, so tests compare lists of
 * events. The last test checks that no top-level widget is left visible.
 */
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

namespace tambrell::ui {
namespace {

constexpr int kName = 1001;
constexpr int kList = 1002;
constexpr int kAgree = 1003;
constexpr int kMore = 1004;
constexpr int kBar = 1005;

// The template gives a title and a size, then for each control an id, a kind, a text and a
// rectangle, with an optional style.
DialogTemplate sampleTemplate() {
    return {"Probe",
            186,
            114,
            {
                {kName, ControlKind::Edit, "", 10, 10, 70, 14, kStyleNone, 8},
                {kList, ControlKind::ListBox, "", 10, 30, 70, 40},
                {kAgree, ControlKind::CheckBox, "Einverstanden", 90, 10, 80, 10},
                {kMore, ControlKind::PushButton, "Mehr", 90, 30, 50, 14},
                {kBar, ControlKind::ProgressBar, "", 10, 75, 160, 8},
                {kIdOk, ControlKind::DefaultPushButton, "OK", 38, 93, 50, 14},
                {kIdCancel, ControlKind::PushButton, "Abbrechen", 96, 93, 50, 14},
            }};
}

// A dialog that keeps what happened to it.
class ProbeDialog final : public Dialog {
public:
    ProbeDialog() : Dialog(sampleTemplate()) {}
    std::vector<std::string> events;
    bool refuseOk = false;

protected:
    // The text is set during init, and the first test reads it back after create, showing that
    // onInit runs inside create.
    void onInit() override { setText(kName, "Gr\u00fc\u00dfe"); }
    void onOk() override {
        events.push_back("ok");
        // With refuseOk set, the base onOk is skipped and the dialog stays open, because the base
        // call is what ends it.
        if (!refuseOk) {
            Dialog::onOk();
        }
    }
    // Records the id and the notification as an integer. A button click appears as notification 0.
    void onCommand(int id, Notification notification) override {
        events.push_back("command " + std::to_string(id) + " " +
                         std::to_string(static_cast<int>(notification)));
    }
    void onTimer(int id) override { events.push_back("timer " + std::to_string(id)); }
};

TEST(DialogTest, ControlsAreBuiltFromTheTemplateInDialogUnits) {
    ProbeDialog dialog;
    dialog.create();
    EXPECT_EQ(dialog.title(), "Probe");
    EXPECT_EQ(dialog.text(kName), "Gr\u00fc\u00dfe");
    EXPECT_EQ(dialog.text(kAgree), "Einverstanden");
    const QRect ok = dialog.control(kIdOk)->geometry();
    const QRect cancel = dialog.control(kIdCancel)->geometry();
    EXPECT_EQ(ok.width(), cancel.width()) << "equal widths in dialog units stay equal";
    EXPECT_GT(cancel.left(), ok.right()) << "side by side as in the template";
    EXPECT_LE(cancel.right(), dialog.window()->width());
    dialog.endDialog(kIdCancel);
}

TEST(DialogTest, EnterEscapeAndButtonsReachTheDialogsLogic) {
    ProbeDialog dialog;
    dialog.refuseOk = true;
    dialog.create();
    // Focus starts on the edit, so Return goes to the default OK button and reaches onOk, which
    // refuses.
    QTest::keyClick(dialog.window(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isOpen()) << "the logic may keep the dialog open";
    static_cast<QPushButton*>(dialog.control(kMore))->click();
    // The "ok" comes from the Return key and the command from clicking Mehr.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"ok", "command 1004 0"}));
    // Escape closes the dialog with kIdCancel even though OK is being refused.
    QTest::keyClick(dialog.window(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), kIdCancel);

    ProbeDialog accepting;
    accepting.create();
    static_cast<QPushButton*>(accepting.control(kIdOk))->click();
    EXPECT_EQ(accepting.result(), kIdOk);
}

TEST(DialogTest, EnterPressesTheFocusedPushButtonElseTheDefaultButton) {
    struct Case {
        int focused;
        std::vector<std::string> events;
        bool open;
    };
    // In the edit and the check box, Return presses the default OK button. On Mehr, Return presses
    // Mehr itself, which only reports a command and leaves the dialog open. On Cancel, Return ends
    // the dialog without recording any event, since ProbeDialog records none for cancel.
    const Case cases[] = {
        {kName, {"ok"}, false},
        {kAgree, {"ok"}, false},
        {kMore, {"command 1004 0"}, true},
        {kIdCancel, {}, false},
    };
    for (const Case& c : cases) {
        ProbeDialog dialog;
        dialog.create();
        dialog.control(c.focused)->setFocus();
        QTest::keyClick(dialog.control(c.focused), Qt::Key_Return);
        EXPECT_EQ(dialog.events, c.events) << c.focused;
        EXPECT_EQ(dialog.isOpen(), c.open) << c.focused;
        if (c.focused == kIdCancel) {
            EXPECT_EQ(dialog.result(), kIdCancel);
        }
        dialog.endDialog(kIdCancel);
    }
}

TEST(DialogTest, TheFirstFocusGoesToTheFirstControlThatTakesInput) {
    ProbeDialog editFirst;
    editFirst.create();
    // The edit is the first control of the template, so it gets the first focus.
    EXPECT_EQ(editFirst.window()->focusWidget(), editFirst.control(kName));
    editFirst.endDialog(kIdOk);

    class Skipping final : public Dialog {
    public:
        Skipping() : Dialog(sampleTemplate()) {}

    protected:
        // Hiding the edit and disabling the list leaves the check box as the first control that
        // takes input.
        void onInit() override {
            show(kName, false);
            enable(kList, false);
        }
    } skipping;
    skipping.create();
    EXPECT_EQ(skipping.window()->focusWidget(), skipping.control(kAgree));
    skipping.endDialog(kIdOk);
}

TEST(DialogTest, ReadOnlyFieldsLookReadOnlyAndAreNoTabStop) {
    Dialog dialog({"Nur lesen",
                   120,
                   40,
                   {
                       {kName, ControlKind::Edit, "fest", 10, 5, 70, 14, kReadOnly},
                       {kList, ControlKind::Edit, "", 10, 22, 70, 14},
                   }});
    dialog.create();
    const QPalette fixed = dialog.control(kName)->palette();
    const QPalette typed = dialog.control(kList)->palette();
    // The read-only edit takes the window colour as its base. The focus check below shows it is
    // also passed over as the first focus, although it comes first.
    EXPECT_EQ(fixed.color(QPalette::Base), fixed.color(QPalette::Window));
    EXPECT_NE(typed.color(QPalette::Base), fixed.color(QPalette::Base));
    EXPECT_EQ(dialog.window()->focusWidget(), dialog.control(kList));
    dialog.endDialog(kIdOk);
}

TEST(DialogTest, TheCloseBoxFollowsTheSystemMenu) {
    DialogTemplate withMenu = sampleTemplate();
    DialogTemplate withoutMenu = sampleTemplate();
    // Only the system menu differs between the two windows. Without it, the title bar stays but
    // the close button and system menu hints are dropped.
    withoutMenu.systemMenu = false;
    Dialog framed(withMenu);
    Dialog bare(withoutMenu);
    framed.create();
    bare.create();
    EXPECT_TRUE(framed.window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(bare.window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(bare.window()->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(bare.window()->windowFlags().testFlag(Qt::WindowTitleHint));
    framed.endDialog(kIdOk);
    bare.endDialog(kIdOk);
}

TEST(DialogTest, ListsChecksAndProgress) {
    ProbeDialog dialog;
    dialog.create();
    dialog.addString(kList, "Vertrieb");
    dialog.addString(kList, "\u00d6ffentlichkeit");
    // Inserting at 0 shifts the two added items down, so item 2 is the second one added.
    dialog.insertString(kList, 0, "Labor");
    EXPECT_EQ(dialog.count(kList), 3);
    EXPECT_EQ(dialog.itemText(kList, 2), "\u00d6ffentlichkeit");
    // The prefix search ignores case: "vert" finds "Vertrieb" at index 1, and a prefix with no
    // match gives -1.
    EXPECT_EQ(dialog.findPrefix(kList, "vert"), 1);
    EXPECT_EQ(dialog.findPrefix(kList, "X"), -1);
    dialog.select(kList, 2);
    EXPECT_EQ(dialog.currentSelection(kList), 2);
    // Deleting row 0 removes the inserted item, so "Vertrieb" moves back to index 0.
    dialog.deleteString(kList, 0);
    EXPECT_EQ(dialog.itemText(kList, 0), "Vertrieb");
    dialog.resetContent(kList);
    EXPECT_EQ(dialog.count(kList), 0);

    dialog.check(kAgree, true);
    EXPECT_TRUE(dialog.isChecked(kAgree));
    dialog.enable(kMore, false);
    EXPECT_FALSE(dialog.isEnabled(kMore));
    dialog.setRange(kBar, 0, 40);
    dialog.setPosition(kBar, 10);
    EXPECT_EQ(dialog.position(kBar), 10);
    dialog.endDialog(kIdOk);
}

TEST(DialogTest, TimersTickWhenTheTestSays) {
    ProbeDialog dialog;
    dialog.create();
    // Timers do not tick on their own here. fireTimer delivers a tick only for a timer that is
    // set, so id 2, never set, and id 1 after killTimer both record nothing.
    dialog.setTimer(1, 1000);
    dialog.fireTimer(1);
    dialog.fireTimer(2);
    dialog.killTimer(1);
    dialog.fireTimer(1);
    EXPECT_EQ(dialog.events, std::vector<std::string>{"timer 1"});
    dialog.endDialog(kIdOk);
}

class ScriptedResponder final : public MessageResponder {
public:
    int answer(const MessageBoxRequest& request) override {
        shown.push_back(request.caption + ": " + request.text);
        // Answering Cancel lets the test see that the responder's answer is what showMessageBox
        // returns.
        return kIdCancel;
    }
    std::vector<std::string> shown;
};

TEST(DialogTest, MessageBoxesGoToTheResponder) {
    ScriptedResponder responder;
    setMessageResponder(&responder);
    EXPECT_EQ(showMessageBox("Kurzname ist schon benutzt", "TAMBRELL", MessageButtons::OkCancel,
                             MessageIcon::Stop),
              kIdCancel);
    // The responder is set globally, so it is cleared before the local one goes out of scope.
    setMessageResponder(nullptr);
    EXPECT_EQ(responder.shown, std::vector<std::string>{"TAMBRELL: Kurzname ist schon benutzt"});
}

// A dialog with the controls that report more than clicks.
class SurfaceDialog final : public Dialog {
public:
    static constexpr int kPlain = 1010;
    static constexpr int kNotifying = 1011;
    static constexpr int kGroups = 1012;
    static constexpr int kSortedList = 1013;

    SurfaceDialog()
        : Dialog({"Fl\u00e4che",
                  160,
                  100,
                  {
                      {kPlain, ControlKind::Static, "Nur Text", 10, 10, 60, 8},
                      {kNotifying, ControlKind::Static, "Klickbar", 80, 10, 60, 8, kNotify},
                      {kGroups, ControlKind::DropDownCombo, "", 10, 25, 80, 60},
                      {kSortedList, ControlKind::ListBox, "", 10, 45, 80, 40, kSorted},
                      {0, ControlKind::Icon, "128", 120, 40, 20, 20},
                  }}) {}
    std::vector<std::string> events;

protected:
    void onCommand(int id, Notification notification) override {
        events.push_back("command " + std::to_string(id) + " " +
                         std::to_string(static_cast<int>(notification)));
    }
    void onSurfaceDoubleClick(MouseButton button) override {
        events.push_back(button == MouseButton::Right ? "right double-click" : "left double-click");
    }
};

TEST(DialogTest, StaticTextsReportClicksOnlyWhenAskedTo) {
    SurfaceDialog dialog;
    dialog.create();
    QTest::mouseClick(dialog.control(SurfaceDialog::kNotifying), Qt::LeftButton);
    // A right double-click on the plain text reaches the surface handler, because a text without
    // kNotify lets the mouse through.
    QTest::mouseDClick(dialog.control(SurfaceDialog::kPlain), Qt::RightButton);
    // Point (5, 90) lies on the window below the sorted list and left of the icon, outside every
    // control.
    QTest::mouseDClick(dialog.window(), Qt::LeftButton, {}, QPoint(5, 90));
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"command 1011 0", "right double-click",
                                                       "left double-click"}))
        << "a plain text lets the mouse through to the surface";
    dialog.endDialog(kIdOk);
}

TEST(DialogTest, DropDownsReportTheirCloseUpAndSortedListsSort) {
    SurfaceDialog dialog;
    dialog.create();
    for (const char* name : {"vertrieb", "Labor", "\u00d6ffentlichkeit", "Einkauf"}) {
        dialog.addString(SurfaceDialog::kSortedList, name);
        dialog.addString(SurfaceDialog::kGroups, name);
    }
    // Lower-case "vertrieb" sorts after "Labor", so the sorted list ignores case.
    EXPECT_EQ(dialog.itemText(SurfaceDialog::kSortedList, 0), "Einkauf");
    EXPECT_EQ(dialog.itemText(SurfaceDialog::kSortedList, 2), "vertrieb");
    EXPECT_EQ(dialog.itemText(SurfaceDialog::kGroups, 0), "vertrieb") << "unsorted";
    dialog.events.clear();
    auto* groups = dynamic_cast<QComboBox*>(dialog.control(SurfaceDialog::kGroups));
    ASSERT_NE(groups, nullptr);
    EXPECT_LT(groups->height(), 30) << "closed, a drop-down is one line high";
    // Emitting activated directly imitates the user choosing an item, and the dialog reports it as
    // notification 3.
    emit groups->activated(0);
    EXPECT_EQ(dialog.events, std::vector<std::string>{"command 1012 3"});
    dialog.endDialog(kIdOk);
}

TEST(DialogTest, AModelessWindowDisablesItsOwnerUntilItIsDestroyed) {
    ProbeDialog owner;
    owner.create();
    SurfaceDialog modeless;
    // The owner is disabled only while the modeless window exists, and destroyWindow enables it
    // again.
    modeless.createModeless(owner.window());
    EXPECT_FALSE(owner.window()->isEnabled());
    modeless.destroyWindow();
    EXPECT_TRUE(owner.window()->isEnabled());
    owner.endDialog(kIdOk);
}

// Another window of the program is active; what is made without an owner still belongs to the
// main window.
struct MainAndOtherWindow {
    ProbeDialog main;
    ProbeDialog other;

    MainAndOtherWindow() {
        // main is marked as the main window before either dialog is created. other is then
        // activated so that it, not main, is the active window. processEvents lets the activation
        // take effect before tests read activeWindow.
        main.becomeMainWindow();
        main.create();
        other.create();
        other.window()->activateWindow();
        QApplication::processEvents();
    }
    ~MainAndOtherWindow() {
        other.endDialog(kIdOk);
        main.endDialog(kIdOk);
    }
    [[nodiscard]] bool ownsWindow(const Dialog& owned) const {
        // Ownership is read from the transient parent of the native window handles, not from the
        // widget parent.
        return owned.window()->windowHandle()->transientParent() == main.window()->windowHandle();
    }
};

TEST(DialogTest, AWindowWithoutOwnerBelongsToTheMainWindowNotTheActiveOne) {
    MainAndOtherWindow windows;
    ASSERT_EQ(QApplication::activeWindow(), windows.other.window());
    SurfaceDialog modeless;
    modeless.createModeless(nullptr);
    EXPECT_FALSE(windows.main.window()->isEnabled());
    EXPECT_TRUE(windows.other.window()->isEnabled());
    // The owner is only a transient parent, so disabling the main window does not disable the
    // modeless one.
    EXPECT_TRUE(modeless.window()->isEnabled()) << "the owner is no parent that disables it";
    EXPECT_TRUE(windows.ownsWindow(modeless));
    modeless.destroyWindow();
    EXPECT_TRUE(windows.main.window()->isEnabled());
}

TEST(DialogTest, AModalDialogKeepsTheMainWindowDisabledAndBeneathIt) {
    MainAndOtherWindow windows;
    ProbeDialog modal;
    bool mainEnabled = true;
    bool owned = false;
    // runModal blocks in an event loop of its own, so the checks run from a zero-delay timer
    // inside that loop. The timer also ends the dialog, since without endDialog runModal would not
    // return.
    QTimer::singleShot(0, [&] {
        mainEnabled = windows.main.window()->isEnabled();
        owned = windows.ownsWindow(modal);
        modal.endDialog(kIdOk);
    });
    EXPECT_EQ(modal.runModal(), kIdOk);
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(windows.main.window()->isEnabled()) << "enabled again when it ends";
}

TEST(DialogTest, PicturesAndTheLinkCursorComeFromTheResources) {
    for (int icon : {128, 146}) {
        EXPECT_EQ(iconResource(icon).size(), QSize(32, 32)) << icon;
    }
    for (int bitmap : {131, 139, 140, 156, 158, 177}) {
        EXPECT_FALSE(bitmapResource(bitmap).isNull()) << bitmap;
    }
    // An unknown id gives a null picture rather than failing.
    EXPECT_TRUE(bitmapResource(999).isNull());
    EXPECT_EQ(cursorResource(129).hotSpot(), QPoint(5, 0)) << "the fingertip";
}

TEST(DialogTest, NoWindowIsLeftOpen) {
    {
        ProbeDialog dialog;
        dialog.create();
        dialog.endDialog(kIdOk);
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Only visibility is checked: a top-level widget that is hidden but still alive passes.
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    }
}

}  // namespace
}  // namespace tambrell::ui
