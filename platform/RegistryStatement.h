#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Registry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tambrell {

// One prepared SQL statement of the registry's store. Every failure throws RegistryStoreError
// with the store's path and SQLite's reason.
class RegistryStatement {
public:
    RegistryStatement(sqlite3* db, const std::string& storePath, std::string_view sql);
    ~RegistryStatement();
    RegistryStatement(const RegistryStatement&) = delete;
    RegistryStatement& operator=(const RegistryStatement&) = delete;

    // Texts are bound as BLOBs, so that every byte is kept and compared exactly.
    RegistryStatement& bind(int index, std::string_view bytes);
    RegistryStatement& bind(int index, std::int64_t number);
    RegistryStatement& bind(int index, RegistryHive hive);

    // True while there is a row to read.
    [[nodiscard]] bool step();
    // Steps through to the end.
    void run();

    [[nodiscard]] std::string blob(int column) const;
    [[nodiscard]] std::int64_t integer(int column) const;

private:
    void check(int result) const;
    [[noreturn]] void fail() const;

    sqlite3* db_;
    const std::string& storePath_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace tambrell
