#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tambrell::ui {

// Answers file choosers in place of the user; tests script the answers.
class FileResponder {
public:
    virtual ~FileResponder() = default;
    // The full path chosen (UTF-8), or none for Cancel.
    virtual std::optional<std::string> chooseToOpen(std::string_view defaultName) = 0;
};

// Shows the desktop's file chooser for a file to open, with `defaultName` filled in.
std::optional<std::string> chooseFileToOpen(std::string_view defaultName);

// From now on `responder` answers the file choosers; none shows them to the user again.
void setFileResponder(FileResponder* responder);

}  // namespace tambrell::ui
