#pragma once

#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace tambrell {

// A key named with its hive, as REGEDIT4 files and the tool's arguments write it:
// "HKEY_LOCAL_MACHINE\SOFTWARE\KESTRANE".
struct RegistryKeyName {
    RegistryHive hive = RegistryHive::LocalMachine;
    std::string path;  // empty for the hive itself
};

// Reads the hive (its long name without regard to case, or HKLM, HKCU, HKCR) and the path after
// the first backslash; false with the reason when it names no hive or the path is not valid.
[[nodiscard]] bool parseRegistryKeyName(std::string_view text, RegistryKeyName& key,
                                        std::string& reason);
// The long form, "HKEY_LOCAL_MACHINE\path".
[[nodiscard]] std::string registryKeyName(RegistryHive hive, std::string_view path);

// False with the reason when the path has an empty part (a leading, trailing or doubled
// backslash) or a line break; the empty path of a hive's root is valid.
[[nodiscard]] bool checkRegistryKeyPath(std::string_view path, std::string& reason);
// Key and value names may hold any byte but CR and LF, which no REGEDIT4 line could carry.
[[nodiscard]] bool isValidRegistryName(std::string_view name);

}  // namespace tambrell
