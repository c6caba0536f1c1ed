#pragma once

struct ConduitHost;

namespace tambrell {

// The work behind the conduit library's entry points, kept apart from them so that the dialogs'
// tests can run it in their own process.
class HostedConduit {
public:
    // Runs the synchronisation by the registered HotSync action against the host's handheld and
    // writes its outcome into the host's log. Attended, the conduit's windows show its messages
    // and questions; unattended, or where no display is, the host's log takes them. A
    // ConduitStatus.
    static int open(const ConduitHost& host);
    // The options dialog, for the HotSync action and its default; `languageOffset` below 0 takes
    // the stored language. A ConduitStatus.
    static int configure(int languageOffset);
};

}  // namespace tambrell
