#pragma once

#include <cstddef>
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
// The same with the program's address space limited to `kibibytes`, so that it runs out of
// memory early.
ToolResult runToolInMemory(const std::vector<std::string>& arguments, std::size_t kibibytes);
// Runs any program of the build the same way.
ToolResult runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tambrell::test
