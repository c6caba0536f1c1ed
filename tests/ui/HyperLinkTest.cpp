/*
 * Checks the HyperLink that turns a static text control into a clickable link. Most tests use a
 * one-control dialog from linkTemplate and LinkDialog, create it so that onInit attaches the link,
 * then check its colour, underline, tooltip and fitted size, or what a click does through the
 * scripted shell and message box. HyperLink::open is also called directly: the desktop tries the
 * target first, and when it reports no association, the command registered for the ".htm" class is
 * started instead. Each test that opens a link uses its own ScopedRegistry.
 */
#include "conduit/ui/HyperLink.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "conduit/data/RegistryKey.h"
#include "platform/Registry.h"
#include "platform/RegistryFixture.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

constexpr int kLink = 1084;
constexpr const char* kAddress = "http://www.example.org/tambrell";

// Builds a dialog with one static control, id kLink, at (10, 10), 100 wide and 16 high, carrying
// the given alignment style and text.
ui::DialogTemplate linkTemplate(unsigned style, const std::string& text) {
    return {"Info", 120, 40, {{kLink, ui::ControlKind::Static, text, 10, 10, 100, 16, style}}};
}

class LinkDialog final : public ui::Dialog {
public:
    explicit LinkDialog(unsigned style = ui::kStyleNone, const std::string& text = kAddress)
        : ui::Dialog(linkTemplate(style, text)) {}
    HyperLink link;

protected:
    // The link is attached only during create(), so setTarget or setAdjustToFit calls meant to
    // shape the attached link must come before create().
    void onInit() override { link.attach(*this, kLink); }
};

// The conduit program finds the browser through the ".htm" class, as Windows registers it.
void registerBrowser(const std::string& commandLine) {
    RegistryKey::WriteString(HKEY_CLASSES_ROOT, ".htm", "", "htmlfile");
    RegistryKey::WriteString(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "", commandLine);
}

TEST(HyperLinkTest, AttachingMakesTheTextALinkToItself) {
    LinkDialog dialog;
    dialog.create();
    EXPECT_EQ(dialog.link.target(), kAddress);
    EXPECT_EQ(dialog.textColour(kLink), HyperLink::kLinkColour);
    EXPECT_TRUE(dialog.isUnderlined(kLink));
    EXPECT_EQ(dialog.toolTip(kLink), kAddress);
    // A later target changes the tooltip but not the shown text.
    dialog.link.setTarget("mailto:info@example.org");
    EXPECT_EQ(dialog.toolTip(kLink), "mailto:info@example.org");
    EXPECT_EQ(dialog.text(kLink), kAddress) << "the target does not change the text";
}

TEST(HyperLinkTest, AnEmptyTextShowsTheTarget) {
    LinkDialog dialog(ui::kStyleNone, "");
    // The target is set before create(), so attach finds an empty text and shows the target in its
    // place.
    dialog.link.setTarget(kAddress);
    dialog.create();
    EXPECT_EQ(dialog.text(kLink), kAddress);
}

TEST(HyperLinkTest, FittingKeepsTheSideOrCentreOfTheAlignment) {
    struct Case {
        unsigned style;
        const char* keeps;
    };
    for (const Case& c :
         {Case{ui::kStyleNone, "left, top"}, Case{ui::kCentered, "centre, top"},
          Case{ui::kRightAligned, "right, top"}, Case{ui::kCenterImage, "left, middle"}}) {
        // A first dialog with fitting off gives the original rectangle and the text extent; the
        // assertion makes sure the text is narrower, so fitting has something to shrink.
        LinkDialog unfitted(c.style, "Info");
        unfitted.link.setAdjustToFit(false);
        unfitted.create();
        const ui::PixelRect before = unfitted.controlRect(kLink);
        const ui::PixelSize text = unfitted.textExtent(kLink);
        ASSERT_LT(text.width, before.width);

        LinkDialog dialog(c.style, "Info");
        dialog.create();
        const ui::PixelRect after = dialog.controlRect(kLink);
        EXPECT_EQ(after.width, text.width) << c.keeps;
        EXPECT_EQ(after.height, text.height) << c.keeps;
        // Fitting shrinks the control to the text extent inside the old rectangle. kCenterImage
        // centres it vertically, kCentered horizontally, and kRightAligned puts it against the
        // right edge. For example, a rectangle at x 20 and 200 wide with text 40 wide gives x 100
        // when centred and x 180 when right aligned.
        const int middle = before.y + (before.height - text.height) / 2;
        EXPECT_EQ(after.y, (c.style & ui::kCenterImage) != 0 ? middle : before.y) << c.keeps;
        const int left = (c.style & ui::kCentered) != 0 ? before.x + (before.width - text.width) / 2
                         : (c.style & ui::kRightAligned) != 0 ? before.x + before.width - text.width
                                                              : before.x;
        EXPECT_EQ(after.x, left) << c.keeps;
        // heightForWidth at the fitted width must not exceed the fitted height, so the shrunk
        // label does not wrap.
        const auto* label = qobject_cast<const QLabel*>(dialog.control(kLink));
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->heightForWidth(after.width), after.height)
            << c.keeps << ": the fitted text stays on one line";
    }
}

TEST(HyperLinkTest, AnOpenedLinkTurnsVisitedForTheDialogsLife) {
    test::ScopedRegistry registry;
    test::ScriptedShell shell;
    test::ScriptedMessages messages;
    LinkDialog dialog;
    dialog.create();
    QTest::mouseClick(dialog.control(kLink), Qt::LeftButton);
    EXPECT_EQ(shell.opened, std::vector<std::string>{kAddress});
    EXPECT_TRUE(dialog.link.visited());
    EXPECT_EQ(dialog.textColour(kLink), HyperLink::kVisitedColour);
    // A failing second open keeps the visited colour; once visited, a link stays visited while the
    // dialog lives.
    shell.openResult = ui::kShellFileNotFound;
    QTest::mouseClick(dialog.control(kLink), Qt::LeftButton);
    EXPECT_EQ(dialog.textColour(kLink), HyperLink::kVisitedColour);
}

TEST(HyperLinkTest, AFailedOpenIsReportedAndTheLinkStaysUnvisited) {
    test::ScopedRegistry registry;
    test::ScriptedShell shell;
    shell.openResult = ui::kShellNoAssociation;
    test::ScriptedMessages messages;
    LinkDialog dialog;
    dialog.create();
    // The desktop finds no association, and the empty registry names no browser to fall back to.
    // The link stays unvisited, and the failure is shown as an exclamation message.
    QTest::mouseClick(dialog.control(kLink), Qt::LeftButton);
    EXPECT_FALSE(dialog.link.visited());
    EXPECT_EQ(dialog.textColour(kLink), HyperLink::kLinkColour);
    EXPECT_TRUE(shell.started.empty()) << "no browser is registered";
    EXPECT_EQ(messages.shown, std::vector<std::string>{
                                  "TMBRL_DC | Unable to open hyperlink:\n\nThere is no "
                                  "application associated\nwith the given filename extension."});
    EXPECT_EQ(messages.icons, std::vector<ui::MessageIcon>{ui::MessageIcon::Exclamation});
}

TEST(HyperLinkTest, TheRegisteredBrowserTakesOverWhenTheDesktopCannotOpen) {
    struct Case {
        std::string registered;
        std::string started;
    };
    // Without %1, the target is appended after a blank. With %1, the command is cut where the
    // placeholder starts, together with a quote directly before it, and then a blank and the
    // target are appended. This gives the two blanks in the second and third cases and drops what
    // followed %1, such as -new.
    const std::string target = kAddress;
    const std::vector<Case> cases{
        {"browser", "browser " + target},
        {"\"/opt/web browser/run\" -nohome \"%1\"", "\"/opt/web browser/run\" -nohome  " + target},
        {"browser %1 -new", "browser  " + target},
    };
    for (const Case& c : cases) {
        test::ScopedRegistry registry;
        registerBrowser(c.registered);
        test::ScriptedShell shell;
        shell.openResult = ui::kShellNoAssociation;
        shell.startResult = 40;
        // open returns the fallback's start result, 40, rather than the desktop's failure code.
        EXPECT_EQ(HyperLink::open(target), 40) << c.registered;
        EXPECT_EQ(shell.started, std::vector<std::string>{c.started}) << c.registered;
    }
}

TEST(HyperLinkTest, ACommandThatCannotBeBuiltIsNotStarted) {
    test::ScopedRegistry registry;
    test::ScriptedShell shell;
    shell.openResult = ui::kShellFileNotFound;
    RegistryKey::WriteString(HKEY_CLASSES_ROOT, ".htm", "", "htmlfile");
    // When no command line can be built, open returns the desktop's failure code and starts
    // nothing. The cases are a class with no command, a target too long for the command line, and
    // a registered value too long.
    EXPECT_EQ(HyperLink::open(kAddress), ui::kShellFileNotFound) << "no open command";
    registerBrowser("browser \"%1\"");
    EXPECT_EQ(HyperLink::open(std::string(600, 'x')), ui::kShellFileNotFound)
        << "too long a command line";
    registerBrowser(std::string(300, 'b'));
    EXPECT_EQ(HyperLink::open(kAddress), ui::kShellFileNotFound) << "too long a value";
    EXPECT_TRUE(shell.started.empty());
}

TEST(HyperLinkTest, ErrorTexts) {
    // Known codes keep their text byte for byte, including the trailing blank. Codes without a
    // text, such as 4 and 33, give a text that carries the number.
    EXPECT_EQ(HyperLink::errorText(26), "A sharing violation occurred. ");
    EXPECT_EQ(HyperLink::errorText(4), "Unknown Error (4) occurred.");
    EXPECT_EQ(HyperLink::errorText(0), "The operating system is out\nof memory or resources.");
    EXPECT_EQ(HyperLink::errorText(32), "The specified dynamic-link library was not found.");
    EXPECT_EQ(HyperLink::errorText(33), "Unknown Error (33) occurred.");
}

}  // namespace
}  // namespace tambrell
