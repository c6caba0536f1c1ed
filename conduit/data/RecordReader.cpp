#include "conduit/data/RecordReader.h"

#include <cstring>

namespace tambrell {

void scrambleBytes(const char* source, char* target, std::string_view key, std::size_t length) {
    std::memmove(target, source, length);
    if (key.empty()) {
        return;
    }
    // Walking the key alongside the bytes spares a division per byte.
    for (std::size_t p = 0, k = 0; p < length; ++p) {
        target[p] = static_cast<char>(target[p] ^ key[k]);
        k = k + 1 == key.size() ? 0 : k + 1;
    }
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
