#pragma once

#include <string_view>

#include "conduit/data/ExportRow.h"

namespace tambrell {

// One record's plain text, parsed into a row only when the row is asked for: a walk that only
// looks at the short names, or parses just the records of employees it does not know yet, skips
// storing every other field of most records. The row it keeps is reused from record to record.
class RecordRow {
public:
    // Starts on the next record's text, which must outlive the use of this object for it.
    void reset(std::string_view text) {
        text_ = text;
        parsed_ = nullptr;
    }
    // Starts on a record whose row was parsed elsewhere, as row() would parse it.
    void reset(std::string_view text, const ExportRow& parsed) {
        text_ = text;
        parsed_ = &parsed;
    }

    // The short name the row would hold.
    [[nodiscard]] std::string_view shortName() const {
        return parsed_ != nullptr ? std::string_view(parsed_->shortName)
                                  : ExportRow::shortNameOf(text_);
    }

    // The record parsed from an empty row. Fields a damaged record lacks would otherwise keep
    // the previous record's values: its entry would land with another employee, and long texts
    // left behind would be copied into every following entry.
    [[nodiscard]] const ExportRow& row() {
        if (parsed_ == nullptr) {
            own_.clear();
            own_.parse(text_);
            parsed_ = &own_;
        }
        return *parsed_;
    }

private:
    std::string_view text_;
    const ExportRow* parsed_ = nullptr;
    ExportRow own_;
};

}  // namespace tambrell
