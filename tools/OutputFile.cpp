#include "tools/OutputFile.h"

#include <sys/stat.h>

#include "conduit/data/RewriteOutput.h"
#include "platform/File.h"
#include "tools/CommandLine.h"

namespace tambrell::tool {

namespace {

// A device or pipe at OUT would be replaced by a regular file: never what was meant.
bool isSomethingElseThanAFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

int writeThroughTemporary(const std::string& outPath,
                          const std::function<void(RewriteOutput&)>& fill) {
    if (isSomethingElseThanAFile(outPath)) {
        return fail(outPath + ": cannot write: " + describeFileError(kNotRegularFile));
    }
    auto output = RewriteOutput::create(outPath, outPath + ".tmp");
    if (output == nullptr) {
        return fail(outPath + ": cannot create a temporary file beside it: " + systemReason());
    }
    fill(*output);
    if (!output->finish() || !output->replace(outPath, false)) {
        return fail(outPath + ": cannot write: " + systemReason());
    }
    return kSuccess;
}

}  // namespace tambrell::tool
