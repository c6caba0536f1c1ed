#include "conduit/data/RecordReader.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tambrell {

namespace {

// Eight turns of the key fill a whole number of 64-bit words.
constexpr std::size_t kKeyWords = kScrambleKey.size();
using KeyBlock = std::array<std::uint64_t, kKeyWords>;

KeyBlock keyBlock() {
    std::array<char, sizeof(KeyBlock)> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = kScrambleKey[i % kScrambleKey.size()];
    }
    KeyBlock block{};
    std::memcpy(block.data(), bytes.data(), sizeof block);
    return block;
}

// XORs the whole blocks of eight key turns a word at a time from `source` into `target`;
// returns how many bytes it did, which leaves the key at its start for the rest.
std::size_t scrambleWholeBlocks(const char* source, char* target, std::size_t length) {
    static const KeyBlock key = keyBlock();
    std::size_t done = 0;
    for (; done + sizeof key <= length; done += sizeof key) {
        KeyBlock block;
        std::memcpy(block.data(), source + done, sizeof block);
        for (std::size_t w = 0; w < kKeyWords; ++w) {
            block[w] ^= key[w];
        }
        std::memcpy(target + done, block.data(), sizeof block);
    }
    return done;
}

bool overlapApart(const char* a, const char* b, std::size_t length) {
    return a != b && a < b + length && b < a + length;
}

}  // namespace

void scrambleBytes(const char* source, char* target, std::string_view key, std::size_t length) {
    // Buffers that overlap without being the same are first made one; otherwise each byte is
    // read from the source and written to the target once.
    if (overlapApart(source, target, length)) {
        std::memmove(target, source, length);
        source = target;
    }
    if (key.empty()) {
        std::memmove(target, source, length);
        return;
    }
    const std::size_t done = key == kScrambleKey ? scrambleWholeBlocks(source, target, length) : 0;
    // Walking the key alongside the bytes spares a division per byte.
    for (std::size_t p = done, k = 0; p < length; ++p) {
        target[p] = static_cast<char>(source[p] ^ key[k]);
        k = k + 1 == key.size() ? 0 : k + 1;
    }
}

std::string_view untilZeroByte(const char* text, std::size_t length) {
    return {text, strnlen(text, length)};
}

std::string frameRecord(std::string_view plainText) {
    std::string record(kStartMarker);
    record.resize(kStartMarker.size() + plainText.size());
    scrambleBytes(plainText.data(), record.data() + kStartMarker.size(), kScrambleKey,
                  plainText.size());
    record += kEndMarker;
    record += "\r\n";
    return record;
}

RecordReader::RecordReader(std::string_view contents)
    : contents_(contents),
      searchArea_(contents.empty() ? contents : contents.substr(0, contents.size() - 1)),
      start_(searchArea_.find(kStartMarker)),
      end_(searchArea_.find(kEndMarker)) {}

bool RecordReader::next(std::string_view& body) {
    if (start_ == std::string_view::npos || end_ == std::string_view::npos || end_ <= start_) {
        return false;
    }
    const std::size_t bodyStart = start_ + kStartMarker.size();
    body = contents_.substr(bodyStart, end_ > bodyStart ? end_ - bodyStart : 0);
    start_ = searchArea_.find(kStartMarker, end_);
    end_ = searchArea_.find(kEndMarker, end_ + 1);
    return true;
}

}  // namespace tambrell
