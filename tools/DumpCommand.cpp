#include <cstring>
#include <iostream>
#include <string>

#include "conduit/data/RecordReader.h"
#include "platform/File.h"
#include "tools/Commands.h"

namespace tambrell::tool {

const CommandSyntax kDumpSyntax{
    "dump",
    "FILE",
    "Prints the plain text of every record of the export file FILE, one record a line, in file\n"
    "order, exactly as the conduit unscrambles it: the text up to its first zero byte.\n",
    1,
    {},
    {},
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
        out.append(plain.data(), strnlen(plain.data(), plain.size()));
        out += '\n';
    }
    std::cout << out << std::flush;
    return std::cout ? kSuccess : fail("standard output: cannot write");
}

}  // namespace tambrell::tool
