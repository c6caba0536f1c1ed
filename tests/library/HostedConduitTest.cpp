#include "conduit/library/HostedConduit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <string>
#include <vector>

#include "app/PassFixture.h"
#include "conduit/registration/ConduitEntryPoints.h"
#include "conduit/registration/ConduitReg.h"
#include "platform/PdbFolderSyncService.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

// A host for one HotSync of Anna Beispiel, keeping its log.
struct RecordingHost {
    explicit RecordingHost(const std::string& handheld) : service(handheld, "Anna Beispiel") {}

    ConduitHost host(unsigned flags, const char* today = "01.03.2000") {
        return {kConduitHostVersion, flags, &service, today, &RecordingHost::write, this};
    }
    static void write(void* context, const char* line) {
        static_cast<RecordingHost*>(context)->log.emplace_back(line);
    }

    PdbFolderSyncService service;
    std::vector<std::string> log;
};

struct HostedConduitTest : ::testing::Test {
    HostedConduitTest() {
        test::storeSetting("Sprache", "Gewaehlte_Sprache", "1");
        ConduitReg registration;
        registration.action = "Nothing";
        registration.defaultAction = "Nothing";
        registration.Save();
    }
    test::PassSetup setup{"1"};
    test::ScopedCurrentFolder inTraces{setup.traces.path()};
    test::ScriptedMessages messages;
    RecordingHost recorder{setup.handheld.path()};
};

// The conduit's notice that it has nothing to do goes to a window when someone watches the
// HotSync, into the host's log when nobody does; the outcome always reaches the log.
TEST_F(HostedConduitTest, MessagesGoToWindowsWhenAttendedAndToTheLogWhenNot) {
    const std::string outcome = "Action Nothing: nothing to do";
    ConduitHost attended = recorder.host(0);
    EXPECT_EQ(HostedConduit::open(attended), kConduitDone);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"TAMBRELL Conduit: | TAMBRELL: Sync "
                                                       "configured to Do Nothing - exiting.\n\n"});
    EXPECT_EQ(recorder.log, std::vector<std::string>{outcome});

    recorder.log.clear();
    messages.shown.clear();
    ConduitHost unattended = recorder.host(kConduitUnattended);
    EXPECT_EQ(HostedConduit::open(unattended), kConduitDone);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{
                                "TAMBRELL: Sync configured to Do Nothing - exiting.", outcome}));
}

TEST_F(HostedConduitTest, AHostThatHandsOverNoUsableHandheldOrDayIsRefused) {
    ConduitHost noService = recorder.host(kConduitUnattended);
    noService.syncService = nullptr;
    ConduitHost otherVersion = recorder.host(kConduitUnattended);
    otherVersion.version = kConduitHostVersion + 1;
    ConduitHost noDay = recorder.host(kConduitUnattended, "31.02.2000");
    for (const ConduitHost& host : {noService, otherVersion, noDay}) {
        recorder.log.clear();
        EXPECT_EQ(HostedConduit::open(host), kConduitBadArguments);
        EXPECT_EQ(recorder.log.size(), 1u);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Picks "Desktop overwrites handheld" and OK in the first window shown.
class OptionsPicker final : public QObject {
public:
    OptionsPicker() { QApplication::instance()->installEventFilter(this); }
    ~OptionsPicker() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && window != nullptr && window->isWindow() && !shown) {
            shown = true;
            title = window->windowTitle().toStdString();
            QTimer::singleShot(0, window, [window] {
                clickButton(window, "Desktop overwrites handheld");
                clickButton(window, "OK");
            });
        }
        return false;
    }
    static void clickButton(QWidget* window, const QString& text) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    bool shown = false;
    std::string title;
};

TEST_F(HostedConduitTest, ConfiguringOpensTheOptionsWhereTheChosenActionIsStored) {
    OptionsPicker picker;
    EXPECT_EQ(HostedConduit::configure(-1), kConduitDone);
    EXPECT_TRUE(picker.shown);
    EXPECT_EQ(ConduitReg().action, "Read");
}

}  // namespace
}  // namespace tambrell
