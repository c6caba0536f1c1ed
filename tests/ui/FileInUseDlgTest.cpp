/*
 * Tests the dialog that waits for an export file another handle has locked. Each timer tick tries
 * the file again. The first tick leaves the title unchanged, and each later tick counts down from
 * 120 seconds. The dialog ends with OK as soon as the file opens, and with Cancel when the count
 * runs out or the button is pressed.
 */
#include "conduit/ui/FileInUseDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "platform/File.h"

namespace tambrell {
namespace {

struct HeldFile {
    test::TempDir dir;
    std::string path = dir.file("tambrell.db");
    std::unique_ptr<File> holder;
    ExportFile file{path, std::string()};

    // The holder denies writing, so the export file's read-write open fails until the holder is
    // released.
    HeldFile() {
        test::writeBytes(path, "[Anfang]x[Ende]\r\n");
        holder = File::open(path, "rb", ShareMode::DenyWrite);
        EXPECT_FALSE(file.Open("rb+", ShareMode::DenyNone)) << "the pass's own try comes first";
    }
};

TEST(FileInUseDlgTest, AFileReleasedAfterFiveSecondsEndsWithOkOnTheNextTick) {
    HeldFile held;
    FileInUseDlg dialog(held.file, 0);
    dialog.create();
    dialog.fireTimer(FileInUseDlg::kTimer);
    EXPECT_EQ(dialog.title(), "TAMBRELL:") << "the first tick only counts down";
    // Ticks 2 to 5 count down four seconds: 120 - 4 = 116.
    for (int tick = 2; tick <= 5; ++tick) {
        dialog.fireTimer(FileInUseDlg::kTimer);
    }
    EXPECT_EQ(dialog.title(), "TAMBRELL (116 Sekunden bis Ablauf)");
    EXPECT_TRUE(dialog.isOpen());
    // Releasing the holder lets the next tick's attempt succeed.
    held.holder.reset();
    dialog.fireTimer(FileInUseDlg::kTimer);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), ui::kIdOk);
    EXPECT_TRUE(held.file.isOpen());
}

TEST(FileInUseDlgTest, AFileNeverReleasedEndsWithCancelAfter121Ticks) {
    HeldFile held;
    FileInUseDlg dialog(held.file, 1000);
    dialog.create();
    EXPECT_EQ(dialog.text(ui::kIdCancel), "Cancel");
    // After tick n the title shows 121 - n, so tick 120 shows 1 and tick 121 gives up. With 1000
    // as the language, the texts are the English ones.
    for (int tick = 1; tick <= 120; ++tick) {
        dialog.fireTimer(FileInUseDlg::kTimer);
    }
    EXPECT_EQ(dialog.title(), "TAMBRELL (1 Seconds until dismissed)");
    EXPECT_TRUE(dialog.isOpen());
    dialog.fireTimer(FileInUseDlg::kTimer);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), ui::kIdCancel);
    EXPECT_FALSE(held.file.isOpen());
}

TEST(FileInUseDlgTest, CancelGivesUp) {
    HeldFile held;
    FileInUseDlg dialog(held.file, 0);
    dialog.create();
    EXPECT_EQ(dialog.text(1049), "Datei ist jetzt gesperrt, bitte warten...");
    static_cast<QPushButton*>(dialog.control(ui::kIdCancel))->click();
    EXPECT_EQ(dialog.result(), ui::kIdCancel);
    EXPECT_FALSE(held.file.isOpen());
}

}  // namespace
}  // namespace tambrell
