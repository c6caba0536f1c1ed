#pragma once

#include <string>
#include <vector>

#include "platform/SyncService.h"

namespace tambrell::test {

// A sync service that keeps what it was sent, and can refuse writes and the close of a database.
class RecordingSyncService final : public SyncService {
public:
    struct WrittenRecord {
        RecordRequest request;
        std::string data;
    };

    long createDatabase(PackedCreateRequest& request) override {
        request[0] = 5;
        creates.push_back(CreateRequest::unpack(request));
        return 0;
    }
    long openDatabase(std::uint8_t, std::string_view, std::uint8_t& handle) override {
        handle = 5;
        return 0;
    }
    // Databases are written one after the other: the one closed is the one created last.
    long closeDatabase(std::uint8_t) override {
        ++closes;
        return !creates.empty() && creates.back().name == refuseCloseOf ? 1 : 0;
    }
    long deleteDatabase(std::uint8_t, std::string_view) override { return 0; }
    long writeAppInfoBlock(std::uint8_t, const PackedAppInfoRequest&,
                           std::string_view block) override {
        appInfo = block;
        return 0;
    }
    long writeRecord(const PackedRecordRequest& request, std::string_view data) override {
        if (refuseWrites) {
            return 1;
        }
        records.push_back({RecordRequest::unpack(request), std::string(data)});
        return 0;
    }
    long readRecordByIndex(PackedRecordRequest&, std::string&) override { return 1; }
    long recordCount(std::uint8_t, std::uint16_t& count) override {
        count = static_cast<std::uint16_t>(records.size());
        return 0;
    }
    long readUserName(std::string& userName) override {
        userName = "Recorder";
        return 0;
    }
    [[nodiscard]] std::string lastError() const override { return "refused for the test"; }

    std::vector<CreateRequest> creates;
    std::string appInfo;
    std::vector<WrittenRecord> records;
    int closes = 0;
    bool refuseWrites = false;
    std::string refuseCloseOf;  // the name of the database whose close fails
};

}  // namespace tambrell::test
