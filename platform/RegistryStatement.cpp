#include "platform/RegistryStatement.h"

#include <sqlite3.h>

#include "platform/RegistryStore.h"

namespace tambrell {

RegistryStatement::RegistryStatement(sqlite3* db, const std::string& storePath,
                                     std::string_view sql)
    : db_(db), storePath_(storePath) {
    check(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

RegistryStatement::~RegistryStatement() {
    sqlite3_finalize(statement_);
}

RegistryStatement& RegistryStatement::bind(int index, std::string_view bytes) {
    // A null pointer would bind NULL instead of an empty BLOB.
    const char* start = bytes.empty() ? "" : bytes.data();
    check(sqlite3_bind_blob64(statement_, index, start, bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

RegistryStatement& RegistryStatement::bind(int index, std::int64_t number) {
    check(sqlite3_bind_int64(statement_, index, number));
    return *this;
}

RegistryStatement& RegistryStatement::bind(int index, RegistryHive hive) {
    return bind(index, static_cast<std::int64_t>(hive));
}

bool RegistryStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        fail();
    }
    return result == SQLITE_ROW;
}

void RegistryStatement::run() {
    while (step()) {
    }
}

std::string RegistryStatement::blob(int column) const {
    const void* bytes = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (bytes == nullptr || size <= 0) {
        return {};
    }
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::int64_t RegistryStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

void RegistryStatement::check(int result) const {
    if (result != SQLITE_OK) {
        fail();
    }
}

void RegistryStatement::fail() const {
    throw RegistryStoreError(storePath_ + ": " + sqlite3_errmsg(db_));
}

}  // namespace tambrell
