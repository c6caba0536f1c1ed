/*
 * Links an installer to the running HotSync Manager over a Unix stream socket, named after the
 * manager's window class and kept in the user's runtime folder. Both ends first vet that folder
 * with checkRuntimeFolder: the sender only inspects it, while the listener also creates it.
 * SendToHotSyncManager connects, writes one 12-byte message of three little-endian numbers and
 * waits up to its timeout for a 4-byte answer. HotSyncManagerListener binds the socket in Listen
 * and answers one caller per AnswerNext call. Its destructor unlinks the socket file only while
 * the file's device and inode still match the socket it bound.
 */
#include "platform/HotSyncManagerLink.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>

#include "platform/File.h"

namespace tambrell {
namespace {

constexpr std::string_view kWindowClass = "KittyHawk";
// Three 32-bit numbers in the order id, wParam, lParam.
constexpr std::size_t kMessageBytes = 12;
// One 32-bit number: what the manager's handler returned.
constexpr std::size_t kAnswerBytes = 4;
// A caller that connects gets this long to send its message.
constexpr std::chrono::milliseconds kMessageTimeout{5000};

// An empty XDG_RUNTIME_DIR counts as unset. The fallback is per user id, so uid 1000 gives
// /tmp/tambrell-1000, and checkRuntimeFolder must still vet it.
std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') {
        return runtime;
    }
    return "/tmp/tambrell-" + std::to_string(getuid());
}

// Missing lets a sender report NotRunning instead of a failure; Unsafe covers every other problem,
// including a failed mkdir.
enum class FolderState { Usable, Missing, Unsafe };

// The fallback folder lies in a folder everybody may write, so a folder counts only when it is a
// real folder of this user that nobody else may write into; otherwise another user could plant a
// socket there.
FolderState checkRuntimeFolder(const std::string& folder, bool create, std::string& error) {
    // EEXIST is not an error: the existing entry is vetted below like any other. With create
    // false, a missing folder shows up as ENOENT from lstat instead.
    if (create && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = folder + ": cannot make the folder: " + describeFileError(errno);
        return FolderState::Unsafe;
    }
    struct stat status {};
    // lstat rather than stat, so a symbolic link in place of the folder is seen as a link and
    // fails the S_ISDIR test instead of being followed.
    if (lstat(folder.c_str(), &status) != 0) {
        const int reason = errno;
        error = folder + ": " + describeFileError(reason);
        return reason == ENOENT ? FolderState::Missing : FolderState::Unsafe;
    }
    // 022 is the group and other write bits: mode 0700 or 0755 passes, while 0775 or 0777 is
    // refused.
    if (!S_ISDIR(status.st_mode) || status.st_uid != getuid() || (status.st_mode & 022) != 0) {
        error = folder + ": not a folder that only this user may write into";
        return FolderState::Unsafe;
    }
    return FolderState::Usable;
}

// sun_path must also hold the terminating NUL, so a path of exactly sizeof sun_path bytes is
// refused as well; the memcpy copies that NUL.
bool socketAddress(const std::string& path, sockaddr_un& address, std::string& error) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        error = path + ": the path is too long for a socket";
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Owns one descriptor and closes it on scope exit unless release hands it out. A negative value
// means none, so the result of a failed socket() or connectTo can be wrapped directly.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reads exactly `bytes.size()` bytes unless the peer ends, fails or keeps silent past `timeout`.
bool readWhole(int fd, std::span<unsigned char> bytes, std::chrono::milliseconds timeout) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        pollfd ready{fd, POLLIN, 0};
        // The timeout bounds each wait for more bytes separately, and a wait cut short by EINTR
        // starts again with the full timeout.
        const int polled = poll(&ready, 1, static_cast<int>(timeout.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        // Zero from poll means the timeout passed with nothing to read.
        if (polled <= 0) {
            return false;
        }
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero from read is end of stream: the peer closed before sending every byte.
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool writeWhole(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send with MSG_NOSIGNAL, unlike write, turns a peer that has closed into an EPIPE error
        // instead of a SIGPIPE that would end the process.
        const ssize_t put = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Little-endian on the wire, whatever the machine's order.
void putNumber(std::uint32_t value, unsigned char* bytes) {
    // For example, 0x01020304 is stored as the bytes 04 03 02 01.
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

std::uint32_t takeNumber(const unsigned char* bytes) {
    std::uint32_t value = 0;
    // Walks from the last byte down, so the first byte ends up lowest; this reverses putNumber.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Returns the connected descriptor, or -1 with errno from the failing call. errno is saved across
// close so the caller can still tell ENOENT or ECONNREFUSED apart from other errors.
int connectTo(const sockaddr_un& address) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int reason = errno;
        close(fd);
        errno = reason;
        return -1;
    }
    return fd;
}

}  // namespace

std::string HotSyncManagerSocketPath() {
    return runtimeFolder() + "/" + std::string(kWindowClass);
}

ManagerCall SendToHotSyncManager(const ManagerMessage& message, std::int32_t& answer,
                                 std::string& error, std::chrono::milliseconds timeout) {
    const std::string path = HotSyncManagerSocketPath();
    sockaddr_un address{};
    // A sender never creates the folder: a missing folder means no manager has set one up, and a
    // socket in an unsafe folder is not relied on.
    switch (checkRuntimeFolder(runtimeFolder(), false, error)) {
        case FolderState::Missing:
            return ManagerCall::NotRunning;
        case FolderState::Unsafe:
            return ManagerCall::Failed;
        case FolderState::Usable:
            break;
    }
    if (!socketAddress(path, address, error)) {
        return ManagerCall::Failed;
    }
    const Descriptor manager(connectTo(address));
    if (manager.get() < 0) {
        const int reason = errno;
        // ENOENT means there is no socket file; ECONNREFUSED means a file is there but nothing
        // listens on it.
        if (reason == ENOENT || reason == ECONNREFUSED) {
            return ManagerCall::NotRunning;
        }
        error = path + ": " + describeFileError(reason);
        return ManagerCall::Failed;
    }
    std::array<unsigned char, kMessageBytes> bytes{};
    putNumber(message.id, bytes.data());
    putNumber(message.wParam, bytes.data() + 4);
    putNumber(message.lParam, bytes.data() + 8);
    std::array<unsigned char, kAnswerBytes> reply{};
    // Only the wait for the answer is bounded by timeout; the 12-byte write itself has no separate
    // limit.
    if (!writeWhole(manager.get(), bytes) || !readWhole(manager.get(), reply, timeout)) {
        error = path + ": HotSync Manager did not answer";
        return ManagerCall::Failed;
    }
    // The answer crosses the wire as unsigned bits and is taken back as signed, mirroring the cast
    // in AnswerNext.
    answer = static_cast<std::int32_t>(takeNumber(reply.data()));
    return ManagerCall::Answered;
}

// A listener whose Listen never succeeded has socket_ at -1 and owns no file.
HotSyncManagerListener::~HotSyncManagerListener() {
    if (socket_ < 0) {
        return;
    }
    close(socket_);
    struct stat status {};
    // When the device or inode differs, another manager has since bound its own socket at this
    // path, and that file is left in place.
    if (lstat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_) {
        unlink(path_.c_str());
    }
}

bool HotSyncManagerListener::Listen(std::string& error) {
    const std::string path = HotSyncManagerSocketPath();
    sockaddr_un address{};
    if (checkRuntimeFolder(runtimeFolder(), true, error) != FolderState::Usable ||
        !socketAddress(path, address, error)) {
        return false;
    }
    struct stat status {};
    // An existing socket is probed by connecting to it: a connection means a live manager, while a
    // failed one marks a leftover that is unlinked so bind can reuse the name.
    if (lstat(path.c_str(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) {
            error = path + ": exists and is not a socket";
            return false;
        }
        const Descriptor other(connectTo(address));
        if (other.get() >= 0) {
            error = path + ": another HotSync Manager is running";
            return false;
        }
        unlink(path.c_str());
    }
    Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // With umask 077 the socket file that bind creates is usable only by this user. The old mask
    // is restored whether or not bind succeeded.
    const mode_t oldMask = umask(077);
    const bool bound =
        listener.get() >= 0 &&
        bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    umask(oldMask);
    // At most eight pending callers can queue. The final lstat records the new socket file's
    // device and inode for the destructor.
    if (!bound || listen(listener.get(), 8) != 0 || lstat(path.c_str(), &status) != 0) {
        error = path + ": cannot listen: " + describeFileError(errno);
        return false;
    }
    // Ownership passes to the listener only here, so on any earlier failure the Descriptor closes
    // the socket.
    socket_ = listener.release();
    path_ = path;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    return true;
}

bool HotSyncManagerListener::AnswerNext(
    const std::function<std::int32_t(const ManagerMessage&)>& handle, ManagerMessage& received,
    std::string& error) {
    for (;;) {
        // Blocks until a caller connects. EINTR, and ECONNABORTED for a caller gone before it was
        // accepted, simply retry.
        const int accepted = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            error = path_ + ": " + describeFileError(errno);
            return false;
        }
        const Descriptor caller(accepted);
        std::array<unsigned char, kMessageBytes> bytes{};
        // A caller that sends fewer than 12 bytes within kMessageTimeout is closed unanswered, and
        // the loop waits for the next one. A single silent caller therefore holds up the listener
        // for at most that long.
        if (!readWhole(caller.get(), bytes, kMessageTimeout)) {
            continue;
        }
        received = {takeNumber(bytes.data()), takeNumber(bytes.data() + 4),
                    takeNumber(bytes.data() + 8)};
        std::array<unsigned char, kAnswerBytes> reply{};
        putNumber(static_cast<std::uint32_t>(handle(received)), reply.data());
        // A failed send of the answer is ignored: the handler has already run and the message is
        // still returned.
        writeWhole(caller.get(), reply);
        return true;
    }
}

}  // namespace tambrell
