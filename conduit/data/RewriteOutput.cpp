/*
 * Gathers a rewrite's bytes in memory and hands them to a TemporaryFile once a mebibyte or more
 * has gathered, leaving flushing, closing and the rename to that file. finish must come before
 * replace, so that the last pending bytes reach the file before it moves.
 */
#include "conduit/data/RewriteOutput.h"

#include "platform/FileSystem.h"
#include "platform/TemporaryFile.h"

namespace tambrell {

namespace {

constexpr std::size_t kWriteChunk = 1 << 20;

}  // namespace

std::unique_ptr<RewriteOutput> RewriteOutput::create(const std::string& targetPath,
                                                     const std::string& prefix) {
    auto file = TemporaryFile::create(targetPath, prefix);
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<RewriteOutput>(new RewriteOutput(std::move(file)));
}

RewriteOutput::RewriteOutput(std::unique_ptr<TemporaryFile> file) : file_(std::move(file)) {}

RewriteOutput::~RewriteOutput() = default;

void RewriteOutput::write(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= kWriteChunk) {
        writePending();
    }
}

void RewriteOutput::writePending() {
    // A failed write is remembered by the file and reported by `finish`.
    static_cast<void>(file_->write(pending_));
    pending_.clear();
}

bool RewriteOutput::finish() {
    writePending();
    return file_->finish();
}

bool RewriteOutput::replace(const std::string& path, bool keepBackup) {
    // The backup comes before the move: if it fails, the original stays untouched and the
    // temporary file is not moved.
    if (keepBackup && fileExists(path) && !linkOrCopyFile(path, replaceEnding(path, ".bak"))) {
        return false;
    }
    return file_->moveTo(path);
}

std::string replaceEnding(const std::string& path, std::string_view ending) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "dir.d/group" gives "dir.d/group.tmp".
    const bool dotInName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (dotInName ? path.substr(0, dot) : path) + std::string(ending);
}

}  // namespace tambrell
