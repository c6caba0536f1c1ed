#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tambrell {

// One key serves every file, every record and both directions.
inline constexpr std::string_view kScrambleKey = "9hqvweR31";
inline constexpr std::string_view kStartMarker = "[Anfang]";
inline constexpr std::string_view kEndMarker = "[Ende]";

// XORs `length` bytes of `source` with the key, restarting the key for every record, into
// `target`. Scrambling and unscrambling are the same operation.
void scrambleBytes(const char* source, char* target, std::string_view key, std::size_t length);

// A record's text as the conduit reads it: its plain bytes up to the first zero byte.
[[nodiscard]] std::string_view untilZeroByte(const char* text, std::size_t length);

// "[Anfang]", the scrambled plain text, "[Ende]", CR, LF: one record as written to a file.
[[nodiscard]] std::string frameRecord(std::string_view plainText);

// Finds the scrambled bodies of an export file's records in file order. A marker counts only when
// at least one more byte follows it, and a walk ends at a start marker without an end marker
// after it, or at an end marker that comes before the next start marker.
class RecordReader {
public:
    explicit RecordReader(std::string_view contents);

    // The next record's scrambled body; false when the walk has ended.
    [[nodiscard]] bool next(std::string_view& body);

private:
    std::string_view contents_;
    std::string_view searchArea_;
    std::size_t start_;
    std::size_t end_;
};

}  // namespace tambrell
