#pragma once

namespace tambrell::install {

// The installer's start-up with a window: the setup dialog is its main window, and the program
// ends when the dialog closes.
class InstallApp {
public:
    // False, after a message, where no window can be shown; checked before Qt needs a display.
    [[nodiscard]] static bool canShowWindows();
    // Runs the setup dialog; the program's exit code.
    int run();
};

}  // namespace tambrell::install
