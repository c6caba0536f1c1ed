#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tambrell {

// Who else may open a file while we hold it, as the Windows sharing modes say.
enum class ShareMode { DenyNone, DenyWrite, DenyReadWrite };

// A byte-mode file opened with a C library mode ("rb", "rb+", "wb", "ab+", ...) and a sharing mode.
// The sharing is enforced between processes with open-file-description locks: an open is refused
// where Windows would refuse it, because an earlier opener denies the access asked for, or because
// the sharing asked for denies an access that an earlier opener holds.
class File {
public:
    [[nodiscard]] static std::unique_ptr<File> open(const std::string& path, std::string_view mode,
                                                    ShareMode share = ShareMode::DenyNone);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Reads the whole file from its start into `contents`.
    [[nodiscard]] bool readAll(std::string& contents);
    // Writes all of `bytes` at the current position (at the end for an append mode).
    [[nodiscard]] bool write(std::string_view bytes);
    // Flushes the written bytes to the disk (fsync).
    [[nodiscard]] bool flushToDisk();
    [[nodiscard]] std::optional<std::uint64_t> size() const;

private:
    explicit File(int descriptor);
    int descriptor_;
};

}  // namespace tambrell
