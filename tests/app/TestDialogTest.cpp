#include "conduit/app/TestDialog.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "TestFiles.h"
#include "conduit/data/RegistryKey.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/RegistryFixture.h"
#include "platform/ui/FileChooser.h"
#include "tools/ToolRun.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

const std::string kSamples = TAMBRELL_SAMPLES;

class ScriptedFiles final : public ui::FileResponder {
public:
    explicit ScriptedFiles(std::optional<std::string> answer) : answer_(std::move(answer)) {
        ui::setFileResponder(this);
    }
    ~ScriptedFiles() override { ui::setFileResponder(nullptr); }
    std::optional<std::string> chooseToOpen(std::string_view defaultName) override {
        offered.emplace_back(defaultName);
        return answer_;
    }
    std::vector<std::string> offered;

private:
    std::optional<std::string> answer_;
};

// Keeps the titles of the windows that were shown.
class ShownWindows final : public QObject {
public:
    ShownWindows() { QApplication::instance()->installEventFilter(this); }
    ~ShownWindows() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow()) {
            titles.push_back(widget->windowTitle().toStdString());
        }
        return false;
    }
    std::vector<std::string> titles;
};

// Answers the export settings window that "Overall Test" opens first: Cancel, unless `choose`
// says what to do with its window instead.
class ExportSettingsAnswer final : public QObject {
public:
    ExportSettingsAnswer() { QApplication::instance()->installEventFilter(this); }
    ~ExportSettingsAnswer() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            widget->windowTitle() == "TAMBRELL Importeinstellungen") {
            QTimer::singleShot(0, widget, [this, widget] {
                if (choose) {
                    choose(*widget);
                } else {
                    QTest::keyClick(widget, Qt::Key_Escape);
                }
            });
        }
        return false;
    }
    std::function<void(QWidget&)> choose;
};

void clickButton(QWidget& window, const QString& text) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// The settings of a pass on a copy of the shipped sample, and a current folder for the traces.
struct TestBench {
    test::ScopedRegistry registry;
    test::TempDir import;
    test::TempDir working;
    test::TempDir traces;
    test::ScopedCurrentFolder current{traces.path()};
    TestDialog dialog;

    TestBench() {
        test::writeBytes(groupFile(), test::readBytes(kSamples + "/tambrell.db"));
        const std::string key = "SOFTWARE\\KESTRANE\\TAMBRELL\\";
        RegistryKey::WriteString(HKEY_LOCAL_MACHINE, key + "Import",
                                 "Notes_TAMBRELL_Exportverzeichnis", import.path());
        RegistryKey::WriteString(HKEY_LOCAL_MACHINE, key + "Import", "TAMBRELL_Arbeitsverzeichnis",
                                 working.path());
        RegistryKey::WriteString(HKEY_LOCAL_MACHINE, key + "Export\\PalmPilot", "ExportAllUsers",
                                 "1");
        dialog.becomeMainWindow();
        dialog.create();
    }
    ~TestBench() { dialog.endDialog(ui::kIdOk); }
    std::string groupFile() const { return import.file("tambrell.db"); }
    void click(int id) { static_cast<QPushButton*>(dialog.control(id))->click(); }
    std::string trace(const char* name) { return test::readBytes(traces.file(name)); }
};

TEST(TestDialogTest, InputFileDumpsAnEmptyModelOfTheChosenFile) {
    TestBench bench;
    {
        ScriptedFiles cancelled(std::nullopt);
        bench.click(TestDialog::kInputFile);
        EXPECT_EQ(cancelled.offered, std::vector<std::string>{"tambrell.db"});
    }
    EXPECT_EQ(bench.dialog.dataFilePath(), "");
    EXPECT_FALSE(fileExists(bench.traces.file("tambrell.txt"))) << "a cancel writes nothing";

    ScriptedFiles chosen(kSamples + "/tambrell.db");
    bench.click(TestDialog::kInputFile);
    EXPECT_EQ(bench.dialog.dataFilePath(), kSamples + "/tambrell.db");
    const std::string dumps = bench.trace("tambrell.txt");
    for (const char* header :
         {"\n\n0 KATEGORIE\n\n", "\n\n0 MITARBEITER\n\n", "\n\n0 TERMINEN\n\n"}) {
        EXPECT_NE(dumps.find(header), std::string::npos) << header;
    }
}

TEST(TestDialogTest, ConduitTestStartsBothTraceFilesAfresh) {
    TestBench bench;
    test::writeBytes(bench.traces.file("tambrellini.txt"), "from an earlier test\n");
    bench.click(TestDialog::kConduitTest);
    EXPECT_EQ(bench.trace("tambrellini.txt"), "") << "no trace is switched on for a create";
    EXPECT_TRUE(fileExists(bench.traces.file("tambrelldat.txt")));
}

TEST(TestDialogTest, OverallTestRunsAWholePassWithTheProgressWindow) {
    TestBench bench;
    test::ScriptedMessages messages;
    ShownWindows shown;
    ExportSettingsAnswer cancel;
    bench.click(TestDialog::kOverallTest);
    EXPECT_EQ(bench.dialog.dataFilePath(), bench.groupFile());
    EXPECT_EQ(messages.shown, std::vector<std::string>{});
    EXPECT_EQ(shown.titles, (std::vector<std::string>{"TAMBRELL Importeinstellungen",
                                                      "TAMBRELL Datenübertragung"}));
    EXPECT_NE(bench.trace("tambrelldat.txt").find("[WriteRecord]"), std::string::npos);
    EXPECT_TRUE(bench.dialog.isEnabled(TestDialog::kOverallTest));
    EXPECT_TRUE(bench.dialog.window()->isEnabled()) << "enabled again after the progress";
}

TEST(TestDialogTest, OverallTestCannotStartASecondPassInsideTheFirst) {
    TestBench bench;
    test::ScriptedMessages messages;
    ShownWindows shown;
    auto* overall = static_cast<QPushButton*>(bench.dialog.control(TestDialog::kOverallTest));
    QSignalSpy clicks(overall, &QAbstractButton::clicked);
    bool enabledDuringThePass = true;
    ExportSettingsAnswer answer;
    answer.choose = [&](QWidget& window) {
        QTest::mouseClick(overall, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Escape);
        // Runs when the pass first lets the waiting events through, with its progress window up.
        QTimer::singleShot(0, [&] {
            enabledDuringThePass = bench.dialog.window()->isEnabled();
            QTest::mouseClick(overall, Qt::LeftButton);
        });
    };
    bench.click(TestDialog::kOverallTest);
    EXPECT_FALSE(enabledDuringThePass);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(shown.titles, (std::vector<std::string>{"TAMBRELL Importeinstellungen",
                                                      "TAMBRELL Datenübertragung"}));
    EXPECT_TRUE(bench.dialog.window()->isEnabled());
}

// The pass goes on with what is stored when the window closes, however it closes.
TEST(TestDialogTest, OverallTestPassesWhatTheExportSettingsWindowLeftStored) {
    struct Case {
        const char* name;
        const char* closingButton;
        std::size_t employees;
    };
    const Case cases[] = {{"OK after <<", "OK", 0}, {"Cancel after <<", "Abbrechen", 12}};
    for (const Case& c : cases) {
        TestBench bench;
        test::ScriptedMessages messages;
        ExportSettingsAnswer answer;
        answer.choose = [&](QWidget& window) {
            clickButton(window, "Immer alle möglichen Mitarbeiters importieren.");
            clickButton(window, "<<");
            clickButton(window, c.closingButton);
        };
        bench.click(TestDialog::kOverallTest);
        const std::string names = bench.trace("tambrellini.txt");
        std::size_t records = 0;
        for (std::size_t at = names.find("[WriteRecord] Data["); at != std::string::npos;
             at = names.find("[WriteRecord] Data[", at + 1)) {
            ++records;
        }
        EXPECT_EQ(records, c.employees) << c.name;
    }
}

TEST(TestDialogTest, EnterPressesTheFocusedButtonNotOk) {
    TestBench bench;
    test::ScriptedMessages messages;
    QWidget* lock = bench.dialog.control(TestDialog::kLockFile);
    lock->setFocus();
    QTest::keyClick(lock, Qt::Key_Return);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"TMBRL_DC | Unlocked"});
    EXPECT_TRUE(bench.dialog.isOpen());
}

TEST(TestDialogTest, LockFileRefusesOtherWritersButNotReadersUntilAnswered) {
    TestBench bench;
    test::ScriptedMessages messages;
    test::ToolResult writer;
    test::ToolResult reader;
    messages.whileShown = [&] {
        writer = test::runTool({"lock"});
        reader = test::runTool({"dump", bench.groupFile()});
    };
    bench.click(TestDialog::kLockFile);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"TMBRL_DC | Unlocked"});
    EXPECT_EQ(bench.dialog.dataFilePath(), bench.groupFile());
    EXPECT_EQ(writer.exitCode, 1) << writer.err;
    EXPECT_NE(writer.err.find("in use by another program"), std::string::npos) << writer.err;
    EXPECT_EQ(reader.exitCode, 0) << reader.err;
    EXPECT_NE(File::open(bench.dialog.dataFilePath(), "rb+", ShareMode::DenyWrite), nullptr)
        << "released once the box is answered";
}

}  // namespace
}  // namespace tambrell
