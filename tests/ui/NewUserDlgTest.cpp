/*
 * Checks the dialog that asks for a short name for a new user. Question prepares it with a name,
 * an alias and an employee list already holding ABE, creates it, and records the message boxes.
 * The tests type a name and press OK, cancel from the keyboard, or fire the countdown timer, then
 * check the result, the returned name and the messages.
 */
#include "conduit/ui/NewUserDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "conduit/data/EmployeeList.h"
#include "platform/TraceLog.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

struct Question {
    EmployeeList employees{TraceLog::none()};
    NewUserDlg dialog{0};
    test::ScriptedMessages messages;

    Question() {
        Employee known;
        known.shortName = "ABE";
        employees.add(known, true);
        // The name and alias are passed as single-byte text and shown as UTF-8, as the first
        // assertions below confirm.
        dialog.prepare("Hans M\xFCller", "M\xFCller, Hans", employees);
        dialog.create();
    }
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
    // Three refusals: A is too short, ABCD too long, and ABE belongs to a known employee. Only the
    // first and third messages are compared.
    question.typeAndConfirm("ABE");
    EXPECT_TRUE(question.dialog.isOpen());
    EXPECT_EQ(question.dialog.text(NewUserDlg::kShortName), "") << "a name in use is cleared";
    ASSERT_EQ(question.messages.shown.size(), 3u);
    EXPECT_EQ(question.messages.shown[0],
              "TAMBRELL | Der Kurzname muss zumindest zwei und \ndarf höchstens vier Buchstaben "
              "lang sein");
    EXPECT_EQ(question.messages.shown[2],
              "TAMBRELL | Kurzname ist schon benutzt, \nversuchen Sie ein andere.");
    // HMÜ passes although its Ü takes two bytes in UTF-8, so the length is not counted in UTF-8
    // bytes. The name comes back as single-byte text.
    question.typeAndConfirm("HMÜ");
    EXPECT_EQ(question.dialog.result(), ui::kIdOk);
    EXPECT_EQ(question.dialog.shortName(), "HM\xDC");
}

TEST(NewUserDlgTest, TheShortNameHasTheFirstFocusAndEnterOnCancelCancels) {
    Question question;
    EXPECT_EQ(question.dialog.window()->focusWidget(),
              question.dialog.control(NewUserDlg::kShortName))
        << "the user's name and alias are only to read";
    QWidget* cancel = question.dialog.control(ui::kIdCancel);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(question.messages.shown, std::vector<std::string>{}) << "no check of an empty name";
    EXPECT_FALSE(question.dialog.isOpen());
    EXPECT_EQ(question.dialog.result(), ui::kIdCancel);
}

TEST(NewUserDlgTest, ThirtyThreeSecondsWithoutOkCancel) {
    Question question;
    // Each tick stands for one of 33 seconds. The first three leave the title plain, the fourth
    // shows 33 minus 4, which is 29, and the 33rd tick cancels with an empty short name.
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
