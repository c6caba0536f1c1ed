#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace tambrell {

// A program's string table: texts by number, as a resource file holds them. A language's texts
// are numbered 0-999 plus its language offset (0, 1000, 2000).
struct StringTableEntry {
    int id;
    std::string_view text;
};

inline constexpr int kTextsPerLanguage = 1000;

// The lookup is a binary search: the table must be sorted by id without duplicates.
[[nodiscard]] constexpr bool isSortedStringTable(std::span<const StringTableEntry> table) {
    return std::ranges::adjacent_find(table, std::greater_equal{}, &StringTableEntry::id) ==
           table.end();
}

// The text of `id`; the empty text for an id the table does not hold, as a missing string loads.
[[nodiscard]] inline std::string_view lookUpString(std::span<const StringTableEntry> table,
                                                   int id) {
    const auto found = std::ranges::lower_bound(table, id, {}, &StringTableEntry::id);
    return found != table.end() && found->id == id ? found->text : std::string_view{};
}

// The text `textId` in the language of `languageOffset`; a text id outside 0-999 gives the empty
// text rather than reaching into another language.
[[nodiscard]] inline std::string_view lookUpString(std::span<const StringTableEntry> table,
                                                   int textId, std::uint16_t languageOffset) {
    if (textId < 0 || textId >= kTextsPerLanguage) {
        return {};
    }
    return lookUpString(table, textId + languageOffset);
}

}  // namespace tambrell
