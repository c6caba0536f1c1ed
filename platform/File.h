#pragma once

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tambrell {

// Who else may open a file while we hold it, as the Windows sharing modes say.
enum class ShareMode { DenyNone, DenyWrite, DenyReadWrite };

// The errno of an open refused because the path names no regular file (a device, a pipe, a
// socket): reading one may never end, and writing one is never what a user meant.
inline constexpr int kNotRegularFile = ENODEV;
// The reason of a failed file operation for a message: "not a regular file" for kNotRegularFile,
// "in use by another program" for a sharing conflict (EBUSY), else the system's text.
[[nodiscard]] std::string describeFileError(int error);

// A byte-mode file opened with a C library mode ("rb", "rb+", "wb", "ab+", ...) and a sharing mode.
// The sharing is enforced between processes with open-file-description locks: an open is refused
// where Windows would refuse it, because an earlier opener denies the access asked for, or because
// the sharing asked for denies an access that an earlier opener holds.
class File {
public:
    // Opens a regular file only. When the sharing is granted, the path still names the file
    // that was opened: a file that another program replaced by a rename meanwhile is opened anew.
    // On failure errno says why: EBUSY when another program's sharing refuses the open.
    [[nodiscard]] static std::unique_ptr<File> open(const std::string& path, std::string_view mode,
                                                    ShareMode share = ShareMode::DenyNone);
    // Creates `path`, which must not exist, for reading and writing; never follows a link.
    [[nodiscard]] static std::unique_ptr<File> createNew(const std::string& path);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Reads the whole file from its start into `contents`.
    [[nodiscard]] bool readAll(std::string& contents);
    // Writes all of `bytes` at the current position (at the end for an append mode).
    [[nodiscard]] bool write(std::string_view bytes);
    // Writes the whole of `source`, from its start, at the current position: inside the kernel
    // where the file system can, so that a large file never passes through this process.
    [[nodiscard]] bool writeAllOf(File& source);
    // Flushes the written bytes to the disk (fsync).
    [[nodiscard]] bool flushToDisk();
    [[nodiscard]] std::optional<std::uint64_t> size() const;
    // Gives the file the permission bits and, where the system allows it, the owner and group of
    // `other`; false when any of them could not be taken.
    bool takeModeAndOwnerOf(const std::string& other);
    // True when `path` names this very file (the same device and inode).
    [[nodiscard]] bool isFileAt(const std::string& path) const;

private:
    File(int descriptor, std::string path);
    int descriptor_;
    std::string path_;
};

}  // namespace tambrell
