#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tambrell {

class File;

// The temporary file of a rewrite. Bytes are gathered and written in large pieces; `finish` says
// whether every byte reached the disk, so that only a complete file replaces the original.
class RewriteOutput {
public:
    [[nodiscard]] static std::unique_ptr<RewriteOutput> create(const std::string& path);
    ~RewriteOutput();
    RewriteOutput(const RewriteOutput&) = delete;
    RewriteOutput& operator=(const RewriteOutput&) = delete;

    void write(std::string_view bytes);
    // Writes what is pending, flushes it to disk and closes the file.
    [[nodiscard]] bool finish();

private:
    explicit RewriteOutput(std::unique_ptr<File> file);
    void writePending();

    std::unique_ptr<File> file_;
    std::string pending_;
    bool failed_ = false;
};

// The path with its ending replaced: "dir/group.db" gives "dir/group.tmp". Only a dot in the last
// path component counts as the start of an ending.
[[nodiscard]] std::string replaceEnding(const std::string& path, std::string_view ending);

// Puts a completely written temporary file in place of `path`, keeping the old content as the
// ".bak" file. The file is never missing: the backup is a link or copy of it, and the rename of
// the temporary file over it is atomic.
[[nodiscard]] bool replaceKeepingBackup(const std::string& path, const std::string& temporaryPath);

}  // namespace tambrell
