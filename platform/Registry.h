#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

// The registry stand-in: the hives, keys and values that the Windows registry keeps, with its
// semantics, stored in one SQLite database file. The file is $TAMBRELL_REGISTRY when that is set,
// else $XDG_CONFIG_HOME/tambrell/registry.sqlite (~/.config/... without XDG_CONFIG_HOME). It is
// made, mode 0600, with its folder, on the first write; a read never creates it. Every call opens
// the store, does its work in one transaction and closes it again, so several processes may use
// the store at once.
//
// Key paths are texts with backslashes between their parts ("SOFTWARE\KESTRANE\TAMBRELL"); key
// and value names compare without regard to ASCII letter case and keep the case they were
// created with. The empty value name is the key's unnamed value. Value data are bytes, returned
// exactly as written.

enum class RegistryHive { LocalMachine, CurrentUser, ClassesRoot };

// Value types, numbered as Windows numbers them.
enum RegistryType : std::uint32_t { REG_SZ = 1, REG_DWORD = 4 };

// Status codes as the Windows registry calls return them: 0 for success.
using RegistryStatus = long;
inline constexpr RegistryStatus kRegistrySuccess = 0;
inline constexpr RegistryStatus kRegistryNotFound = 2;          // ERROR_FILE_NOT_FOUND
inline constexpr RegistryStatus kRegistryInvalidArgument = 87;  // ERROR_INVALID_PARAMETER
inline constexpr RegistryStatus kRegistryStoreFailure = 1009;   // ERROR_BADDB: store unusable

// An open key: the predefined hive keys, or a key opened or created below one.
struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_CLASSES_ROOT;

// The predefined key of the hive.
[[nodiscard]] HKEY RegHiveKey(RegistryHive hive);

// Opens an existing key below `parent`; an empty path opens `parent` again.
RegistryStatus RegOpenKey(HKEY parent, std::string_view subKey, HKEY* result);
// Opens the key below `parent`, creating every missing part of the path.
RegistryStatus RegCreateKey(HKEY parent, std::string_view subKey, HKEY* result);
// Closing a predefined hive key does nothing.
RegistryStatus RegCloseKey(HKEY key);
// Gives the value's type and size in bytes; with `data`, its bytes too.
RegistryStatus RegQueryValueEx(HKEY key, std::string_view valueName, std::uint32_t* type,
                               std::string* data, std::size_t* size);
RegistryStatus RegSetValueEx(HKEY key, std::string_view valueName, std::uint32_t type,
                             std::string_view data);
RegistryStatus RegDeleteValue(HKEY key, std::string_view valueName);
// Deletes the key below `parent` with all its sub-keys and values.
RegistryStatus RegDeleteTree(HKEY parent, std::string_view subKey);

// One change of a batch that is applied whole or not at all.
struct RegistryChange {
    enum class Kind { CreateKey, DeleteTree, SetValue, DeleteValue };
    Kind kind = Kind::CreateKey;
    RegistryHive hive = RegistryHive::LocalMachine;
    std::string keyPath;
    std::string valueName;
    std::uint32_t type = REG_SZ;
    std::string data;
};

// Applies the changes in order in one transaction: all of them, or none when any fails.
// Deleting a key or value that is not there is no failure.
RegistryStatus RegApplyChanges(const std::vector<RegistryChange>& changes);

struct RegistryValue {
    std::string name;
    std::uint32_t type = REG_SZ;
    std::string data;
};

struct RegistryKeyContents {
    RegistryHive hive = RegistryHive::LocalMachine;
    std::string path;                   // as created, without the hive
    std::vector<RegistryValue> values;  // sorted by name without regard to case
};

// The key at `keyPath` (empty: the whole hive) and every key below it, sorted by path without
// regard to case, each with its values. `hive` empty means every hive. A missing key gives none.
RegistryStatus RegListTree(std::optional<RegistryHive> hive, std::string_view keyPath,
                           std::vector<RegistryKeyContents>& result);

// Success when the store can be used or is not made yet; a store failure, its reason in
// registryLastError, when something that cannot be the store stands in its place. Reads of such
// a store find nothing and writes fail, so commands ask this to say why.
RegistryStatus RegCheckStore();

// The store file that the calls use now.
[[nodiscard]] std::string registryStorePath();

// The reason of the last failure of a call on this thread, for messages; empty after a success.
[[nodiscard]] std::string registryLastError();

}  // namespace tambrell
