/*
 * The library's exported entry points for the sync host: name, information text and version
 * lookups, opening the conduit with the host's structure, and configuring it, each forwarding to
 * HostedConduit or copying fixed text.
 */
#include <cstring>
#include <string_view>

#include "conduit/library/HostedConduit.h"
#include "conduit/registration/ConduitEntryPoints.h"

namespace {

constexpr std::string_view kConduitName = "TAMBRELL";
constexpr std::string_view kConduitInformation = "KESTRANE GmbH";
constexpr unsigned kConduitVersion = 0x0203;

// Copies `text` with its terminating zero, cut to fit when the buffer is too small.
int copyText(std::string_view text, char* buffer, unsigned size) {
    // A missing or zero-sized buffer receives nothing.
    if (buffer == nullptr || size == 0) {
        return kConduitBufferTooSmall;
    }
    // Leaves room for the zero: the name "TAMBRELL" in a buffer of 5 becomes "TAMB" and the call
    // reports the buffer too small.
    const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return copied == text.size() ? kConduitDone : kConduitBufferTooSmall;
}

}  // namespace

int OpenConduit(const struct ConduitHost* host) {
    if (host == nullptr) {
        return kConduitBadArguments;
    }
    return tambrell::HostedConduit::open(*host);
}

int GetConduitName(char* name, unsigned size) {
    return copyText(kConduitName, name, size);
}

unsigned GetConduitVersion(void) {
    return kConduitVersion;
}

int GetConduitInfo(char* info, unsigned size) {
    return copyText(kConduitInformation, info, size);
}

int ConfigureConduit(int languageOffset) {
    return tambrell::HostedConduit::configure(languageOffset);
}

int CfgConduit(void) {
    // Configuration without a language offset from the host passes -1.
    return tambrell::HostedConduit::configure(-1);
}
