#pragma once

#include <string_view>

namespace tambrell {

// The file operations whose failure loses data when it is handled wrongly.
enum class FileOperation { Write, Flush, Rename, Link };

// A seam for tests: the `nth` next call of `operation` (1: the very next) on a path that contains
// `pathPart` fails as a full disk or a broken device would make it fail, so that tests can show
// that a failed write, flush, backup or rename leaves every file as it was. For a rename or a
// backup the path is the target's. Production code never plants one.
void failFileOperation(FileOperation operation, std::string_view pathPart = {}, int nth = 1);
void clearFileFaults();

// Called by the file layer before each operation: true when this call is to fail (errno is set).
[[nodiscard]] bool injectedFault(FileOperation operation, std::string_view path);

}  // namespace tambrell
