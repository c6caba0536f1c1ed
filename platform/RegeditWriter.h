#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace tambrell {

// Writes REGEDIT4 text that parseRegedit reads back to the same keys and values, with CR LF line
// ends. REG_SZ texts are written quoted and 4-byte REG_DWORD values as dword:; every other value
// (a text holding a zero byte or a line break, a REG_DWORD of another size, another type) as
// hex(TYPE):BYTES.

// The REGEDIT4 header, then each key with its values after a blank line; a hive's root only
// when it has values. False with the reason, naming the key, when a name holds a line break or a
// key path has an empty part.
[[nodiscard]] bool formatRegedit(const std::vector<RegistryKeyContents>& keys, std::string& text,
                                 std::string& reason);

// What a REGEDIT4 value line holds after its '=': "TEXT", dword:0000000a or hex(TYPE):BYTES.
[[nodiscard]] std::string formatRegeditData(std::uint32_t type, std::string_view data);

// One value as its REGEDIT4 line, without the line end; none when its name holds a line break.
[[nodiscard]] std::optional<std::string> formatRegeditValue(const RegistryValue& value);

}  // namespace tambrell
