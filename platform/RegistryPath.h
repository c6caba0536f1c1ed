#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace tambrell {

// The text rules of registry key paths and names, shared by the calls and their store.

// The path without leading and trailing backslashes; none when a part between two backslashes is
// empty.
[[nodiscard]] std::optional<std::string_view> normalizeKeyPath(std::string_view path);
[[nodiscard]] std::string joinKeyPath(std::string_view parent, std::string_view child);

// The form in which names compare: ASCII letters in lower case, every other byte as it is, since
// Windows-1252 letters have no single case mapping that both sides would agree on.
[[nodiscard]] std::string foldCase(std::string_view text);

// Orders folded key paths part by part, so that every key comes right before the keys below it.
[[nodiscard]] bool keyPathLess(std::string_view left, std::string_view right);

[[nodiscard]] bool isKnownHive(RegistryHive hive);

}  // namespace tambrell
