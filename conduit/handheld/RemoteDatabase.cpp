/*
 * Speaks to one handheld database through the sync service: create or open gives a handle, and
 * close, remove and the record and application-info calls then use it. Every service call goes
 * through `checked`, which turns a nonzero status into false, keeps the service's error text in
 * `lastServiceError_` and traces it. The write loops share `recordNumber_`, which startWriteLoop
 * sets to 1 and writeRecord advances, and the record request descriptor, which writes and reads
 * overwrite. Trace lines carry the database name and go to the log opened in the constructor.
 */
#include "conduit/handheld/RemoteDatabase.h"

#include <new>

#include "conduit/data/CategoryList.h"
#include "conduit/data/DecimalText.h"
#include "conduit/data/DumpText.h"
#include "conduit/data/EmployeeList.h"
#include "conduit/handheld/RecordLayouts.h"
#include "platform/SyncService.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

constexpr std::uint8_t kWrittenRecordAttributes = 0x40;
// Record ids count up from here. Adding the record number, rather than setting its bits, keeps
// the ids unique past record 4,095, where the bits would meet those of the base.
constexpr std::uint32_t kFirstRecordId = 0x00F93000;

// Appends the handle in brackets, as in "[Open] Open remote database [3]".
std::string handleMessage(std::string_view message, std::uint8_t handle) {
    return std::string(message) + " [" + formatDecimal(handle) + "]";
}

}  // namespace

RemoteDatabase::RemoteDatabase(const std::string& tracePath, SyncService& service)
    : log_(TraceLog::open(tracePath, true)), service_(service) {}

RemoteDatabase::~RemoteDatabase() {
    // Closes any open handle, so a database left open is closed when the object goes.
    close();
}

// The creator and type are packed as four-character codes and kept with the other identity fields.
// On success the handle comes from the unpacked reply; on failure `handle_` keeps its previous
// value, `kNoHandle` for a fresh object.
std::uint8_t RemoteDatabase::create(std::string_view name, std::string_view creator,
                                    std::string_view type, std::uint32_t flags,
                                    std::uint16_t version) {
    card_ = 0;
    name_ = name;
    creator_ = packFourCharacterCode(creator);
    type_ = packFourCharacterCode(type);
    flags_ = flags;
    version_ = version;
    CreateRequest request;
    request.creator = creator_;
    request.flags = flags_;
    request.card = card_;
    request.name = name_;
    request.type = type_;
    request.version = version_;
    PackedCreateRequest packed = request.pack();
    if (checked(service_.createDatabase(packed), "[Create]")) {
        handle_ = CreateRequest::unpack(packed).handle;
        trace(handleMessage("[Create] Create remote database", handle_));
    }
    return handle_;
}

// Unlike create, the creator and type are parsed as decimal texts. Only the name and card reach
// the service; the handle is taken only when the service succeeds, and the returned `handle_`
// otherwise is whatever it held before.
std::uint8_t RemoteDatabase::open(std::string_view name, std::string_view creator,
                                  std::string_view type, std::uint32_t flags,
                                  std::uint16_t version) {
    card_ = 0;
    name_ = name;
    creator_ = static_cast<std::uint32_t>(parseDecimal(creator));
    type_ = static_cast<std::uint32_t>(parseDecimal(type));
    flags_ = flags;
    version_ = version;
    std::uint8_t handle = kNoHandle;
    if (checked(service_.openDatabase(card_, name_, handle), "[Open]")) {
        handle_ = handle;
        trace(handleMessage("[Open] Open remote database", handle_));
    }
    return handle_;
}

// Nothing open counts as closed. The handle is cleared even when the service reports an error, so
// a second call returns true.
bool RemoteDatabase::close() {
    if (handle_ == kNoHandle) {
        return true;
    }
    const bool closed = checked(service_.closeDatabase(handle_), "[Close]");
    trace(handleMessage("[Close] Close remote database", handle_));
    handle_ = kNoHandle;
    return closed;
}

// Deletes by card and name, only when a handle is held; `handle_` is left as it was.
bool RemoteDatabase::remove() {
    if (handle_ == kNoHandle) {
        return true;
    }
    const bool deleted = checked(service_.deleteDatabase(card_, name_), "[Delete]");
    trace(handleMessage("[Delete] Delete remote database", handle_));
    return deleted;
}

// On a failed allocation the buffer is left empty and the request descriptor stays
// default-constructed, so its name and byte counts are not set.
void RemoteDatabase::prepareAppInfoBuffer(std::uint16_t size) {
    appInfoBufferSize_ = size;
    appInfoRequest_ = AppInfoRequest{};
    try {
        appInfoBuffer_.assign(size, '\0');
    } catch (const std::bad_alloc&) {
        appInfoBuffer_.clear();
        trace("[InitAppRecord] Memory allocation error !");
        return;
    }
    appInfoRequest_.name = name_;
    appInfoRequest_.totalBytes = size;
    appInfoRequest_.bytesRead = size;
}

// `totalBytes` stays 0 when the allocation fails, and is the buffer size otherwise.
void RemoteDatabase::prepareRecordBuffer(std::uint16_t size) {
    recordBufferSize_ = size;
    recordRequest_.totalBytes = 0;
    try {
        recordBuffer_.assign(size, '\0');
    } catch (const std::bad_alloc&) {
        recordBuffer_.clear();
        trace("[InitRawRecord] Memory allocation error !");
        return;
    }
    recordRequest_.totalBytes = size;
}

void RemoteDatabase::releaseRecordBuffer() {
    recordBuffer_.clear();
    recordBuffer_.shrink_to_fit();
}

bool RemoteDatabase::writeAppInfo() {
    return checked(service_.writeAppInfoBlock(handle_, appInfoRequest_.pack(), appInfoBuffer_),
                   "[WriteAppInfo]");
}

void RemoteDatabase::startWriteLoop() {
    recordNumber_ = 1;
}

// Record ids follow `recordNumber_`: the first record of a loop gets 0x00F93000 + 1 = 0x00F93001.
// The number advances even when the service refuses the record, and a call past 65535 writes
// nothing.
bool RemoteDatabase::writeRecord(std::string_view bytes, std::uint16_t category) {
    if (recordNumber_ > kMaxRecords) {
        trace(
            "[WriteRecord] The database is full: a handheld database holds at most 65535 "
            "records");
        lastServiceError_ = "more than 65535 records, the most a handheld database holds";
        return false;
    }
    recordRequest_ = RecordRequest{};
    recordRequest_.handle = handle_;
    recordRequest_.attributes = kWrittenRecordAttributes;
    recordRequest_.recordId = kFirstRecordId + recordNumber_;
    recordRequest_.category = category;
    recordRequest_.recordSize = static_cast<std::uint32_t>(bytes.size());
    // `totalBytes` is 16 bits, so the size is cut to that width while `recordSize` keeps it in 32
    // bits.
    recordRequest_.totalBytes = static_cast<std::uint16_t>(bytes.size());
    const bool written =
        checked(service_.writeRecord(recordRequest_.pack(), bytes), "[WriteRecord]");
    ++recordNumber_;
    return written;
}

// Returns true so a loop that assigns its result to its success flag goes on.
bool RemoteDatabase::skipOversizedRecord() {
    trace("[WriteRecord] Record too large for the record buffer, not written");
    return true;
}

// Each read starts from a fresh descriptor asking for up to 3200 bytes of the record at `index`.
void RemoteDatabase::prepareRead(std::uint16_t index) {
    recordRequest_ = RecordRequest{};
    recordRequest_.handle = handle_;
    recordRequest_.recordIndex = index;
    recordRequest_.totalBytes = 3200;
}

// `userName` is left unchanged when the service cannot read the name.
void RemoteDatabase::readUserName(std::string& userName) {
    std::string name;
    if (checked(service_.readUserName(name), "[ReadUser]")) {
        userName = name;
    }
}

bool RemoteDatabase::readRecord(std::uint16_t index, std::string& data) {
    prepareRead(index);
    PackedRecordRequest packed = recordRequest_.pack();
    if (!checked(service_.readRecordByIndex(packed, data), "[ReadRecord]")) {
        return false;
    }
    // The reply descriptor replaces the request, so `recordRequest()` then describes the record
    // read.
    recordRequest_ = RecordRequest::unpack(packed);
    return true;
}

// A failed count and an empty database both give 0; countRecords tells them apart.
std::uint16_t RemoteDatabase::recordCount() {
    std::uint16_t count = 0;
    return countRecords(count) ? count : 0;
}

bool RemoteDatabase::countRecords(std::uint16_t& count) {
    count = 0;
    return checked(service_.recordCount(handle_, count), "[RecordCount]");
}

// Writes only when tracing is switched on and the log itself is enabled; each line starts with the
// database name.
void RemoteDatabase::trace(std::string_view message) {
    if (!traceOn_ || !log_->enabled()) {
        return;
    }
    std::string line = name_;
    line += ": ";
    line += message;
    line += '\n';
    log_->write(line);
}

// Status 0 is success; any other keeps the service's error text for `lastServiceError()`.
bool RemoteDatabase::checked(long status, std::string_view operation) {
    if (status == 0) {
        return true;
    }
    lastServiceError_ = service_.lastError();
    trace(std::string(operation) + " Sync request failed: " + lastServiceError_);
    return false;
}

void RemoteDatabase::writeCategoryAppInfo(const CategoryList& categories) {
    prepareAppInfoBuffer(kCategoryAppInfoSize);
    const auto block = packCategoryAppInfo(categories);
    // The buffer prepared above is replaced by the packed block, so the written size is the
    // block's.
    appInfoBuffer_.assign(reinterpret_cast<const char*>(block.data()), block.size());
    for (std::size_t i = 0; i < categories.size() && i < kCategoryLabels; ++i) {
        trace("[WriteAppInfo] Data: " + std::string(categoryLabel(categories.get(i)->name)));
    }
    // Traces the ids 0 to 15, one line each, after the labels of at most the first sixteen
    // categories.
    for (std::size_t id = 0; id < kCategoryLabels; ++id) {
        trace("[WriteAppInfo] Data: " + formatDecimal(static_cast<std::int64_t>(id)));
    }
    trace(name_ + ": [WriteAppInfo] AppInfoBlock written");
    writeAppInfo();
}

// Writes one packed record per list entry with the per-record trace line written before each
// write; stops at the first refused record, while entries too large for the buffer are traced and
// skipped.
bool RemoteDatabase::writeNameRecords(const EmployeeList& employees) {
    prepareRecordBuffer(kRecordBufferSize);
    startWriteLoop();
    const TraceLog::Batch batch = traceBatch();
    bool allWritten = true;
    for (std::size_t i = 0; i < employees.size() && allWritten; ++i) {
        const Employee& e = *employees.get(i);
        const std::optional<PackedRecord> record = packNameRecord(e);
        DumpLine line;
        line.raw("[WriteRecord] Data[").number(recordNumber_, "]= ").text(e.fullName, " ");
        line.text(e.shortName, " ").text(e.displayName, " ").text(e.categoryName, " ");
        line.number(e.categoryId, "");
        trace(line.str());
        allWritten = record.has_value() ? writeRecord(record->bytes, record->category)
                                        : skipOversizedRecord();
    }
    trace("[WriteRecord] Records written");
    releaseRecordBuffer();
    return allWritten;
}

}  // namespace tambrell
