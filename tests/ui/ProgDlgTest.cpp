#include "conduit/ui/ProgDlg.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "conduit/ui/DialogProgress.h"

namespace tambrell {
namespace {

TEST(ProgDlgTest, PercentageLines) {
    struct Case {
        const char* name;
        std::uint16_t language;
        int index;
        int lower;
        int upper;
        int position;
        const char* line;
    };
    const Case cases[] = {
        {"status prefix on the first line", 0, 0, 0, 200, 90,
         "MA: 45% der 200 Termine übertragen."},
        {"no prefix on the second", 1000, 1, 0, 200, 90, "45% of 200 events processed."},
        {"the end is 100%", 0, 1, 0, 200, 200, "100% der 200 Termine übertragen."},
        {"beyond the end wraps", 0, 1, 0, 200, 300, "50% der 200 Termine übertragen."},
        {"a range not from 0", 2000, 1, 100, 150, 125, "50% van de 50 afspraken verzonden."},
    };
    for (const Case& c : cases) {
        ProgDlg dialog(0, c.language, false);
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.setStatus("MA");
        dialog.setRange(c.index, c.lower, c.upper);
        dialog.setPosition(c.index, c.position);
        EXPECT_EQ(dialog.line(c.index), c.line) << c.name;
    }
}

TEST(ProgDlgTest, StepsAndTheDefaultStatus) {
    ProgDlg dialog(0, 0, false);
    dialog.setCaptionId(501);
    dialog.Create(nullptr);
    EXPECT_EQ(dialog.title(), "TAMBRELL Datenübertragung");
    EXPECT_EQ(dialog.line(0), " 0 %") << "until the first update";
    dialog.setRange(0, 0, 4);
    dialog.step(0);
    dialog.offsetPosition(0, 1);
    EXPECT_EQ(dialog.line(0), "EMP: 50% der 4 Termine übertragen.");
    QTest::keyClick(dialog.window(), Qt::Key_Escape);
    QTest::keyClick(dialog.window(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isOpen()) << "no way to cancel";
}

TEST(ProgDlgTest, OneBarHasNoPrefixAndHalfTheHeight) {
    ProgDlg two(0, 0, false);
    two.Create(nullptr);
    ProgDlg one(502, 0, true);
    one.setCaptionId(502);
    one.Create(nullptr);
    EXPECT_EQ(one.title(), "Kalender Datenübertragung");
    EXPECT_EQ(one.windowHeight(), two.windowHeight() / 2 + 10);
    one.setRange(0, 0, 10);
    one.setPosition(0, 5);
    EXPECT_EQ(one.line(0), "50% der 10 Termine übertragen.");
}

TEST(ProgDlgTest, HasNoCloseBox) {
    ProgDlg dialog(0, 0, false);
    dialog.Create(nullptr);
    EXPECT_FALSE(dialog.window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dialog.window()->close();
    EXPECT_TRUE(dialog.window()->isVisible()) << "nor does the window manager's close end it";
}

TEST(ProgDlgTest, TheOwnerIsDisabledWhileTheDialogExists) {
    QWidget owner;
    {
        ProgDlg dialog(0, 0, false);
        dialog.Create(&owner);
        EXPECT_FALSE(owner.isEnabled());
    }
    EXPECT_TRUE(owner.isEnabled());

    owner.setEnabled(false);
    {
        ProgDlg dialog(0, 0, false);
        dialog.Create(&owner);
        dialog.Destroy();
    }
    EXPECT_FALSE(owner.isEnabled()) << "an owner disabled before stays disabled";
}

TEST(ProgDlgTest, TheConduitsProgressShowsShortNamesOfExportData) {
    DialogProgress progress;
    progress.open(501, 1000, 2);
    progress.setRange(0, 0, 10);
    progress.setStatus("J\xDCR");
    progress.setPosition(0, 1);
    EXPECT_EQ(progress.dialog()->line(0), "JÜR: 10% of 10 events processed.");
    EXPECT_EQ(progress.dialog()->title(), "TAMBRELL Data transfer");
    progress.close();
    EXPECT_EQ(progress.dialog(), nullptr);
}

}  // namespace
}  // namespace tambrell
