#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

// One record of an export file: 21 quoted fields separated by semicolons. Texts are the file's
// Windows-1252 bytes, unconverted.
struct ExportRow {
    static constexpr int kFieldCount = 21;
    static constexpr int kShortNameField = 18;

    std::uint16_t recordNumber = 0;  // 0
    std::string fullName;            // 1
    std::string displayName;         // 2
    std::uint16_t dayCount = 0;      // 3
    std::string typeText;            // 4
    std::uint16_t flags = 0;         // 5: low four bits the kind, 0x10 private, 0x20 all-day
    std::string subject;             // 6
    std::string firstDate;           // 7
    std::string lastDate;            // 8
    std::string endTime;             // 9
    std::vector<std::string> categoryNames;  // 10
    std::uint16_t unusedNumber = 0;          // 11
    std::string unusedText;                  // 12
    std::string entryNumber;                 // 13
    std::string unusedDate;                  // 14
    std::string entryDate;                   // 15: the date of the entry's first day
    std::string startTime;                   // 16
    std::string furtherText1;                // 17
    std::string shortName;                   // 18: the employee's key
    std::string furtherText2;                // 19
    std::uint8_t tentative = 0;              // 20: 0xFF tentative, 0 firm

    // Parses a plain record text into this row as far as the field grammar goes. Fields the text
    // does not reach keep the values they had.
    void parse(std::string_view text);
    // The short name that parse would give a fresh row from the text, found without storing the
    // other fields: a walk that only looks for employees it does not know yet parses little else.
    [[nodiscard]] static std::string_view shortNameOf(std::string_view text);
    // Makes this the empty row again, keeping the memory its texts had, so that a walk over many
    // records can parse each into the same row.
    void clear();

    bool operator==(const ExportRow&) const = default;

    // The plain record text in the writer's layout. Writers number their records themselves, so
    // the number is passed in and may exceed the 16 bits that a read record keeps of it.
    [[nodiscard]] std::string format(std::int64_t recordNumber) const;

private:
    void storeField(int index, std::string_view value);
};

inline constexpr std::uint16_t kPrivateFlag = 0x10;
inline constexpr std::uint16_t kAllDayFlag = 0x20;

}  // namespace tambrell
