// Reads the input as a Palm database file. Whatever the reader accepts must be writable, and
// the written file must read back as the same database and write again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/PdbFile.h"

using namespace tambrell;

namespace {

void require(bool holds, const char* what, const std::string& error) {
    if (!holds) {
        std::fprintf(stderr, "%s: %s\n", what, error.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PdbDatabase read;
    std::string error;
    if (!parsePdb(bytes, read, error)) {
        require(!error.empty(), "a refused file has no reason", error);
        return 0;
    }
    std::string written;
    require(formatPdb(read, written, error), "a database read cannot be written", error);
    PdbDatabase reread;
    require(parsePdb(written, reread, error), "a written database cannot be read", error);
    require(reread == read, "a written database reads back differently", std::string());
    std::string rewritten;
    require(formatPdb(reread, rewritten, error) && rewritten == written,
            "a database read back writes different bytes", error);
    return 0;
}
