#pragma once

#include <string>
#include <vector>

namespace tambrell {

// The conduit program's start-up. Its main window is the export settings dialog; with "--test"
// the developer's test dialog runs in its place. The program ends when that window closes.
class ConduitApp {
public:
    // False, after a usage message, for arguments the program does not know; checked before any
    // window system is needed.
    [[nodiscard]] static bool checkArguments(const std::vector<std::string>& arguments);
    // Runs the main window that the arguments choose; the program's exit code.
    int run(const std::vector<std::string>& arguments);
};

}  // namespace tambrell
