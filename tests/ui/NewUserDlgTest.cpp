#include "conduit/ui/NewUserDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "conduit/data/EmployeeList.h"
#include "platform/TraceLog.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {
namespace {

class Recorder final : public ui::MessageResponder {
public:
    int answer(const ui::MessageBoxRequest& request) override {
        shown.push_back(request.text);
        return ui::kIdOk;
    }
    std::vector<std::string> shown;
};

struct Question {
    EmployeeList employees{TraceLog::none()};
    NewUserDlg dialog{0};
    Recorder recorder;

    Question() {
        Employee known;
        known.shortName = "ABE";
        employees.add(known, true);
        ui::setMessageResponder(&recorder);
        dialog.prepare("Hans M\xFCller", "M\xFCller, Hans", employees);
        dialog.create();
    }
    ~Question() { ui::setMessageResponder(nullptr); }
    void typeAndConfirm(const std::string& text) {
        dialog.setText(NewUserDlg::kShortName, text);
        static_cast<QPushButton*>(dialog.control(ui::kIdOk))->click();
    }
};

TEST(NewUserDlgTest, ShowsTheUserAndChecksTheShortName) {
    Question question;
    EXPECT_EQ(question.dialog.text(1045), "Hans Müller");
    EXPECT_EQ(question.dialog.text(1047), "Müller, Hans");
    EXPECT_EQ(question.dialog.text(1054), "(2..3 Buchstabe)");
    question.typeAndConfirm("A");
    question.typeAndConfirm("ABCD");
    question.typeAndConfirm("ABE");
    EXPECT_TRUE(question.dialog.isOpen());
    EXPECT_EQ(question.dialog.text(NewUserDlg::kShortName), "") << "a name in use is cleared";
    ASSERT_EQ(question.recorder.shown.size(), 3u);
    EXPECT_EQ(question.recorder.shown[0],
              "Der Kurzname muss zumindest zwei und \ndarf höchstens vier Buchstaben lang sein");
    EXPECT_EQ(question.recorder.shown[2],
              "Kurzname ist schon benutzt, \nversuchen Sie ein andere.");
    question.typeAndConfirm("HMÜ");
    EXPECT_EQ(question.dialog.result(), ui::kIdOk);
    EXPECT_EQ(question.dialog.shortName(), "HM\xDC");
}

TEST(NewUserDlgTest, ThirtyThreeSecondsWithoutOkCancel) {
    Question question;
    for (int tick = 1; tick <= 3; ++tick) {
        question.dialog.fireTimer(NewUserDlg::kTimer);
    }
    EXPECT_EQ(question.dialog.title(), "TAMBRELL");
    question.dialog.fireTimer(NewUserDlg::kTimer);
    EXPECT_EQ(question.dialog.title(), "TAMBRELL (29 Sekunden bis Ablauf)");
    for (int tick = 5; tick <= 32; ++tick) {
        question.dialog.fireTimer(NewUserDlg::kTimer);
    }
    EXPECT_TRUE(question.dialog.isOpen());
    question.dialog.fireTimer(NewUserDlg::kTimer);
    EXPECT_FALSE(question.dialog.isOpen());
    EXPECT_EQ(question.dialog.result(), ui::kIdCancel);
    EXPECT_EQ(question.dialog.shortName(), "");
}

}  // namespace
}  // namespace tambrell
