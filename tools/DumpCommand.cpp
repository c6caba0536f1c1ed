#include <iostream>
#include <string>

#include "conduit/data/RecordReader.h"
#include "platform/File.h"
#include "tools/Commands.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

const CommandSyntax kDumpSyntax{
    "dump",
    "FILE [--utf8]",
    "Prints the plain text of every record of the export file FILE, one record a line, in file\n"
    "order, exactly as the conduit unscrambles it: the text up to its first zero byte, as its\n"
    "Windows-1252 bytes.\n\n"
    "  --utf8   convert the text to UTF-8 for reading\n",
    1,
    {},
    {"utf8"},
    std::nullopt,
};

int runDump(const CommandLine& line) {
    const std::string& path = line.positional[0];
    const auto file = File::open(path, "rb");
    std::string contents;
    if (file == nullptr || !file->readAll(contents)) {
        return fail(path + ": cannot read: " + systemReason());
    }
    RecordReader reader(contents);
    std::string_view body;
    std::string plain;
    std::string out;
    while (reader.next(body)) {
        plain.resize(body.size());
        scrambleBytes(body.data(), plain.data(), kScrambleKey, body.size());
        out += untilZeroByte(plain.data(), plain.size());
        out += '\n';
    }
    std::cout << (line.has("utf8") ? forTerminal(out) : out) << std::flush;
    return std::cout ? kSuccess : fail("standard output: cannot write");
}

}  // namespace tambrell::tool
