#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tambrell {

class TemporaryFile;

// The temporary file of a rewrite, created new beside the file it will replace. Bytes are
// gathered and written in large pieces; `finish` says whether every byte reached the disk, so that
// only a complete file replaces the original. An output that is not moved into place is removed.
class RewriteOutput {
public:
    // The temporary file's name starts with `prefix` ("dir/group.tmp" for "dir/group.db").
    [[nodiscard]] static std::unique_ptr<RewriteOutput> create(const std::string& targetPath,
                                                               const std::string& prefix);
    ~RewriteOutput();
    RewriteOutput(const RewriteOutput&) = delete;
    RewriteOutput& operator=(const RewriteOutput&) = delete;

    void write(std::string_view bytes);
    // Writes what is pending, flushes it to disk and closes the file.
    [[nodiscard]] bool finish();
    // Puts the finished file in place of `path`; with `keepBackup` the old content stays as the
    // ".bak" file. The file is never missing: the backup is a link or copy of it, and the rename
    // over it is atomic.
    [[nodiscard]] bool replace(const std::string& path, bool keepBackup);

private:
    explicit RewriteOutput(std::unique_ptr<TemporaryFile> file);
    void writePending();

    std::unique_ptr<TemporaryFile> file_;
    std::string pending_;
};

// The path with its ending replaced: "dir/group.db" gives "dir/group.tmp". Only a dot in the last
// path component counts as the start of an ending.
[[nodiscard]] std::string replaceEnding(const std::string& path, std::string_view ending);

}  // namespace tambrell
