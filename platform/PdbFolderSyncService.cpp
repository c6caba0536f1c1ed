#include "platform/PdbFolderSyncService.h"

#include <ctime>

#include "platform/FileSystem.h"

namespace tambrell {

namespace {

constexpr long kServiceFailure = 1;
constexpr std::uint8_t kNoHandle = 255;
constexpr std::size_t kMaxRecords = 65535;
constexpr std::uint8_t kRecordFlagBits = 0xF0;
constexpr std::uint8_t kCategoryBits = 0x0F;
constexpr std::uint32_t kUniqueIdBits = 0xFFFFFF;

}  // namespace

PdbFolderSyncService::PdbFolderSyncService(std::string folder, std::string userName)
    : folder_(std::move(folder)), userName_(std::move(userName)) {}

std::string PdbFolderSyncService::databasePath(std::string_view name) const {
    return joinPath(folder_, std::string(name) + ".pdb");
}

long PdbFolderSyncService::fail(std::string reason) {
    lastError_ = std::move(reason);
    return kServiceFailure;
}

PdbFolderSyncService::OpenDatabase* PdbFolderSyncService::find(std::uint8_t handle) {
    const auto found = open_.find(handle);
    return found == open_.end() ? nullptr : &found->second;
}

long PdbFolderSyncService::addDatabase(OpenDatabase database, std::uint8_t& handle) {
    for (std::uint8_t candidate = 1; candidate < kNoHandle; ++candidate) {
        if (open_.count(candidate) == 0) {
            open_.emplace(candidate, std::move(database));
            handle = candidate;
            return 0;
        }
    }
    return fail("too many open databases");
}

long PdbFolderSyncService::createDatabase(PackedCreateRequest& packed) {
    CreateRequest request = CreateRequest::unpack(packed);
    OpenDatabase created;
    created.database.name = request.name;
    created.database.attributes = static_cast<std::uint16_t>(request.flags);
    created.database.version = request.version;
    created.database.type = request.type;
    created.database.creator = request.creator;
    created.database.creationTime = palmSecondsFromUnix(std::time(nullptr));
    created.database.modificationTime = created.database.creationTime;
    created.changed = true;
    const long status = addDatabase(std::move(created), request.handle);
    packed = request.pack();
    return status;
}

long PdbFolderSyncService::openDatabase(std::uint8_t, std::string_view name, std::uint8_t& handle) {
    OpenDatabase opened;
    std::string error;
    if (!readPdbFile(databasePath(name), opened.database, error)) {
        return fail(error);
    }
    return addDatabase(std::move(opened), handle);
}

long PdbFolderSyncService::closeDatabase(std::uint8_t handle) {
    OpenDatabase* database = find(handle);
    if (database == nullptr) {
        return fail("no open database has the handle " + std::to_string(handle));
    }
    const std::string name = database->database.name;
    if (database->incomplete) {
        open_.erase(handle);
        return fail(name + ": not written, a record was refused; the earlier database stays");
    }
    std::string error;
    const bool written =
        !database->changed || writePdbFile(databasePath(name), database->database, error);
    open_.erase(handle);
    return written ? 0 : fail(error);
}

long PdbFolderSyncService::deleteDatabase(std::uint8_t, std::string_view name) {
    const std::string path = databasePath(name);
    return removeFile(path) ? 0 : fail(path + ": cannot delete");
}

long PdbFolderSyncService::writeAppInfoBlock(std::uint8_t handle, const PackedAppInfoRequest&,
                                             std::string_view block) {
    OpenDatabase* database = find(handle);
    if (database == nullptr) {
        return fail("no open database has the handle " + std::to_string(handle));
    }
    database->database.appInfo = block;
    database->changed = true;
    return 0;
}

long PdbFolderSyncService::writeRecord(const PackedRecordRequest& packed, std::string_view data) {
    const RecordRequest request = RecordRequest::unpack(packed);
    OpenDatabase* database = find(request.handle);
    if (database == nullptr) {
        return fail("no open database has the handle " + std::to_string(request.handle));
    }
    if (database->database.records.size() >= kMaxRecords) {
        database->incomplete = true;
        return fail(database->database.name + ": a handheld database holds at most 65535 records");
    }
    // The handheld keeps four bits of category, as the Sync Manager stores them.
    database->database.records.push_back(PdbRecord{
        std::string(data), static_cast<std::uint8_t>(request.attributes & kRecordFlagBits),
        static_cast<std::uint8_t>(request.category & kCategoryBits),
        request.recordId & kUniqueIdBits});
    database->changed = true;
    return 0;
}

long PdbFolderSyncService::readRecordByIndex(PackedRecordRequest& packed, std::string& data) {
    RecordRequest request = RecordRequest::unpack(packed);
    OpenDatabase* database = find(request.handle);
    if (database == nullptr) {
        return fail("no open database has the handle " + std::to_string(request.handle));
    }
    if (request.recordIndex >= database->database.records.size()) {
        return fail(database->database.name + ": no record at index " +
                    std::to_string(request.recordIndex));
    }
    const PdbRecord& record = database->database.records[request.recordIndex];
    data = record.data;
    request.recordId = record.uniqueId;
    request.recordSize = static_cast<std::uint32_t>(record.data.size());
    request.attributes = record.attributes;
    request.category = record.category;
    packed = request.pack();
    return 0;
}

long PdbFolderSyncService::recordCount(std::uint8_t handle, std::uint16_t& count) {
    OpenDatabase* database = find(handle);
    if (database == nullptr) {
        return fail("no open database has the handle " + std::to_string(handle));
    }
    count = static_cast<std::uint16_t>(database->database.records.size());
    return 0;
}

long PdbFolderSyncService::readUserName(std::string& userName) {
    userName = userName_;
    return 0;
}

}  // namespace tambrell
