#pragma once

#include <memory>
#include <string>

#include "platform/File.h"

namespace tambrell {

// The temporary file through which a file is rewritten: created new beside its target under a
// name no other run shares, never an existing file and never through a link planted at its name,
// so another user cannot make a rewrite overwrite a file of theirs choosing. The file is removed
// again unless it was moved into place; one that a crash left behind is never opened again.
class TemporaryFile {
public:
    // A new file named `prefix` followed by a unique part, e.g. "dir/group.tmp-k3x9q2ab" for the
    // prefix "dir/group.tmp". When `targetPath` exists, the file takes its mode and, where the
    // system allows it, its owner. None, with errno set, when the file cannot be created.
    [[nodiscard]] static std::unique_ptr<TemporaryFile> create(const std::string& targetPath,
                                                               const std::string& prefix);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool write(std::string_view bytes);
    // Writes the whole of `source`, as File::writeAllOf does.
    [[nodiscard]] bool writeAllOf(File& source);
    // Flushes the written bytes to disk and closes the file; false when any write or the flush
    // failed.
    [[nodiscard]] bool finish();
    // Renames the finished file over `targetPath` (atomically replacing it); false leaves the
    // target as it was.
    [[nodiscard]] bool moveTo(const std::string& targetPath);

private:
    TemporaryFile(std::unique_ptr<File> file, std::string path);

    std::unique_ptr<File> file_;
    std::string path_;
    bool failed_ = false;
    bool moved_ = false;
};

// `prefix` followed by "-" and a part that makes the name unique among runs with good likelihood;
// whoever creates the file must still create it exclusively.
[[nodiscard]] std::string uniqueTemporaryName(const std::string& prefix);

}  // namespace tambrell
