#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"

namespace tambrell {

// The records of an export file's contents, unscrambled and parsed on a thread of their own a
// batch ahead of the walk that takes them. Building the model from the rows takes as long as
// making them, and the two then share the machine's processors. The walk still takes every record
// in file order and does everything else itself, the echo into the trace among it, so it may stop
// after any record as if it had parsed each one itself.
class ParsedRecords {
public:
    struct Record {
        std::string_view body;  // the scrambled body in the contents
        std::string plain;      // the body unscrambled, zero bytes and all
        std::string_view text;  // the plain text up to its first zero byte
        ExportRow row;          // parsed from `text`, starting from an empty row
    };

    // `contents` must stay unchanged while this object lives.
    explicit ParsedRecords(std::string_view contents);
    // Stops the parsing thread, wherever it is.
    ~ParsedRecords();
    ParsedRecords(const ParsedRecords&) = delete;
    ParsedRecords& operator=(const ParsedRecords&) = delete;

    // The next record in file order, valid until the next call; nullptr after the last.
    [[nodiscard]] const Record* next();

    static constexpr std::size_t kBatchSize = 256;

private:
    struct Batch {
        std::vector<Record> records{kBatchSize};
        std::size_t count = 0;
        bool last = false;  // no batch follows
        bool full = false;  // filled and not yet given back by the walk
    };

    void produce();
    void fill(Batch& batch);

    RecordReader reader_;
    std::array<Batch, 2> batches_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    // The walk's place: the batch it takes from, whether it holds it, and the record next.
    std::size_t taking_ = 0;
    bool holding_ = false;
    std::size_t position_ = 0;
    // Started last, once the members it uses exist.
    std::thread thread_;
};

}  // namespace tambrell
