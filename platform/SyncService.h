#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SyncRequests.h"

namespace tambrell {

// The database operations of the handheld connection. Requests travel packed, as the service
// expects them; the service fills in what an operation returns. Every operation gives 0 on
// success and a non-zero status, with a reason in `lastError`, on failure.
class SyncService {
public:
    virtual ~SyncService() = default;

    // Fills the new database's handle into the request's first byte.
    virtual long createDatabase(PackedCreateRequest& request) = 0;
    virtual long openDatabase(std::uint8_t card, std::string_view name, std::uint8_t& handle) = 0;
    virtual long closeDatabase(std::uint8_t handle) = 0;
    virtual long deleteDatabase(std::uint8_t card, std::string_view name) = 0;
    virtual long writeAppInfoBlock(std::uint8_t handle, const PackedAppInfoRequest& request,
                                   std::string_view block) = 0;
    virtual long writeRecord(const PackedRecordRequest& request, std::string_view data) = 0;
    // Reads the record at the request's index: fills its data, and the size, attributes and
    // category into the request.
    virtual long readRecordByIndex(PackedRecordRequest& request, std::string& data) = 0;
    virtual long recordCount(std::uint8_t handle, std::uint16_t& count) = 0;
    virtual long readUserName(std::string& userName) = 0;

    [[nodiscard]] virtual std::string lastError() const = 0;
};

// The binding of a program that only traces: every operation succeeds and does nothing; handles
// are 0, there are no records, and the user is a fixed test user.
class NoSyncService final : public SyncService {
public:
    static constexpr std::string_view kTestUserName = "Palm Tester";

    long createDatabase(PackedCreateRequest&) override { return 0; }
    long openDatabase(std::uint8_t, std::string_view, std::uint8_t& handle) override {
        handle = 0;
        return 0;
    }
    long closeDatabase(std::uint8_t) override { return 0; }
    long deleteDatabase(std::uint8_t, std::string_view) override { return 0; }
    long writeAppInfoBlock(std::uint8_t, const PackedAppInfoRequest&, std::string_view) override {
        return 0;
    }
    long writeRecord(const PackedRecordRequest&, std::string_view) override { return 0; }
    long readRecordByIndex(PackedRecordRequest&, std::string& data) override {
        data.clear();
        return 0;
    }
    long recordCount(std::uint8_t, std::uint16_t& count) override {
        count = 0;
        return 0;
    }
    long readUserName(std::string& userName) override {
        userName = kTestUserName;
        return 0;
    }
    [[nodiscard]] std::string lastError() const override { return {}; }
};

}  // namespace tambrell
