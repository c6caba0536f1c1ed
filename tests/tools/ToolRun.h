#pragma once

#include <string>
#include <vector>

namespace tambrell::test {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the `tambrell` program with the arguments and collects what it printed.
ToolResult runTool(const std::vector<std::string>& arguments);

}  // namespace tambrell::test
