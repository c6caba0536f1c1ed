#pragma once

namespace tambrell::ui {

// Shows the wait cursor over every window of the program for as long as it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tambrell::ui
