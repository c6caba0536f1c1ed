#include "conduit/data/ExportRow.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "conduit/data/DecimalText.h"

namespace tambrell {

namespace {

constexpr int kLastField = ExportRow::kFieldCount - 1;

// Into `names`, which keeps its memory for the next record.
void splitAtCommas(std::string_view value, std::vector<std::string>& names) {
    names.clear();
    if (value.empty()) {
        return;
    }
    std::size_t start = 0;
    for (std::size_t comma = value.find(','); comma != std::string_view::npos;
         comma = value.find(',', start)) {
        names.emplace_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    names.emplace_back(value.substr(start));
}

// The first quote at or after `start`, or npos. Most values are a few bytes long, which a library
// search spends more time setting itself up for than it takes to look at them eight at a time.
std::size_t findQuote(std::string_view text, std::size_t start) {
    std::size_t pos = start;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        constexpr std::uint64_t kQuotes = kOnes * '"';
        for (; pos + 8 <= text.size(); pos += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + pos, sizeof word);
            // A byte equal to the quote becomes zero; the lowest high bit set marks the first.
            const std::uint64_t zeroed = word ^ kQuotes;
            const std::uint64_t quotes = (zeroed - kOnes) & ~zeroed & kHighBits;
            if (quotes != 0) {
                return pos + static_cast<std::size_t>(std::countr_zero(quotes)) / 8;
            }
        }
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '"') {
            return pos;
        }
    }
    return std::string_view::npos;
}

// The first quote at or after `start` that is followed by a semicolon, or npos.
std::size_t closingQuote(std::string_view text, std::size_t start) {
    for (std::size_t quote = findQuote(text, start); quote != std::string_view::npos;
         quote = findQuote(text, quote + 1)) {
        if (quote + 1 < text.size() && text[quote + 1] == ';') {
            return quote;
        }
    }
    return std::string_view::npos;
}

// Where the value of field `index` that starts at `start` ends: before the quote that closes it,
// and in no case later than before the text's last character.
std::size_t valueEnd(std::string_view text, std::size_t start, int index) {
    const std::size_t limit = text.size() - 1;
    if (start >= limit) {
        return start;
    }
    const std::size_t quote =
        index == kLastField ? findQuote(text, start) : closingQuote(text, start);
    return quote < limit ? quote : limit;
}

// Calls visit(index, value) for each field of a plain record text in order, as far as the field
// grammar goes, until visit returns false.
template <typename Visit>
void forEachField(std::string_view text, Visit visit) {
    int index = 0;
    std::size_t pos = 0;
    while (pos < text.size() && index < ExportRow::kFieldCount) {
        const bool fieldStarts =
            text[pos] == '"' && (index == 0 || (pos > 0 && text[pos - 1] == ';'));
        if (!fieldStarts) {
            ++pos;
            continue;
        }
        const std::size_t start = pos + 1;
        const std::size_t end = valueEnd(text, start, index);
        if (!visit(index, text.substr(start, end - start))) {
            return;
        }
        ++index;
        pos = end + 1;
    }
}

void appendQuoted(std::string& out, std::string_view value) {
    out += '"';
    out += value;
    out += "\";";
}

}  // namespace

void ExportRow::parse(std::string_view text) {
    forEachField(text, [this](int index, std::string_view value) {
        storeField(index, value);
        return true;
    });
}

std::string_view ExportRow::shortNameOf(std::string_view text) {
    std::string_view shortName;
    forEachField(text, [&](int index, std::string_view value) {
        if (index == kShortNameField) {
            shortName = value;
        }
        return index < kShortNameField;
    });
    return shortName;
}

void ExportRow::clear() {
    recordNumber = 0;
    dayCount = 0;
    flags = 0;
    unusedNumber = 0;
    tentative = 0;
    categoryNames.clear();
    for (std::string* text : {&fullName, &displayName, &typeText, &subject, &firstDate, &lastDate,
                              &endTime, &unusedText, &entryNumber, &unusedDate, &entryDate,
                              &startTime, &furtherText1, &shortName, &furtherText2}) {
        text->clear();
    }
}

void ExportRow::storeField(int index, std::string_view value) {
    const auto number16 = [&] { return static_cast<std::uint16_t>(parseDecimal(value)); };
    switch (index) {
        case 0:
            recordNumber = number16();
            break;
        case 1:
            fullName = value;
            break;
        case 2:
            displayName = value;
            break;
        case 3:
            dayCount = number16();
            break;
        case 4:
            typeText = value;
            break;
        case 5:
            flags = number16();
            break;
        case 6:
            subject = value;
            break;
        case 7:
            firstDate = value;
            break;
        case 8:
            lastDate = value;
            break;
        case 9:
            endTime = value;
            break;
        case 10:
            splitAtCommas(value, categoryNames);
            break;
        case 11:
            unusedNumber = number16();
            break;
        case 12:
            unusedText = value;
            break;
        case 13:
            entryNumber = value;
            break;
        case 14:
            unusedDate = value;
            break;
        case 15:
            entryDate = value;
            break;
        case 16:
            startTime = value;
            break;
        case 17:
            furtherText1 = value;
            break;
        case kShortNameField:
            shortName = value;
            break;
        case 19:
            furtherText2 = value;
            break;
        case 20:
            tentative = static_cast<std::uint8_t>(parseDecimal(value));
            break;
        default:
            break;
    }
}

std::string ExportRow::format(std::int64_t number) const {
    std::string categories;
    for (std::size_t i = 0; i < categoryNames.size(); ++i) {
        categories += i == 0 ? "" : ",";
        categories += categoryNames[i];
    }
    std::string out;
    out.reserve(256);
    appendQuoted(out, formatDecimal(number));
    appendQuoted(out, fullName);
    appendQuoted(out, displayName);
    appendQuoted(out, formatDecimal(dayCount));
    appendQuoted(out, typeText);
    appendQuoted(out, formatDecimal(flags));
    appendQuoted(out, subject);
    appendQuoted(out, firstDate);
    appendQuoted(out, lastDate);
    appendQuoted(out, endTime);
    appendQuoted(out, categories);
    appendQuoted(out, formatDecimal(unusedNumber));
    appendQuoted(out, unusedText);
    appendQuoted(out, entryNumber);
    appendQuoted(out, unusedDate);
    appendQuoted(out, entryDate);
    appendQuoted(out, startTime);
    appendQuoted(out, furtherText1);
    appendQuoted(out, shortName);
    appendQuoted(out, furtherText2);
    out += '"';
    out += formatDecimal(static_cast<std::int8_t>(tentative));
    out += '"';
    return out;
}

}  // namespace tambrell
