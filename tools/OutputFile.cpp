#include "tools/OutputFile.h"

#include "conduit/data/RewriteOutput.h"
#include "platform/FileSystem.h"
#include "tools/CommandLine.h"

namespace tambrell::tool {

int writeThroughTemporary(const std::string& outPath,
                          const std::function<void(RewriteOutput&)>& fill) {
    const std::string temporary = outPath + ".tmp";
    auto output = RewriteOutput::create(temporary);
    if (output == nullptr) {
        return fail(temporary + ": cannot create: " + systemReason());
    }
    fill(*output);
    if (!output->finish() || !renameFile(temporary, outPath)) {
        const std::string reason = systemReason();
        removeFile(temporary);
        return fail(outPath + ": cannot write: " + reason);
    }
    return kSuccess;
}

}  // namespace tambrell::tool
