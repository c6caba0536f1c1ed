// A conduit library for the HotSync host's tests: it names itself, writes one line with what the
// host handed over into the host's log, and answers with the status it was built with. Built once
// without OpenConduit, as a library that lacks an entry point.
#include <cstdio>

#include "conduit/registration/ConduitEntryPoints.h"

extern "C" {

int GetConduitName(char* name, unsigned size) {
    std::snprintf(name, size, "%s", FAKE_CONDUIT_NAME);
    return kConduitDone;
}

#ifndef FAKE_CONDUIT_WITHOUT_OPEN
int OpenConduit(const ConduitHost* host) {
    char line[160];
    std::snprintf(line, sizeof line, "%s ran for %s, %s", FAKE_CONDUIT_NAME,
                  host->today != nullptr ? host->today : "today",
                  (host->flags & kConduitUnattended) != 0 ? "unattended" : "attended");
    host->log(host->logContext, line);
    return FAKE_CONDUIT_STATUS;
}
#endif
}
