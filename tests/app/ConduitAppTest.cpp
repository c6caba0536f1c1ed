#include "conduit/app/ConduitApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include "app/PassFixture.h"
#include "platform/RegistryFixture.h"
#include "platform/ui/Dialog.h"

namespace tambrell {
namespace {

using Arguments = std::vector<std::string>;

TEST(ConduitAppTest, OnlyNoArgumentOrTestIsAccepted) {
    struct Case {
        Arguments arguments;
        bool accepted;
    };
    const Case cases[] = {
        {{}, true},    {{"--test"}, true}, {{"--tset"}, false}, {{"--test", "--test"}, false},
        {{""}, false},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ConduitApp::checkArguments(c.arguments), c.accepted) << c.arguments.size();
        const std::string usage = testing::internal::GetCapturedStderr();
        EXPECT_EQ(usage.find("usage: TMBRL_DC [--test]") == 0, !c.accepted) << usage;
    }
}

// Closes the first window that is shown, once the events waiting now have been handled, keeping
// its title and whether it was the program's main window.
class FirstWindowCloser final : public QObject {
public:
    FirstWindowCloser() { QApplication::instance()->installEventFilter(this); }
    ~FirstWindowCloser() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            title.empty()) {
            title = widget->windowTitle().toStdString();
            mainWindow = ui::mainWindow() == widget;
            QTimer::singleShot(0, widget, [widget] { QTest::keyClick(widget, Qt::Key_Escape); });
        }
        return false;
    }
    std::string title;
    bool mainWindow = false;
};

// Without an argument the export settings window is the program's one window, in the stored
// language; the program ends with it.
TEST(ConduitAppTest, StartsWithTheExportSettingsWindowInTheStoredLanguage) {
    test::PassSetup setup("0");
    test::storeSetting("Sprache", "Gewaehlte_Sprache", "1");
    FirstWindowCloser closer;
    EXPECT_EQ(ConduitApp().run({}), 0);
    EXPECT_EQ(closer.title, "TAMBRELL Import settings");
    EXPECT_TRUE(closer.mainWindow);
    EXPECT_EQ(ui::mainWindow(), nullptr) << "nothing is left once it closed";
}

}  // namespace
}  // namespace tambrell
