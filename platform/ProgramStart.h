#pragma once

#include <string>
#include <vector>

namespace tambrell {

// A regular file that the user may execute.
[[nodiscard]] bool IsExecutableFile(const std::string& path);

// Starts the program at `path` with `arguments`, without a shell, detached from this process
// (its own session, standard input from /dev/null), and does not wait for it. False with the
// reason when it could not be started.
bool StartDetachedProgram(const std::string& path, const std::vector<std::string>& arguments,
                          std::string& error);

}  // namespace tambrell
