#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

struct sqlite3;

namespace tambrell {

// Why the store file cannot be used, with its path; it never leaves the registry calls.
class RegistryStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One connection to the store file with one transaction, rolled back unless committed. Key paths
// are normalised; keys and value names are found by their folded form. Failures throw
// RegistryStoreError.
class RegistryStore {
public:
    enum class Access {
        Read,    // a missing store reads as an empty one
        Change,  // writes to an existing store; a missing one is an empty store that is not kept
        Create,  // writes, making the store file and its folders when they are missing
    };

    [[nodiscard]] static std::unique_ptr<RegistryStore> open(const std::string& path,
                                                             Access access);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    void commit();

    // The path as created of an existing key; a hive's root always exists, with the empty path.
    [[nodiscard]] std::optional<std::string> findKey(RegistryHive hive, std::string_view path);
    // Creates every missing part of the path and gives the key's path as created.
    std::string createKey(RegistryHive hive, std::string_view path);
    // Deletes the key's values and sub-keys, and the key itself unless `keepKey`.
    void deleteTree(RegistryHive hive, std::string_view path, bool keepKey);

    [[nodiscard]] std::optional<RegistryValue> findValue(RegistryHive hive,
                                                         std::string_view keyPath,
                                                         std::string_view name);
    // A value that exists keeps the name it was created with.
    void setValue(RegistryHive hive, std::string_view keyPath, std::string_view name,
                  std::uint32_t type, std::string_view data);
    // False when the key had no value of that name.
    bool deleteValue(RegistryHive hive, std::string_view keyPath, std::string_view name);

    // The existing key at `path` (as created) and every key below it, as RegListTree orders them.
    [[nodiscard]] std::vector<RegistryKeyContents> listTree(RegistryHive hive,
                                                            std::string_view path);

private:
    explicit RegistryStore(std::string path) : path_(std::move(path)) {}
    static std::unique_ptr<RegistryStore> openEmpty(const std::string& path);
    void connect(const std::string& file);
    void execute(const char* sql);
    void useWriteAheadLog();
    [[nodiscard]] std::int64_t queryInteger(const char* sql);
    [[nodiscard]] std::int64_t schemaVersion();
    void createSchema();
    [[nodiscard]] RegistryStoreError error(std::string_view reason) const;

    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace tambrell
