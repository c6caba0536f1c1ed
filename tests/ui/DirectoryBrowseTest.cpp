#include "conduit/ui/DirectoryBrowse.h"

#include <gtest/gtest.h>

#include "platform/ui/FolderBrowser.h"

namespace tambrell {
namespace {

class ScriptedFolders final : public ui::FolderResponder {
public:
    std::optional<std::string> choose(std::string_view title,
                                      std::string_view initialFolder) override {
        asked.push_back(std::string(title) + " @ " + std::string(initialFolder));
        return answer;
    }
    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

TEST(DirectoryBrowseTest, PickersShareTheFolderLastChosen) {
    ScriptedFolders folders;
    ui::setFolderResponder(&folders);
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
    ui::setFolderResponder(nullptr);
    EXPECT_EQ(folders.asked,
              (std::vector<std::string>{"Select Directory @ ", "Arbeitsverzeichnis @ /data/export",
                                        "Import @ /set/by/caller"}));
}

}  // namespace
}  // namespace tambrell
