#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tambrell {

// "\n\n%d NOUN\n\n": the header line of a list dump. The count is shown as the 16-bit number the
// dump has always shown, while the list itself may hold more.
[[nodiscard]] std::string dumpHeader(std::size_t count, std::string_view noun);

// Builds one dump line piece by piece, each value followed by its separator, so that a whole line
// reaches the log in one write.
class DumpLine {
public:
    DumpLine& text(std::string_view value, std::string_view separator);
    DumpLine& number(std::int64_t value, std::string_view separator);
    DumpLine& raw(std::string_view text);
    void clear() { line_.clear(); }
    [[nodiscard]] const std::string& str() const { return line_; }

private:
    std::string line_;
};

}  // namespace tambrell
