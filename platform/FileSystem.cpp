#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/File.h"

namespace tambrell {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetter(char patternChar, char nameChar) {
    return patternChar == '?' || lowerAscii(patternChar) == lowerAscii(nameChar);
}

// On a mismatch the last '*' takes one more character and matching resumes after it; an earlier
// star never needs revisiting, so the cost stays at most pattern length times name length.
bool matchesPattern(std::string_view name, std::string_view pattern) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() && sameLetter(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in the directory survive a crash; file systems that cannot sync a directory
// still hold the renamed file, so a failure here is not reported.
void syncDirectoryOf(const std::string& path) {
    const int descriptor = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        ::close(descriptor);
    }
}

bool isSameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool copyFile(const std::string& from, const std::string& to) {
    const std::unique_ptr<File> source = File::open(from, "rb");
    std::string bytes;
    if (!source || !source->readAll(bytes)) {
        return false;
    }
    const std::unique_ptr<File> target = File::open(to, "wb");
    if (target && target->write(bytes) && target->flushToDisk()) {
        return true;
    }
    ::unlink(to.c_str());
    return false;
}

}  // namespace

std::vector<DirectoryEntry> findFiles(const std::string& directory, std::string_view pattern) {
    std::vector<DirectoryEntry> found;
    const std::unique_ptr<DIR, DirectoryCloser> listing(
        opendir(directory.empty() ? "." : directory.c_str()));
    if (!listing) {
        return found;
    }
    while (const dirent* entry = readdir(listing.get())) {
        struct stat status {};
        if (!matchesPattern(entry->d_name, pattern) ||
            fstatat(dirfd(listing.get()), entry->d_name, &status, 0) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        found.push_back({entry->d_name, static_cast<std::uint64_t>(status.st_size)});
    }
    std::sort(found.begin(), found.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return found;
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    syncDirectoryOf(to);
    return true;
}

bool linkOrCopyFile(const std::string& from, const std::string& to) {
    struct stat source {};
    if (stat(from.c_str(), &source) != 0 || !S_ISREG(source.st_mode)) {
        return false;
    }
    // Removing `to` first would destroy `from` when both name the same file.
    if (isSameFile(source, to)) {
        return true;
    }
    if (::unlink(to.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    return ::link(from.c_str(), to.c_str()) == 0 || copyFile(from, to);
}

std::string joinPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    if (!joined.empty() && joined.back() != '/') {
        joined += '/';
    }
    joined += name;
    return joined;
}

}  // namespace tambrell
