#pragma once

#include <map>
#include <string>

#include "platform/PdbFile.h"
#include "platform/SyncService.h"

namespace tambrell {

// A folder that stands for the handheld's storage: each database is the Palm database file
// NAME.pdb in it. A created database replaces any file of that name when it is closed, written
// whole through a temporary file, so a pass that fails leaves the earlier database as it was. A
// database that refused a record is incomplete and replaces nothing.
class PdbFolderSyncService final : public SyncService {
public:
    PdbFolderSyncService(std::string folder, std::string userName);

    long createDatabase(PackedCreateRequest& request) override;
    long openDatabase(std::uint8_t card, std::string_view name, std::uint8_t& handle) override;
    long closeDatabase(std::uint8_t handle) override;
    long deleteDatabase(std::uint8_t card, std::string_view name) override;
    long writeAppInfoBlock(std::uint8_t handle, const PackedAppInfoRequest& request,
                           std::string_view block) override;
    long writeRecord(const PackedRecordRequest& request, std::string_view data) override;
    long readRecordByIndex(PackedRecordRequest& request, std::string& data) override;
    long recordCount(std::uint8_t handle, std::uint16_t& count) override;
    long readUserName(std::string& userName) override;
    [[nodiscard]] std::string lastError() const override { return lastError_; }

    [[nodiscard]] std::string databasePath(std::string_view name) const;

private:
    struct OpenDatabase {
        PdbDatabase database;
        bool changed = false;
        bool incomplete = false;
    };

    long fail(std::string reason);
    OpenDatabase* find(std::uint8_t handle);
    long addDatabase(OpenDatabase database, std::uint8_t& handle);

    std::string folder_;
    std::string userName_;
    std::map<std::uint8_t, OpenDatabase> open_;
    std::string lastError_;
};

}  // namespace tambrell
