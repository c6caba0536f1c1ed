#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tambrell {
struct PdbDatabase;
}

namespace tambrell::tool {

// One field of a decoded record: its JSON key, its label in plain output, and its value, texts
// as the record's Windows-1252 bytes.
struct RecordField {
    std::string_view key;
    std::string_view label;
    std::string value;
};

// Decodes the records of the conduit's two databases by their layout: tambrellini (creator
// "cTM1", type "NAME") and tambrelldat (creator "cTM1", type "DATA"); and those of the handheld's
// calendar (creator "date", type "DATA") that the read-back takes in.
class PdbRecordDecoder {
public:
    explicit PdbRecordDecoder(const PdbDatabase& database);

    // The record's fields; nothing for a database of another layout, or for a record whose texts
    // do not end exactly at its end, which a decoded view would misrepresent.
    [[nodiscard]] std::optional<std::vector<RecordField>> decode(std::string_view data) const;

private:
    enum class Layout { None, Names, Appointments, Datebook };
    Layout layout_ = Layout::None;
};

}  // namespace tambrell::tool
