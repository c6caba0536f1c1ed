#include <iostream>
#include <string>

#include "platform/PdbFile.h"
#include "tools/Commands.h"
#include "tools/PdbPrinter.h"

namespace tambrell::tool {

const CommandSyntax kShowSyntax{
    "show",
    "FILE [--json]",
    "Prints the Palm database file FILE (.pdb) readably: its header, with the dates in UTC; the\n"
    "category labels when the application-info block is a category block; and every record\n"
    "with its attributes, category, unique id and size. The records of tambrellini (names),\n"
    "tambrelldat (appointments) and the handheld calendar DatebookDB (times, date, flags, alarm,\n"
    "repeat rule, exceptions, description, note) are decoded field by field; other records, and\n"
    "records whose fields do not end exactly at the record's end, show as hex. Texts are printed\n"
    "in UTF-8.\n\n"
    "  --json   print one JSON object instead\n",
    1,
    {},
    {"json"},
    std::nullopt,
};

int runShow(const CommandLine& line) {
    PdbDatabase database;
    std::string error;
    if (!readPdbFile(line.positional[0], database, error)) {
        return fail(error);
    }
    const PdbPrinter printer(database);
    if (line.has("json")) {
        printer.printJson(std::cout);
    } else {
        printer.printText(std::cout);
    }
    std::cout << std::flush;
    return std::cout ? kSuccess : fail("standard output: cannot write");
}

}  // namespace tambrell::tool
