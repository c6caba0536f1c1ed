#pragma once

namespace tambrell {

// Whether a dialog can be shown at all: a display to open, or a Qt platform chosen outright
// (such as the offscreen one that tests use).
[[nodiscard]] bool canOpenDisplay();

}  // namespace tambrell
