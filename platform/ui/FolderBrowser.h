#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tambrell::ui {

// Answers folder browsers in place of the user; tests script the answers.
class FolderResponder {
public:
    virtual ~FolderResponder() = default;
    // The folder chosen (UTF-8), or none for Cancel.
    virtual std::optional<std::string> choose(std::string_view title,
                                              std::string_view initialFolder) = 0;
};

// Shows the desktop's folder chooser opened at `initialFolder` (none preselected when empty).
std::optional<std::string> browseForFolder(std::string_view title, std::string_view initialFolder);

// From now on `responder` answers the folder browsers; none shows them to the user again.
void setFolderResponder(FolderResponder* responder);

}  // namespace tambrell::ui
