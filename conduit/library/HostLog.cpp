/*
 * Splits text into lines and hands each to the host's log callback with its context.
 */
#include "conduit/library/HostLog.h"

#include <string>

#include "conduit/registration/ConduitEntryPoints.h"

namespace tambrell {

HostLog::HostLog(const ConduitHost& host) : log_(host.log), context_(host.logContext) {}

void HostLog::write(std::string_view text) const {
    if (log_ == nullptr) {
        return;
    }
    // Trailing line breaks are cut first, so "a\n\nb\n" gives the lines "a", "" and "b"; empty
    // text still logs one empty line.
    const std::size_t end = text.find_last_not_of('\n');
    text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', start), text.size());
        log_(context_, std::string(text.substr(start, lineEnd - start)).c_str());
        start = lineEnd + 1;
    }
}

}  // namespace tambrell
