#pragma once

#include <string_view>

struct ConduitHost;

namespace tambrell {

// The HotSync host's log, as its ConduitHost hands it over; UTF-8 lines. A host without a log
// gets none: a conduit run by it says nothing.
class HostLog {
public:
    explicit HostLog(const ConduitHost& host);

    // Each line of `text` as its own log line; trailing line breaks are dropped.
    void write(std::string_view text) const;

private:
    void (*log_)(void*, const char*);
    void* context_;
};

}  // namespace tambrell
