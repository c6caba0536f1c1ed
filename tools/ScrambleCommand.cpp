#include <string>

#include "conduit/data/RecordReader.h"
#include "conduit/data/RewriteOutput.h"
#include "platform/File.h"
#include "tools/Commands.h"
#include "tools/OutputFile.h"

namespace tambrell::tool {

const CommandSyntax kScrambleSyntax{
    "scramble",
    "PLAIN OUT",
    "Makes an export file: each line of the text file PLAIN (LF or CR LF line ends) becomes one\n"
    "record of OUT, scrambled and framed by \"[Anfang]\" and \"[Ende]\" and followed by CR LF, as\n"
    "the conduit writes records. OUT is written to a temporary file first and then renamed, so\n"
    "it is never left half written.\n",
    2,
    {},
    {},
    std::nullopt,
};

int runScramble(const CommandLine& line) {
    const std::string& plainPath = line.positional[0];
    const std::string& outPath = line.positional[1];
    const auto input = File::open(plainPath, "rb");
    std::string plain;
    if (input == nullptr || !input->readAll(plain)) {
        return fail(plainPath + ": cannot read: " + systemReason());
    }
    return writeThroughTemporary(outPath, [&](RewriteOutput& output) {
        std::size_t start = 0;
        while (start < plain.size()) {
            const std::size_t newline = plain.find('\n', start);
            const std::size_t end = newline == std::string::npos ? plain.size() : newline;
            std::string_view text(plain.data() + start, end - start);
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
            }
            output.write(frameRecord(text));
            start = end + 1;
        }
    });
}

}  // namespace tambrell::tool
