#include "platform/RegistryStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "platform/RegistryPath.h"
#include "platform/RegistryStatement.h"
#include "platform/RegistryStoreFile.h"

namespace tambrell {

namespace {

constexpr std::int64_t kSchemaVersion = 1;
// Long enough for another process's transaction to end, which takes milliseconds.
constexpr int kBusyTimeoutMilliseconds = 10000;
constexpr int kRetryMilliseconds = 5;

// `hive` holds RegistryHive's value; `folded` the path or name with ASCII letters in lower case,
// which lookups compare; a value's `key` is the folded path of its key, empty for a hive's root.
// Texts are BLOBs so that every byte is kept and compared exactly.
constexpr const char* kCreateSchema = R"(
CREATE TABLE keys (
    hive INTEGER NOT NULL,
    folded BLOB NOT NULL,
    path BLOB NOT NULL,
    PRIMARY KEY (hive, folded)
) WITHOUT ROWID;
CREATE TABLE key_values (
    hive INTEGER NOT NULL,
    key BLOB NOT NULL,
    folded BLOB NOT NULL,
    name BLOB NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY (hive, key, folded)
) WITHOUT ROWID;
)";

// A key and the keys below it, as a condition on a column of folded key paths: the key's own
// path as ?2, and the paths below it from ?3 ("P\") up to ?4 ("P]", as ']' follows '\').
class Subtree {
public:
    Subtree(RegistryHive hive, std::string_view path) : hive_(hive), folded_(foldCase(path)) {}

    [[nodiscard]] std::string condition(std::string_view column, bool withKey) const {
        std::string text = "hive = ?1";
        if (!folded_.empty()) {
            const std::string c(column);
            text += " AND (" + c + " >= ?3 AND " + c + " < ?4";
            text += withKey ? " OR " + c + " = ?2)" : ")";
        }
        return text;
    }
    void bind(RegistryStatement& statement) const {
        statement.bind(1, hive_);
        if (!folded_.empty()) {
            statement.bind(2, folded_).bind(3, folded_ + '\\').bind(4, folded_ + ']');
        }
    }

private:
    RegistryHive hive_;
    std::string folded_;
};

struct KeyPathOrder {
    bool operator()(const std::string& left, const std::string& right) const {
        return keyPathLess(left, right);
    }
};

}  // namespace

std::unique_ptr<RegistryStore> RegistryStore::open(const std::string& path, Access access) {
    const bool exists = registryStoreFileExists(path);
    if (!exists && access != Access::Create) {
        return openEmpty(path);
    }
    if (!exists) {
        createRegistryStoreFile(path);
    }
    std::unique_ptr<RegistryStore> store(new RegistryStore(path));
    store->connect(path);
    if (access != Access::Read) {
        store->useWriteAheadLog();
    }
    store->execute(access == Access::Read ? "BEGIN" : "BEGIN IMMEDIATE");
    if (store->schemaVersion() == kSchemaVersion) {
        return store;
    }
    if (access == Access::Read) {
        return openEmpty(path);
    }
    store->createSchema();
    return store;
}

// An empty store in memory, so that a missing or new store file reads as empty and is not made.
std::unique_ptr<RegistryStore> RegistryStore::openEmpty(const std::string& path) {
    std::unique_ptr<RegistryStore> store(new RegistryStore(path));
    store->connect(":memory:");
    store->execute("BEGIN");
    store->createSchema();
    return store;
}

RegistryStore::~RegistryStore() {
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db_);
}

void RegistryStore::connect(const std::string& file) {
    // Without SQLITE_OPEN_CREATE: a file that vanished meanwhile is reported, not made anew.
    const int result = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        throw error(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(result));
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
}

void RegistryStore::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw error(sqlite3_errmsg(db_));
    }
}

// Readers then do not block the writer; the mode stays with the file. Switching a new store into
// it takes the only lock on the file, and SQLite refuses at once, without the busy handler, while
// another process does the same; so the switch is tried again for as long as the busy timeout.
void RegistryStore::useWriteAheadLog() {
    for (int waited = 0;; waited += kRetryMilliseconds) {
        const int result =
            sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) {
            return;
        }
        if (result != SQLITE_BUSY || waited >= kBusyTimeoutMilliseconds) {
            throw error(sqlite3_errmsg(db_));
        }
        sqlite3_sleep(kRetryMilliseconds);
    }
}

RegistryStoreError RegistryStore::error(std::string_view reason) const {
    return RegistryStoreError(path_ + ": " + std::string(reason));
}

std::int64_t RegistryStore::queryInteger(const char* sql) {
    RegistryStatement query(db_, path_, sql);
    return query.step() ? query.integer(0) : 0;
}

// Ours, or 0 for an empty database; a database of another kind is never touched.
std::int64_t RegistryStore::schemaVersion() {
    const std::int64_t version = queryInteger("PRAGMA user_version");
    if (version == kSchemaVersion ||
        (version == 0 && queryInteger("SELECT count(*) FROM sqlite_master") == 0)) {
        return version;
    }
    throw error("not a registry store of this program (schema version " + std::to_string(version) +
                ")");
}

void RegistryStore::createSchema() {
    execute(kCreateSchema);
    execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

void RegistryStore::commit() {
    execute("COMMIT");
}

std::optional<std::string> RegistryStore::findKey(RegistryHive hive, std::string_view path) {
    if (path.empty()) {
        return std::string();
    }
    RegistryStatement query(db_, path_, "SELECT path FROM keys WHERE hive = ?1 AND folded = ?2");
    query.bind(1, hive).bind(2, foldCase(path));
    if (!query.step()) {
        return std::nullopt;
    }
    return query.blob(0);
}

std::string RegistryStore::createKey(RegistryHive hive, std::string_view path) {
    std::string created;
    for (std::size_t end = 0; end < path.size();) {
        end = std::min(path.find('\\', end + 1), path.size());
        const std::string_view prefix = path.substr(0, end);
        if (std::optional<std::string> existing = findKey(hive, prefix)) {
            created = std::move(*existing);
            continue;
        }
        // A new part is added below the parent as that was created, as Windows keeps each
        // key's own name.
        created = joinKeyPath(created, prefix.substr(prefix.rfind('\\') + 1));
        RegistryStatement insert(db_, path_,
                                 "INSERT INTO keys (hive, folded, path) VALUES (?1, ?2, ?3)");
        insert.bind(1, hive).bind(2, foldCase(created)).bind(3, created).run();
    }
    return created;
}

void RegistryStore::deleteTree(RegistryHive hive, std::string_view path, bool keepKey) {
    const Subtree tree(hive, path);
    RegistryStatement values(db_, path_,
                             "DELETE FROM key_values WHERE " + tree.condition("key", true));
    tree.bind(values);
    values.run();
    RegistryStatement keys(db_, path_,
                           "DELETE FROM keys WHERE " + tree.condition("folded", !keepKey));
    tree.bind(keys);
    keys.run();
}

std::optional<RegistryValue> RegistryStore::findValue(RegistryHive hive, std::string_view keyPath,
                                                      std::string_view name) {
    RegistryStatement query(db_, path_,
                            "SELECT name, type, data FROM key_values "
                            "WHERE hive = ?1 AND key = ?2 AND folded = ?3");
    query.bind(1, hive).bind(2, foldCase(keyPath)).bind(3, foldCase(name));
    if (!query.step()) {
        return std::nullopt;
    }
    return RegistryValue{query.blob(0), static_cast<std::uint32_t>(query.integer(1)),
                         query.blob(2)};
}

void RegistryStore::setValue(RegistryHive hive, std::string_view keyPath, std::string_view name,
                             std::uint32_t type, std::string_view data) {
    RegistryStatement upsert(db_, path_,
                             "INSERT INTO key_values (hive, key, folded, name, type, data) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (hive, key, folded) "
                             "DO UPDATE SET type = excluded.type, data = excluded.data");
    upsert.bind(1, hive).bind(2, foldCase(keyPath)).bind(3, foldCase(name)).bind(4, name);
    upsert.bind(5, static_cast<std::int64_t>(type)).bind(6, data).run();
}

bool RegistryStore::deleteValue(RegistryHive hive, std::string_view keyPath,
                                std::string_view name) {
    RegistryStatement remove(db_, path_,
                             "DELETE FROM key_values WHERE hive = ?1 AND key = ?2 AND folded = ?3");
    remove.bind(1, hive).bind(2, foldCase(keyPath)).bind(3, foldCase(name)).run();
    return sqlite3_changes(db_) > 0;
}

std::vector<RegistryKeyContents> RegistryStore::listTree(RegistryHive hive, std::string_view path) {
    std::map<std::string, RegistryKeyContents, KeyPathOrder> keys;
    keys[foldCase(path)] = RegistryKeyContents{hive, std::string(path), {}};
    const Subtree tree(hive, path);
    RegistryStatement below(
        db_, path_, "SELECT folded, path FROM keys WHERE " + tree.condition("folded", false));
    tree.bind(below);
    while (below.step()) {
        keys[below.blob(0)] = RegistryKeyContents{hive, below.blob(1), {}};
    }
    RegistryStatement values(db_, path_,
                             "SELECT key, name, type, data FROM key_values WHERE " +
                                 tree.condition("key", true) + " ORDER BY key, folded");
    tree.bind(values);
    while (values.step()) {
        // A value without its key row can only come from a store changed by other hands.
        const auto key = keys.find(values.blob(0));
        if (key != keys.end()) {
            key->second.values.push_back(RegistryValue{
                values.blob(1), static_cast<std::uint32_t>(values.integer(2)), values.blob(3)});
        }
    }
    std::vector<RegistryKeyContents> listed;
    listed.reserve(keys.size());
    for (auto& [folded, contents] : keys) {
        listed.push_back(std::move(contents));
    }
    return listed;
}

}  // namespace tambrell
