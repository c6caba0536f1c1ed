/*
 * Runs a two-batch producer and consumer: the thread started by the constructor fills the batches
 * in turn with unscrambled, parsed records while next hands out the records of the other one on
 * the caller's thread. A batch's full flag, changed only under mutex_, decides who may touch it:
 * the producer fills only batches that are not full, and the walk reads only full ones.
 */
#include "conduit/data/ParsedRecords.h"

namespace tambrell {

ParsedRecords::ParsedRecords(std::string_view contents)
    : reader_(contents), thread_([this] { produce(); }) {}

ParsedRecords::~ParsedRecords() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

const ParsedRecords::Record* ParsedRecords::next() {
    for (;;) {
        Batch& batch = batches_[taking_];
        if (!holding_) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return batch.full; });
            holding_ = true;
            position_ = 0;
        }
        if (position_ < batch.count) {
            return &batch.records[position_++];
        }
        // A last batch is never given back, so every later call also returns nullptr.
        if (batch.last) {
            return nullptr;
        }
        {
            const std::lock_guard lock(mutex_);
            batch.full = false;
        }
        changed_.notify_all();
        holding_ = false;
        taking_ ^= 1;
    }
}

void ParsedRecords::produce() {
    for (std::size_t filling = 0;; filling ^= 1) {
        Batch& batch = batches_[filling];
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !batch.full; });
            if (stopping_) {
                return;
            }
        }
        fill(batch);
        {
            const std::lock_guard lock(mutex_);
            batch.full = true;
        }
        changed_.notify_all();
        if (batch.last) {
            return;
        }
    }
}

void ParsedRecords::fill(Batch& batch) {
    batch.count = 0;
    std::string_view body;
    while (batch.count < kBatchSize) {
        if (!reader_.next(body)) {
            batch.last = true;
            return;
        }
        Record& record = batch.records[batch.count++];
        record.body = body;
        record.plain.resize(body.size());
        scrambleBytes(body.data(), record.plain.data(), kScrambleKey, body.size());
        record.text = untilZeroByte(record.plain.data(), record.plain.size());
        // Clearing first matters: parse keeps the fields the text does not reach, and this slot
        // still holds a row from an earlier batch.
        record.row.clear();
        record.row.parse(record.text);
    }
}

}  // namespace tambrell
