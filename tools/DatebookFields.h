#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/PdbRecordDecoder.h"

namespace tambrell::tool {

// The fields of a handheld calendar record (DatebookDB) for a reader: times, date, flags, alarm,
// repeat rule, exceptions, description and note. Nothing for a record that does not decode
// whole, which a decoded view would misrepresent.
[[nodiscard]] std::optional<std::vector<RecordField>> datebookFields(std::string_view data);

}  // namespace tambrell::tool
