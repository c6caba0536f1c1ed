#include "conduit/data/DumpText.h"

#include "conduit/data/DecimalText.h"

namespace tambrell {

std::string dumpHeader(std::size_t count, std::string_view noun) {
    std::string header = "\n\n";
    header += formatDecimal(static_cast<std::uint16_t>(count));
    header += ' ';
    header += noun;
    header += "\n\n";
    return header;
}

DumpLine& DumpLine::text(std::string_view value, std::string_view separator) {
    line_ += value;
    line_ += separator;
    return *this;
}

DumpLine& DumpLine::number(std::int64_t value, std::string_view separator) {
    line_ += formatDecimal(value);
    line_ += separator;
    return *this;
}

DumpLine& DumpLine::raw(std::string_view text) {
    line_ += text;
    return *this;
}

}  // namespace tambrell
