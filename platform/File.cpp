#include "platform/File.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/FileFaults.h"

namespace tambrell {

namespace {

struct OpenMode {
    int flags = 0;
    bool reads = false;
    bool writes = false;
    bool truncates = false;
};

// "r", "w" or "a", then at most one '+' and at most one 'b' in either order.
std::optional<OpenMode> parseMode(std::string_view mode) {
    if (mode.empty()) {
        return std::nullopt;
    }
    bool plus = false;
    bool binary = false;
    for (const char c : mode.substr(1)) {
        bool& seen = c == '+' ? plus : binary;
        if ((c != '+' && c != 'b') || seen) {
            return std::nullopt;
        }
        seen = true;
    }
    OpenMode parsed;
    switch (mode[0]) {
        case 'r':
            parsed.reads = true;
            parsed.writes = plus;
            break;
        case 'w':
            parsed.reads = plus;
            parsed.writes = true;
            parsed.truncates = true;
            parsed.flags = O_CREAT;
            break;
        case 'a':
            parsed.reads = plus;
            parsed.writes = true;
            parsed.flags = O_CREAT | O_APPEND;
            break;
        default:
            return std::nullopt;
    }
    // A shared lock needs a description opened for reading, so the write-only modes open for
    // reading as well; the sharing still counts only the access the C mode asked for.
    parsed.flags |= parsed.writes ? O_RDWR : O_RDONLY;
    return parsed;
}

// The sharing bytes lie far beyond any real file's data, so they never meet a lock on contents.
constexpr off_t kSharingBase = std::numeric_limits<off_t>::max() - 16;

enum class SharingByte : off_t { AccessRead = 0, AccessWrite = 1, DenyRead = 2, DenyWrite = 3 };

struct flock sharingLock(SharingByte byte, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSharingBase + static_cast<off_t>(byte);
    lock.l_len = 1;
    return lock;
}

bool holdShared(int descriptor, SharingByte byte) {
    struct flock lock = sharingLock(byte, F_RDLCK);
    return fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

// F_OFD_GETLK leaves out our own description's locks, so this sees only other openers.
bool heldByOthers(int descriptor, SharingByte byte) {
    struct flock lock = sharingLock(byte, F_WRLCK);
    if (fcntl(descriptor, F_OFD_GETLK, &lock) != 0) {
        return true;
    }
    return lock.l_type != F_UNLCK;
}

bool claimSharing(int descriptor, const OpenMode& mode, ShareMode share) {
    const bool deniesRead = share == ShareMode::DenyReadWrite;
    const bool deniesWrite = share != ShareMode::DenyNone;
    struct Claim {
        bool wanted;
        SharingByte held;
        SharingByte conflicting;
    };
    const Claim claims[] = {
        {mode.reads, SharingByte::AccessRead, SharingByte::DenyRead},
        {mode.writes, SharingByte::AccessWrite, SharingByte::DenyWrite},
        {deniesRead, SharingByte::DenyRead, SharingByte::AccessRead},
        {deniesWrite, SharingByte::DenyWrite, SharingByte::AccessWrite},
    };
    // Holding before checking means that of two racing openers the later check sees the other:
    // both may be refused, but never both admitted.
    for (const Claim& claim : claims) {
        if (claim.wanted && !holdShared(descriptor, claim.held)) {
            return false;
        }
    }
    for (const Claim& claim : claims) {
        if (claim.wanted && heldByOthers(descriptor, claim.conflicting)) {
            return false;
        }
    }
    return true;
}

int openRetrying(const std::string& path, int flags) {
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// 0 for a regular file, else the errno that refuses it.
int nonRegularError(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return errno;
    }
    if (S_ISREG(status.st_mode)) {
        return 0;
    }
    return S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
}

// A pipe would block the open until a writer comes; the open does not wait, and the file is
// refused anyway unless it is regular, for which the flag changes nothing but is cleared.
constexpr int kOpenWithoutWaiting = O_NONBLOCK;
// What one call of a copy inside the kernel may move; the loop goes on until the end.
constexpr std::size_t kCopyChunk = std::size_t{1} << 30;

// How often an open follows a file that another program keeps replacing under its path.
constexpr int kReplacedFileRetries = 100;

// Closes a file that may not be used and leaves `error` as the reason of the failed open.
std::unique_ptr<File> refused(std::unique_ptr<File> file, int error) {
    file.reset();
    errno = error;
    return nullptr;
}

// A large buffer in pages of 2 MB takes a few hundred times fewer page faults to fill than in
// pages of 4 KB. Only the whole huge pages inside it are advised, so that no neighbouring memory
// is touched; the system may decline the advice.
void adviseHugePages(char* buffer, std::size_t size) {
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

}  // namespace

std::string describeFileError(int error) {
    if (error == kNotRegularFile) {
        return "not a regular file";
    }
    if (error == EBUSY) {
        return "in use by another program";
    }
    return std::strerror(error);
}

File::File(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}

File::~File() {
    // Closing the last descriptor of the description drops its sharing locks.
    ::close(descriptor_);
}

std::unique_ptr<File> File::open(const std::string& path, std::string_view mode, ShareMode share) {
    const std::optional<OpenMode> parsed = parseMode(mode);
    if (!parsed) {
        errno = EINVAL;
        return nullptr;
    }
    for (int attempt = 0; attempt < kReplacedFileRetries; ++attempt) {
        // No O_TRUNC: Windows refuses a shared-out file before truncating it, so truncation
        // waits until the sharing is granted.
        const int descriptor = openRetrying(path, parsed->flags | kOpenWithoutWaiting);
        if (descriptor < 0) {
            return nullptr;
        }
        std::unique_ptr<File> file(new File(descriptor, path));
        if (const int error = nonRegularError(descriptor); error != 0) {
            return refused(std::move(file), error);
        }
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~kOpenWithoutWaiting);
        if (!claimSharing(descriptor, *parsed, share)) {
            // A sharing refusal has no errno of its own; "busy" tells a caller that another
            // program holds the file.
            return refused(std::move(file), EBUSY);
        }
        // A writer that held the file may have renamed a new one into its place before letting
        // go: the sharing granted now guards the old file only.
        if (!file->isFileAt(path)) {
            continue;
        }
        if (parsed->truncates && ftruncate(descriptor, 0) != 0) {
            return refused(std::move(file), errno);
        }
        return file;
    }
    errno = EBUSY;
    return nullptr;
}

std::unique_ptr<File> File::createNew(const std::string& path) {
    const int descriptor = openRetrying(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::unique_ptr<File>(new File(descriptor, path));
}

bool File::readAll(std::string& contents) {
    // Sized from the file's length up front and one byte over, so that neither the file's bytes
    // nor the read that meets its end make the buffer grow, which would copy a large file once
    // more; a file that grows meanwhile is still read to its end.
    const std::size_t expected = size().value_or(0) + 1;
    contents.clear();
    contents.reserve(expected);
    adviseHugePages(contents.data(), contents.capacity());
    contents.assign(expected, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            contents.resize(filled + 64 * 1024);
        }
        const ssize_t got = pread(descriptor_, contents.data() + filled, contents.size() - filled,
                                  static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            contents.resize(got == 0 ? filled : 0);
            return got == 0;
        }
        filled += static_cast<std::size_t>(got);
    }
}

bool File::writeAllOf(File& source) {
    if (injectedFault(FileOperation::Write, path_)) {
        return false;
    }
    off64_t from = 0;
    for (;;) {
        const ssize_t copied =
            copy_file_range(source.descriptor_, &from, descriptor_, nullptr, kCopyChunk, 0);
        if (copied > 0) {
            continue;
        }
        if (copied == 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        // File systems and kernels that cannot copy between these two files say so before
        // anything was copied; the bytes then take the way through this process.
        if (from == 0 &&
            (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
            std::string contents;
            return source.readAll(contents) && write(contents);
        }
        return false;
    }
}

bool File::write(std::string_view bytes) {
    if (injectedFault(FileOperation::Write, path_)) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t put = ::write(descriptor_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing would loop forever, so it counts as a failure.
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool File::flushToDisk() {
    return !injectedFault(FileOperation::Flush, path_) && fsync(descriptor_) == 0;
}

std::optional<std::uint64_t> File::size() const {
    struct stat status {};
    if (fstat(descriptor_, &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

bool File::takeModeAndOwnerOf(const std::string& other) {
    struct stat status {};
    if (stat(other.c_str(), &status) != 0) {
        return false;
    }
    // Only a privileged user may give a file to another owner; the mode is taken regardless.
    const bool moded = fchmod(descriptor_, status.st_mode & 07777) == 0;
    return fchown(descriptor_, status.st_uid, status.st_gid) == 0 && moded;
}

bool File::isFileAt(const std::string& path) const {
    struct stat mine {};
    struct stat named {};
    return fstat(descriptor_, &mine) == 0 && stat(path.c_str(), &named) == 0 &&
           mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

}  // namespace tambrell
