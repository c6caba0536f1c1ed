#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

struct DirectoryEntry {
    std::string name;
    std::uint64_t size = 0;
};

// Regular files of `directory` whose names match `pattern` (`*` and `?` wildcards), compared
// without regard to ASCII case as Windows does; sorted by name. A missing directory gives none.
[[nodiscard]] std::vector<DirectoryEntry> findFiles(const std::string& directory,
                                                    std::string_view pattern);

[[nodiscard]] bool fileExists(const std::string& path);
// Both return false when the file was not there or could not be changed.
bool removeFile(const std::string& path);
// Renames `from` to `to`, replacing `to` atomically when it exists.
bool renameFile(const std::string& from, const std::string& to);
// Makes `to` hold the bytes of `from`: a hard link where the file system allows one, else a copy
// flushed to disk. An existing `to` is replaced atomically, so it is always one whole version.
bool linkOrCopyFile(const std::string& from, const std::string& to);
// True when both paths name the same file (the same device and inode), whatever the paths say.
[[nodiscard]] bool isSameFile(const std::string& a, const std::string& b);

// Joins a directory and a name with the platform separator; an empty directory gives the name.
[[nodiscard]] std::string joinPath(std::string_view directory, std::string_view name);

}  // namespace tambrell
