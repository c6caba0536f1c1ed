/*
 * Hands out the files the build links into the program, each as a view over the bytes between a
 * begin symbol and an end symbol. Only the three resource numbers named in Payload.h are known;
 * any other number gives none.
 */
#include "install/Payload.h"

#include <cstddef>

// Bounds of the files that the build assembles into the program (InstallerPayload.s).
extern "C" {
// The symbols are declared with C linkage so their names match the assembled labels without C++
// name mangling.
extern const char tambrell_payload_10042_begin[];
extern const char tambrell_payload_10042_end[];
extern const char tambrell_payload_10043_begin[];
extern const char tambrell_payload_10043_end[];
extern const char tambrell_payload_10046_begin[];
extern const char tambrell_payload_10046_end[];
}

namespace tambrell::install {

namespace {

// The size is the distance between the two symbols, so an empty carried file gives an empty view
// rather than none.
std::string_view between(const char* begin, const char* end) {
    return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace

std::optional<std::string_view> payloadFile(int resource) {
    switch (resource) {
        case kConduitLibraryResource:
            return between(tambrell_payload_10042_begin, tambrell_payload_10042_end);
        case kUninstallerResource:
            return between(tambrell_payload_10043_begin, tambrell_payload_10043_end);
        case kConduitProgramResource:
            return between(tambrell_payload_10046_begin, tambrell_payload_10046_end);
        default:
            return std::nullopt;
    }
}

}  // namespace tambrell::install
