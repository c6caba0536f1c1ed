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
#include "platform/FileFaults.h"
#include "platform/TemporaryFile.h"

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

bool copyFile(const std::string& from, const std::string& to) {
    const std::unique_ptr<File> source = File::open(from, "rb");
    std::string bytes;
    if (!source || !source->readAll(bytes)) {
        return false;
    }
    const std::unique_ptr<TemporaryFile> copy = TemporaryFile::create(from, to + ".tmp");
    return copy != nullptr && copy->write(bytes) && copy->finish() && copy->moveTo(to);
}

// A second name for `from` under a fresh name beside `to`, then renamed over `to`: `to` is never
// missing or half there, and a link planted at the fresh name makes the link fail, not follow.
bool linkFile(const std::string& from, const std::string& to) {
    std::string linked;
    do {
        linked = uniqueTemporaryName(to + ".tmp");
    } while (::link(from.c_str(), linked.c_str()) != 0 && errno == EEXIST);
    if (!fileExists(linked) || !isSameFile(from, linked)) {
        return false;
    }
    if (!renameFile(linked, to)) {
        ::unlink(linked.c_str());
        return false;
    }
    return true;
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
    if (injectedFault(FileOperation::Rename, to) || std::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    syncDirectoryOf(to);
    return true;
}

bool linkOrCopyFile(const std::string& from, const std::string& to) {
    if (injectedFault(FileOperation::Link, to) || !fileExists(from)) {
        return false;
    }
    return isSameFile(from, to) || linkFile(from, to) || copyFile(from, to);
}

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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
