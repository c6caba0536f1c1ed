#include "platform/TraceLog.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace tambrell {

std::shared_ptr<TraceLog> TraceLog::open(const std::string& path, bool truncate) {
    if (path.empty()) {
        return none();
    }
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    if (truncate) {
        flags |= O_TRUNC;
    }
    const int descriptor = ::open(path.c_str(), flags, 0666);
    return std::shared_ptr<TraceLog>(new TraceLog(descriptor, descriptor >= 0));
}

std::shared_ptr<TraceLog> TraceLog::onDescriptor(int descriptor) {
    return std::shared_ptr<TraceLog>(new TraceLog(descriptor, false));
}

std::shared_ptr<TraceLog> TraceLog::none() {
    return std::shared_ptr<TraceLog>(new TraceLog(-1, false));
}

TraceLog::~TraceLog() {
    if (owned_) {
        ::close(descriptor_);
    }
}

void TraceLog::write(std::string_view text) {
    if (descriptor_ < 0) {
        return;
    }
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

}  // namespace tambrell
