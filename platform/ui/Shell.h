#pragma once

#include <string>
#include <string_view>

namespace tambrell::ui {

// Result codes of the shell, numbered as Windows numbers them. Opening succeeds above 32,
// starting a program above 31.
inline constexpr int kShellOutOfResources = 0;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellBadFormat = 11;
inline constexpr int kShellNoAssociation = 31;
inline constexpr int kShellSuccess = 33;

// Does in place of the desktop what the shell is asked for; tests script the results and see
// the calls.
class ShellResponder {
public:
    virtual ~ShellResponder() = default;
    virtual int open(std::string_view target) = 0;
    virtual int start(std::string_view commandLine) = 0;
};

// Opens an address or a file with the desktop's handler for it.
int shellOpen(std::string_view target);
// Starts the program of a Windows-style command line, without a shell, and does not wait.
int startProgram(std::string_view commandLine);

// From now on `responder` answers for the shell; nothing is opened or started on the desktop.
void setShellResponder(ShellResponder* responder);

}  // namespace tambrell::ui
