#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tambrell {

struct ExportRow;

// The plain text of a record about to be written, made to read back as written. The format has
// no escaping, so texts from outside (the handheld's descriptions, names from the settings) are
// changed where they would break it:
// - a double quote directly before a semicolon in a field would end the field there: it is
//   written as an apostrophe;
// - a record whose scrambled text holds "[Ende]" would end there: the byte of the field that
//   scrambles into the marker's last character is written as a blank (as an underscore at the
//   key position where a blank would itself scramble into a byte of the marker). The short name
//   is the employee's key and never changes: a marker inside it is moved off by blanks appended
//   to the subject, which carry the fields after it to other key positions.
struct WritableRecord {
    std::string text;
    // What was changed, one line each, for the trace.
    std::vector<std::string> changes;
};

// Formats `row` with `recordNumber` into `record`. False when no number of blanks after the
// subject keeps the marker out of the short name: that record cannot be written.
[[nodiscard]] bool makeWritableRecord(ExportRow row, std::int64_t recordNumber,
                                      WritableRecord& record);

}  // namespace tambrell
