#include "conduit/data/RewriteOutput.h"

#include "platform/File.h"
#include "platform/FileSystem.h"

namespace tambrell {

namespace {

constexpr std::size_t kWriteChunk = 1 << 20;

}  // namespace

std::unique_ptr<RewriteOutput> RewriteOutput::create(const std::string& path) {
    auto file = File::open(path, "wb");
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<RewriteOutput>(new RewriteOutput(std::move(file)));
}

RewriteOutput::RewriteOutput(std::unique_ptr<File> file) : file_(std::move(file)) {}

RewriteOutput::~RewriteOutput() = default;

void RewriteOutput::write(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= kWriteChunk) {
        writePending();
    }
}

void RewriteOutput::writePending() {
    if (!failed_ && !file_->write(pending_)) {
        failed_ = true;
    }
    pending_.clear();
}

bool RewriteOutput::finish() {
    writePending();
    if (!failed_ && !file_->flushToDisk()) {
        failed_ = true;
    }
    file_.reset();
    return !failed_;
}

std::string replaceEnding(const std::string& path, std::string_view ending) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    const bool dotInName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (dotInName ? path.substr(0, dot) : path) + std::string(ending);
}

bool replaceKeepingBackup(const std::string& path, const std::string& temporaryPath) {
    if (fileExists(path)) {
        const std::string backup = replaceEnding(path, ".bak");
        removeFile(backup);
        if (!linkOrCopyFile(path, backup)) {
            return false;
        }
    }
    return renameFile(temporaryPath, path);
}

}  // namespace tambrell
