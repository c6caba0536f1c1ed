#include "tools/PdbRecordDecoder.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/PdbFile.h"
#include "tools/DatebookFields.h"

namespace tambrell::tool {

namespace {

constexpr std::uint32_t kCreator = pdbCode("cTM1");
constexpr std::uint32_t kDatebookCreator = pdbCode("date");
constexpr std::size_t kTimesAndDatesSize = 10;

struct FieldName {
    std::string_view key;
    std::string_view label;
};

constexpr FieldName kNameTexts[] = {{"fullName", "full name"}, {"shortName", "short name"}};
constexpr FieldName kAppointmentTexts[] = {
    {"fullName", "full name"},
    {"shortName", "short name"},
    {"typeText", "type"},
    {"subject", "subject"},
};

unsigned byteAt(std::string_view data, std::size_t pos) {
    return static_cast<unsigned char>(data[pos]);
}

std::string timeText(std::string_view data, std::size_t pos) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", byteAt(data, pos), byteAt(data, pos + 1));
    return text;
}

// Bits 15-9 the year since 1904, bits 8-5 the month, bits 4-0 the day; big-endian.
std::string dateText(std::string_view data, std::size_t pos) {
    const unsigned value = byteAt(data, pos) << 8 | byteAt(data, pos + 1);
    char text[12];
    std::snprintf(text, sizeof text, "%02u.%02u.%04u", value & 0x1F, value >> 5 & 0x0F,
                  1904 + (value >> 9));
    return text;
}

// Each text ends with a NUL; one missing means the texts run past the record's end.
bool appendTexts(std::string_view data, std::size_t pos, std::span<const FieldName> names,
                 std::vector<RecordField>& fields) {
    for (const FieldName& name : names) {
        const std::size_t end = data.find('\0', pos);
        if (end == std::string_view::npos) {
            return false;
        }
        fields.push_back({name.key, name.label, std::string(data.substr(pos, end - pos))});
        pos = end + 1;
    }
    return pos == data.size();
}

std::optional<std::vector<RecordField>> decodeAppointment(std::string_view data) {
    if (data.size() < kTimesAndDatesSize) {
        return std::nullopt;
    }
    std::vector<RecordField> fields = {
        {"start", "start", timeText(data, 0)},
        {"end", "end", timeText(data, 2)},
        {"date", "date", dateText(data, 4)},
        {"firstDate", "first date", dateText(data, 6)},
        {"lastDate", "last date", dateText(data, 8)},
    };
    if (!appendTexts(data, kTimesAndDatesSize, kAppointmentTexts, fields)) {
        return std::nullopt;
    }
    return fields;
}

std::optional<std::vector<RecordField>> decodeNames(std::string_view data) {
    std::vector<RecordField> fields;
    if (!appendTexts(data, 0, kNameTexts, fields)) {
        return std::nullopt;
    }
    return fields;
}

}  // namespace

PdbRecordDecoder::PdbRecordDecoder(const PdbDatabase& database) {
    if (database.creator == kDatebookCreator && database.type == pdbCode("DATA")) {
        layout_ = Layout::Datebook;
        return;
    }
    if (database.creator != kCreator) {
        return;
    }
    if (database.type == pdbCode("NAME")) {
        layout_ = Layout::Names;
    } else if (database.type == pdbCode("DATA")) {
        layout_ = Layout::Appointments;
    }
}

std::optional<std::vector<RecordField>> PdbRecordDecoder::decode(std::string_view data) const {
    switch (layout_) {
        case Layout::Names:
            return decodeNames(data);
        case Layout::Appointments:
            return decodeAppointment(data);
        case Layout::Datebook:
            return datebookFields(data);
        case Layout::None:
            break;
    }
    return std::nullopt;
}

}  // namespace tambrell::tool
