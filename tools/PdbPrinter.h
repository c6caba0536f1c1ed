#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/PdbRecordDecoder.h"

namespace tambrell::tool {

// Prints a Palm record database readably: its header, the labels of a category block, and each
// record, decoded where PdbRecordDecoder knows its layout and as hex otherwise.
class PdbPrinter {
public:
    explicit PdbPrinter(const PdbDatabase& database);

    // Lines for a reader, texts in UTF-8.
    void printText(std::ostream& out) const;
    // One JSON object, texts in UTF-8.
    void printJson(std::ostream& out) const;

private:
    void printHeaderText(std::ostream& out) const;
    void printRecordText(std::ostream& out, std::size_t index) const;
    void printHeaderJson(std::ostream& out) const;
    void printRecordJson(std::ostream& out, std::size_t index) const;

    const PdbDatabase& database_;
    PdbRecordDecoder decoder_;
    // Set when the application-info block is the conduit's category block.
    std::optional<std::vector<std::string>> categories_;
};

}  // namespace tambrell::tool
