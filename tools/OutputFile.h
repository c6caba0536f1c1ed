#pragma once

#include <functional>
#include <string>

namespace tambrell {
class RewriteOutput;
}

namespace tambrell::tool {

// Writes OUT through a temporary file of its own beside it ("OUT.tmp-" and a unique part): `fill`
// writes the content, which is flushed to disk and renamed into place, so OUT is never left half
// written. An OUT that exists but is no regular file (a device, a pipe) is refused. Returns the
// command's exit code, with the message of a failure already printed.
int writeThroughTemporary(const std::string& outPath,
                          const std::function<void(RewriteOutput&)>& fill);

}  // namespace tambrell::tool
