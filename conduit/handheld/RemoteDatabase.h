#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SyncRequests.h"
#include "platform/TraceLog.h"

namespace tambrell {

class CategoryList;
class EmployeeList;
class ProgressDisplay;
class SyncService;

// One database on the handheld, spoken to through a sync service: its identity, its handle, one
// record buffer and one application-info buffer with their request descriptors, and a trace file
// in which every operation leaves a line.
class RemoteDatabase {
public:
    static constexpr std::uint8_t kNoHandle = 255;
    static constexpr std::uint32_t kMaxRecords = 65535;

    // An empty trace path writes no trace; any other is created or emptied now.
    RemoteDatabase(const std::string& tracePath, SyncService& service);
    virtual ~RemoteDatabase();
    RemoteDatabase(const RemoteDatabase&) = delete;
    RemoteDatabase& operator=(const RemoteDatabase&) = delete;

    void setTrace(bool on) { traceOn_ = on; }
    // Progress of the write loops goes to `display`; none shows nothing.
    void setProgressDisplay(ProgressDisplay* display) { progress_ = display; }

    std::uint8_t create(std::string_view name, std::string_view creator, std::string_view type,
                        std::uint32_t flags, std::uint16_t version);
    // The creator and type come as decimal texts.
    std::uint8_t open(std::string_view name, std::string_view creator, std::string_view type,
                      std::uint32_t flags, std::uint16_t version);
    bool close();
    bool remove();

    void prepareAppInfoBuffer(std::uint16_t size);
    void prepareRecordBuffer(std::uint16_t size);
    void releaseRecordBuffer();
    bool writeAppInfo();
    // Writes the record bytes as the next record of the loop, with its category. False, with a
    // trace line, when the service refuses it or the database is full.
    bool writeRecord(std::string_view bytes, std::uint16_t category);
    void prepareRead(std::uint16_t index);
    // Reads the record at `index` into `data`; the record request then holds its attributes and
    // category. False, with a trace line, when the service cannot read it.
    [[nodiscard]] bool readRecord(std::uint16_t index, std::string& data);
    void readUserName(std::string& userName);
    [[nodiscard]] std::uint16_t recordCount();
    // False, with a trace line, when the service cannot count the records.
    [[nodiscard]] bool countRecords(std::uint16_t& count);
    void trace(std::string_view message);

    // The category block, 278 bytes, from the first sixteen categories of the list.
    void writeCategoryAppInfo(const CategoryList& categories);
    // One record per employee and category, in list order. False when not every one was written.
    bool writeNameRecords(const EmployeeList& employees);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] std::uint8_t handle() const { return handle_; }
    [[nodiscard]] std::uint32_t recordNumber() const { return recordNumber_; }
    [[nodiscard]] const RecordRequest& recordRequest() const { return recordRequest_; }
    [[nodiscard]] const std::string& lastServiceError() const { return lastServiceError_; }

protected:
    void startWriteLoop();
    // Collects the trace lines of a loop over many records into large writes while it lives.
    [[nodiscard]] TraceLog::Batch traceBatch() { return TraceLog::Batch(*log_); }
    // Traces a record too large for the record buffer; the loop goes on without it.
    bool skipOversizedRecord();
    [[nodiscard]] ProgressDisplay* progress() const { return showProgress_ ? progress_ : nullptr; }
    [[nodiscard]] SyncService& service() { return service_; }

private:
    bool checked(long status, std::string_view operation);

    bool showProgress_ = true;
    std::shared_ptr<TraceLog> log_;
    SyncService& service_;
    ProgressDisplay* progress_ = nullptr;
    std::uint16_t recordBufferSize_ = 0;
    std::uint16_t appInfoBufferSize_ = 0;
    AppInfoRequest appInfoRequest_;
    RecordRequest recordRequest_;
    std::string recordBuffer_;
    std::string appInfoBuffer_;
    bool traceOn_ = false;
    std::uint32_t recordNumber_ = 0;
    std::uint8_t handle_ = kNoHandle;
    std::uint16_t version_ = 0;
    std::uint32_t type_ = 0;
    std::string name_;
    std::uint8_t card_ = 0;
    std::uint32_t flags_ = 0;
    std::uint32_t creator_ = 0;
    std::string lastServiceError_;
};

// The employees' database, "tambrellini".
class RemoteNameDatabase : public RemoteDatabase {
public:
    using RemoteDatabase::RemoteDatabase;
};

}  // namespace tambrell
