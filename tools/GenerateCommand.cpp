#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "conduit/data/RewriteOutput.h"
#include "tools/Commands.h"
#include "tools/ExportGenerator.h"
#include "tools/OutputFile.h"

namespace tambrell::tool {

const CommandSyntax kGenerateSyntax{
    "generate",
    "--employees N --entries M [--seed S] OUT",
    "Writes OUT, the export file of an invented workgroup, for tests, samples and benchmarks.\n"
    "The employees have German names, some with umlauts, written as Windows-1252 bytes, and\n"
    "belong to N/3+2 departments, some employees to two or three of them. The records are shared\n"
    "evenly among the employees and come in file order employee by employee: appointments with\n"
    "start and end times (a few over several days), all-day events of one day or several days,\n"
    "anniversaries written twice one year apart, some of them private and some tentative, all\n"
    "dated from 2025 to 2027. The same arguments always give the same bytes. OUT is written to a\n"
    "temporary file first and then renamed, so it is never left half written.\n\n"
    "  --employees N   the number of employees, 1 to 100000 (required); when N is larger than\n"
    "                  M, the employees without a record do not appear in the file\n"
    "  --entries M     the number of records, 0 or more (required); an anniversary's two\n"
    "                  records count as two\n"
    "  --seed S        the seed of the pseudo-random choices, 0 to 18446744073709551615\n"
    "                  (default 1); every seed gives another workgroup\n",
    1,
    {"employees", "entries", "seed"},
    {},
    std::nullopt,
};

namespace {

constexpr std::uint64_t kDefaultSeed = 1;

// Decimal digits only: no sign, no blanks, nothing after the number, no overflow.
std::optional<std::uint64_t> parseCount(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The value of `option` as a number from `least` to `most`, or the problem for the usage message.
std::optional<std::string> readCount(const CommandLine& line, const std::string& option,
                                     std::uint64_t least, std::uint64_t most,
                                     std::uint64_t& value) {
    const auto text = line.value(option);
    if (!text) {
        return "--" + option + " is required";
    }
    const auto number = parseCount(*text);
    if (!number || *number < least || *number > most) {
        return "--" + option + " must be a number from " + std::to_string(least) + " to " +
               std::to_string(most) + ", not '" + *text + "'";
    }
    value = *number;
    return std::nullopt;
}

}  // namespace

int runGenerate(const CommandLine& line) {
    constexpr std::uint64_t kAny = UINT64_MAX;
    std::uint64_t employees = 0;
    std::uint64_t entries = 0;
    std::uint64_t seed = kDefaultSeed;
    auto problem = readCount(line, "employees", 1, ExportGenerator::kMaxEmployees, employees);
    if (!problem) {
        problem = readCount(line, "entries", 0, kAny, entries);
    }
    if (!problem && line.has("seed")) {
        problem = readCount(line, "seed", 0, kAny, seed);
    }
    if (problem) {
        return usageError(kGenerateSyntax, *problem);
    }

    const std::string& outPath = line.positional[0];
    ExportGenerator generator(static_cast<std::size_t>(employees), seed);
    return writeThroughTemporary(outPath, [&](RewriteOutput& output) {
        generator.generate(static_cast<std::size_t>(entries),
                           [&](std::string_view record) { output.write(record); });
    });
}

}  // namespace tambrell::tool
