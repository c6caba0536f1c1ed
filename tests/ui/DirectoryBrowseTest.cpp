/*
 * Checks that folder pickers share one remembered starting folder. A confirmed choice becomes the
 * start folder for later pickers, and a cancelled one leaves it as it was. Each prompt is recorded
 * as "title @ start folder", so the record shows which start folder each picker used.
 */
#include "conduit/ui/DirectoryBrowse.h"

#include <gtest/gtest.h>

#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

TEST(DirectoryBrowseTest, PickersShareTheFolderLastChosen) {
    test::ScriptedFolders folders;
    // Clears the shared start folder so that nothing from earlier runs reaches the first prompt.
    DirectoryBrowse::setInitialFolder("", false);

    DirectoryBrowse first("", "", false);
    folders.answer = "/data/export";
    EXPECT_TRUE(first.Browse());
    EXPECT_EQ(first.path(), "/data/export");

    DirectoryBrowse second("Arbeitsverzeichnis", "/elsewhere", true);
    folders.answer.reset();
    EXPECT_FALSE(second.Browse());
    EXPECT_EQ(second.path(), "") << "Cancel changes nothing";
    EXPECT_EQ(DirectoryBrowse::initialFolder(), "/data/export");

    DirectoryBrowse third("Import", "/set/by/caller", false);
    EXPECT_FALSE(third.Browse());
    // The second picker, made with true, opened at the shared folder instead of its own
    // "/elsewhere". The third, made with false, kept the folder its caller gave it.
    EXPECT_EQ(folders.asked,
              (std::vector<std::string>{"Select Directory @ ", "Arbeitsverzeichnis @ /data/export",
                                        "Import @ /set/by/caller"}));
}

}  // namespace
}  // namespace tambrell
