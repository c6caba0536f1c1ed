#include "platform/TraceLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tambrell {

namespace {

constexpr mode_t kOwnerOnly = 0600;

// Traces hold every record in plain text, private entries too; one left from an earlier run
// with wider rights is narrowed. Devices such as /dev/null are shared and keep theirs.
void keepToOwner(int descriptor) {
    struct stat status {};
    if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        (status.st_mode & 07777) != kOwnerOnly) {
        fchmod(descriptor, kOwnerOnly);
    }
}

}  // namespace

std::shared_ptr<TraceLog> TraceLog::open(const std::string& path, bool truncate) {
    if (path.empty()) {
        return none();
    }
    // A link planted at a trace's name in a shared folder would have the trace overwrite the
    // file it points to: the trace is then left out instead.
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
    if (truncate) {
        flags |= O_TRUNC;
    }
    const int descriptor = ::open(path.c_str(), flags, kOwnerOnly);
    keepToOwner(descriptor);
    return std::shared_ptr<TraceLog>(new TraceLog(descriptor, descriptor >= 0));
}

std::shared_ptr<TraceLog> TraceLog::onDescriptor(int descriptor) {
    return std::shared_ptr<TraceLog>(new TraceLog(descriptor, false));
}

std::shared_ptr<TraceLog> TraceLog::none() {
    return std::shared_ptr<TraceLog>(new TraceLog(-1, false));
}

TraceLog::~TraceLog() {
    flush();
    if (owned_) {
        ::close(descriptor_);
    }
}

void TraceLog::write(std::string_view text) {
    if (descriptor_ < 0) {
        return;
    }
    if (batches_ == 0) {
        writeOut(text);
        return;
    }
    pending_ += text;
    if (pending_.size() >= kBatchBlock) {
        flush();
    }
}

void TraceLog::write(std::initializer_list<std::string_view> pieces) {
    if (descriptor_ < 0) {
        return;
    }
    if (batches_ > 0) {
        for (const std::string_view piece : pieces) {
            write(piece);
        }
        return;
    }
    // Outside a batch the pieces are one line, which goes out in one write call.
    std::string line;
    for (const std::string_view piece : pieces) {
        line += piece;
    }
    writeOut(line);
}

void TraceLog::writeOut(std::string_view text) const {
    // One call per line keeps lines whole; the loop only continues a write the kernel cut short.
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor_, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TraceLog::flush() {
    if (!pending_.empty()) {
        writeOut(pending_);
        pending_.clear();
    }
}

TraceLog::Batch::Batch(TraceLog& log) : log_(log) {
    if (log_.batches_++ == 0 && log_.enabled()) {
        log_.pending_.reserve(kBatchBlock + 4096);
    }
}

TraceLog::Batch::~Batch() {
    if (--log_.batches_ == 0) {
        log_.flush();
        log_.pending_.shrink_to_fit();
    }
}

}  // namespace tambrell
