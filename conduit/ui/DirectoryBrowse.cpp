#include "conduit/ui/DirectoryBrowse.h"

#include "platform/ui/FolderBrowser.h"

namespace tambrell {

namespace {

constexpr std::string_view kDefaultTitle = "Select Directory";

std::string& sharedInitialFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

DirectoryBrowse::DirectoryBrowse(std::string_view title, std::string_view initialFolder,
                                 bool onlyIfEmpty) {
    setTitle(title);
    if (!initialFolder.empty()) {
        setInitialFolder(initialFolder, onlyIfEmpty);
    }
}

void DirectoryBrowse::setTitle(std::string_view title) {
    title_ = title.empty() ? kDefaultTitle : title;
}

void DirectoryBrowse::setInitialFolder(std::string_view folder, bool onlyIfEmpty) {
    if (!onlyIfEmpty || sharedInitialFolder().empty()) {
        sharedInitialFolder() = folder;
    }
}

const std::string& DirectoryBrowse::initialFolder() {
    return sharedInitialFolder();
}

bool DirectoryBrowse::Browse() {
    const std::optional<std::string> chosen = ui::browseForFolder(title_, sharedInitialFolder());
    if (!chosen) {
        return false;
    }
    path_ = *chosen;
    sharedInitialFolder() = path_;
    return true;
}

}  // namespace tambrell
