#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tambrell {

class Appointment;
class CategoryList;
struct Employee;

// The database layer's record buffer; no record may be larger.
inline constexpr std::size_t kRecordBufferSize = 4048;
inline constexpr std::size_t kCategoryAppInfoSize = 278;
// The block labels this many categories; the handheld tells no more apart.
inline constexpr std::size_t kCategoryLabels = 16;
// Follows a tentative appointment's subject; 0xE4 is the Windows-1252 "a" with umlaut.
inline constexpr std::string_view kTentativeSuffix = " (vorl\xE4ufig)";

// One record's bytes and the category it is filed under.
struct PackedRecord {
    std::string bytes;
    std::uint16_t category = 0;
};

// The application info block of both databases: the labels of the list's first 16 categories by
// position, each cut to 15 bytes.
[[nodiscard]] std::array<std::uint8_t, kCategoryAppInfoSize> packCategoryAppInfo(
    const CategoryList& categories);

// A category's name as its label in the block shows it: at most 15 bytes.
[[nodiscard]] std::string_view categoryLabel(std::string_view name);

// In the records, each text ends with one NUL, and a text ends at its own first NUL as a C string
// does. A record larger than kRecordBufferSize gives nothing: cutting its texts would put wrong
// data on the handheld unnoticed, so the caller traces and skips it instead.

// Full name, short name; filed under the employee's category.
[[nodiscard]] std::optional<PackedRecord> packNameRecord(const Employee& employee);

// Start and end time, the dates of the day, the first and the last day, then full name, short
// name, type text and subject (with kTentativeSuffix when tentative); filed under the
// appointment's category.
[[nodiscard]] std::optional<PackedRecord> packAppointmentRecord(const Appointment& appointment);

}  // namespace tambrell
