#pragma once

#include <string>
#include <string_view>

namespace tambrell::test {

// A fresh, empty folder below the system's temporary folder, removed again with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(std::string_view name) const;

private:
    std::string path_;
};

// Makes `folder` the current directory for the object's lifetime, for code that leaves its traces
// there.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string before_;
};

void writeBytes(const std::string& path, std::string_view bytes);
[[nodiscard]] std::string readBytes(const std::string& path);
// Whether `path` comes to exist within 20 seconds, for what another process makes on its own time.
[[nodiscard]] bool appearsSoon(const std::string& path);
// The text as one word of a POSIX shell command.
[[nodiscard]] std::string shellQuoted(const std::string& text);

}  // namespace tambrell::test
