#include "tools/PdbPrinter.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "conduit/handheld/RecordLayouts.h"
#include "platform/PdbFile.h"
#include "platform/Windows1252.h"
#include "tools/JsonText.h"

namespace tambrell::tool {

namespace {

constexpr std::size_t kLabelCount = 16;
constexpr std::size_t kLabelSize = 16;
constexpr std::size_t kLabelsOffset = 2;
constexpr std::size_t kBytesPerLine = 16;

std::optional<std::vector<std::string>> categoryLabels(std::string_view appInfo) {
    if (appInfo.size() != kCategoryAppInfoSize) {
        return std::nullopt;
    }
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        // Labels are cut at 15 bytes: the field's last byte is the NUL, even where a writer left it
        // out.
        const std::string_view field =
            appInfo.substr(kLabelsOffset + i * kLabelSize, kLabelSize - 1);
        labels.emplace_back(field.substr(0, field.find('\0')));
    }
    return labels;
}

// Four printable characters as they are; any other code as its number.
std::string codeText(std::uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<char>(code >> shift & 0xFF);
        if (c < 0x20 || c > 0x7E) {
            char number[11];
            std::snprintf(number, sizeof number, "0x%08x", static_cast<unsigned>(code));
            return number;
        }
        text += c;
    }
    return text;
}

// Handheld times count seconds from 1904-01-01 00:00 and carry no time zone; shown as UTC.
std::string palmTimeText(std::uint32_t palmSeconds, char separator, std::string_view zone) {
    using namespace std::chrono;
    const sys_seconds time = sys_days{year{1904} / January / 1} + seconds{palmSeconds};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02u%c%02d:%02d:%02d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), separator,
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()));
    return text + std::string(zone);
}

std::string hexNumber(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

void appendHexByte(std::string& out, char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

std::string hexBytes(std::string_view data) {
    std::string hex;
    hex.reserve(data.size() * 2);
    for (const char c : data) {
        appendHexByte(hex, c);
    }
    return hex;
}

// Offset, the bytes in hex, and the printable ASCII ones as themselves.
void printHexLines(std::ostream& out, std::string_view data) {
    for (std::size_t offset = 0; offset < data.size(); offset += kBytesPerLine) {
        const std::string_view line = data.substr(offset, kBytesPerLine);
        char number[24];
        std::snprintf(number, sizeof number, "  %04zx ", offset);
        std::string text = number;
        std::string ascii;
        for (const char c : line) {
            text += ' ';
            appendHexByte(text, c);
            ascii += c >= 0x20 && c <= 0x7E ? c : '.';
        }
        text.append((kBytesPerLine - line.size()) * 3, ' ');
        out << text << "  " << ascii << '\n';
    }
}

}  // namespace

PdbPrinter::PdbPrinter(const PdbDatabase& database)
    : database_(database), decoder_(database), categories_(categoryLabels(database.appInfo)) {}

void PdbPrinter::printText(std::ostream& out) const {
    printHeaderText(out);
    for (std::size_t i = 0; i < database_.records.size(); ++i) {
        printRecordText(out, i);
    }
}

void PdbPrinter::printHeaderText(std::ostream& out) const {
    out << "Name: " << windows1252ToUtf8(database_.name) << "\nType: " << codeText(database_.type)
        << "\nCreator: " << codeText(database_.creator)
        << "\nAttributes: " << hexNumber(database_.attributes, 4)
        << "\nVersion: " << database_.version
        << "\nCreated: " << palmTimeText(database_.creationTime, ' ', " UTC")
        << "\nModified: " << palmTimeText(database_.modificationTime, ' ', " UTC")
        << "\nRecords: " << database_.records.size() << '\n';
    if (categories_) {
        for (std::size_t i = 0; i < categories_->size(); ++i) {
            if (!(*categories_)[i].empty()) {
                out << "Category " << i << ": " << windows1252ToUtf8((*categories_)[i]) << '\n';
            }
        }
    } else if (!database_.appInfo.empty()) {
        out << "Application info: " << database_.appInfo.size() << " bytes\n";
        printHexLines(out, database_.appInfo);
    }
}

void PdbPrinter::printRecordText(std::ostream& out, std::size_t index) const {
    const PdbRecord& record = database_.records[index];
    out << "\nRecord " << index << ": attributes " << hexNumber(record.attributes, 2)
        << ", category " << unsigned{record.category} << ", id " << hexNumber(record.uniqueId, 6)
        << ", " << record.data.size() << " bytes\n";
    const auto fields = decoder_.decode(record.data);
    if (!fields) {
        printHexLines(out, record.data);
        return;
    }
    for (const RecordField& field : *fields) {
        out << "  " << field.label << ": " << windows1252ToUtf8(field.value) << '\n';
    }
}

void PdbPrinter::printJson(std::ostream& out) const {
    printHeaderJson(out);
    out << ",\"records\":[";
    for (std::size_t i = 0; i < database_.records.size(); ++i) {
        out << (i == 0 ? "\n" : ",\n");
        printRecordJson(out, i);
    }
    out << (database_.records.empty() ? "" : "\n") << "]}\n";
}

void PdbPrinter::printHeaderJson(std::ostream& out) const {
    out << "{\"name\":" << jsonString(database_.name)
        << ",\"type\":" << jsonString(codeText(database_.type))
        << ",\"creator\":" << jsonString(codeText(database_.creator))
        << ",\"attributes\":" << database_.attributes << ",\"version\":" << database_.version
        << ",\"created\":\"" << palmTimeText(database_.creationTime, 'T', "Z")
        << "\",\"modified\":\"" << palmTimeText(database_.modificationTime, 'T', "Z")
        << "\",\"categories\":[";
    for (std::size_t i = 0; categories_ && i < categories_->size(); ++i) {
        out << (i == 0 ? "" : ",") << jsonString((*categories_)[i]);
    }
    out << ']';
    if (!categories_ && !database_.appInfo.empty()) {
        out << ",\"appInfo\":\"" << hexBytes(database_.appInfo) << '"';
    }
}

void PdbPrinter::printRecordJson(std::ostream& out, std::size_t index) const {
    const PdbRecord& record = database_.records[index];
    out << "{\"index\":" << index << ",\"attributes\":" << unsigned{record.attributes}
        << ",\"category\":" << unsigned{record.category} << ",\"id\":" << record.uniqueId
        << ",\"size\":" << record.data.size();
    if (const auto fields = decoder_.decode(record.data)) {
        for (const RecordField& field : *fields) {
            out << ",\"" << field.key << "\":" << jsonString(field.value);
        }
    } else {
        out << ",\"hex\":\"" << hexBytes(record.data) << '"';
    }
    out << '}';
}

}  // namespace tambrell::tool
