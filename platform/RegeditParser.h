#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace tambrell {

// The REGEDIT4 text format, in which settings move from and to a Windows machine: the bytes are
// Windows-1252 and never converted; lines end with CR LF or LF alone. Besides "TEXT" and dword:,
// a value of any type or size is read from one line as hex(TYPE):BYTES, or hex:BYTES for
// REG_BINARY, so everything the writer writes reads back.

inline constexpr std::uint32_t kRegeditBinaryType = 3;  // REG_BINARY

struct RegeditError {
    std::size_t line = 0;  // 1-based
    std::string reason;
};

// The changes that a REGEDIT4 text asks for, in the order of its lines: [KEY] gives CreateKey,
// [-KEY] DeleteTree, "NAME"=DATA or @=DATA SetValue and "NAME"=- DeleteValue. On a malformed
// line, false with the line and the reason, and `changes` is left as it was.
[[nodiscard]] bool parseRegedit(std::string_view text, std::vector<RegistryChange>& changes,
                                RegeditError& error);

}  // namespace tambrell
