#include "platform/SyncRequests.h"

#include <algorithm>
#include <cstring>

namespace tambrell {

namespace {

template <std::size_t N>
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::array<std::uint8_t, N>& bytes) : bytes_(bytes) {
        bytes_.fill(0);
    }
    LittleEndianWriter& number(std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            bytes_[offset_ + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        offset_ += size;
        return *this;
    }
    LittleEndianWriter& name(const std::string& text) {
        const std::size_t length = std::min(text.size(), kDatabaseNameSize - 1);
        std::memcpy(bytes_.data() + offset_, text.data(), length);
        offset_ += kDatabaseNameSize;
        return *this;
    }

private:
    std::array<std::uint8_t, N>& bytes_;
    std::size_t offset_ = 0;
};

template <std::size_t N>
class LittleEndianReader {
public:
    explicit LittleEndianReader(const std::array<std::uint8_t, N>& bytes) : bytes_(bytes) {}
    template <typename T>
    LittleEndianReader& number(T& value) {
        std::uint64_t result = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            result |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
        }
        value = static_cast<T>(result);
        offset_ += sizeof(T);
        return *this;
    }
    LittleEndianReader& name(std::string& text) {
        const auto* start = reinterpret_cast<const char*>(bytes_.data() + offset_);
        text.assign(start, strnlen(start, kDatabaseNameSize));
        offset_ += kDatabaseNameSize;
        return *this;
    }

private:
    const std::array<std::uint8_t, N>& bytes_;
    std::size_t offset_ = 0;
};

}  // namespace

PackedCreateRequest CreateRequest::pack() const {
    PackedCreateRequest bytes;
    LittleEndianWriter writer(bytes);
    writer.number(handle, 1).number(creator, 4).number(flags, 4).number(card, 1).name(name);
    writer.number(type, 4).number(version, 2).number(reserved, 4);
    return bytes;
}

CreateRequest CreateRequest::unpack(const PackedCreateRequest& bytes) {
    CreateRequest request;
    LittleEndianReader reader(bytes);
    reader.number(request.handle).number(request.creator).number(request.flags);
    reader.number(request.card).name(request.name).number(request.type);
    reader.number(request.version).number(request.reserved);
    return request;
}

PackedRecordRequest RecordRequest::pack() const {
    PackedRecordRequest bytes;
    LittleEndianWriter writer(bytes);
    writer.number(handle, 1).number(recordId, 4).number(recordIndex, 2).number(attributes, 1);
    writer.number(category, 2).number(conduitId, 4).number(recordSize, 4);
    writer.number(totalBytes, 2).number(buffer, 4).number(reserved, 4);
    return bytes;
}

RecordRequest RecordRequest::unpack(const PackedRecordRequest& bytes) {
    RecordRequest request;
    LittleEndianReader reader(bytes);
    reader.number(request.handle).number(request.recordId).number(request.recordIndex);
    reader.number(request.attributes).number(request.category).number(request.conduitId);
    reader.number(request.recordSize).number(request.totalBytes).number(request.buffer);
    reader.number(request.reserved);
    return request;
}

PackedAppInfoRequest AppInfoRequest::pack() const {
    PackedAppInfoRequest bytes;
    LittleEndianWriter writer(bytes);
    writer.name(name).number(totalBytes, 2).number(bytesRead, 2).number(buffer, 4);
    writer.number(reserved, 4);
    return bytes;
}

AppInfoRequest AppInfoRequest::unpack(const PackedAppInfoRequest& bytes) {
    AppInfoRequest request;
    LittleEndianReader reader(bytes);
    reader.name(request.name).number(request.totalBytes).number(request.bytesRead);
    reader.number(request.buffer).number(request.reserved);
    return request;
}

std::uint32_t packFourCharacterCode(std::string_view code) {
    if (code.size() < 4) {
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(code[i]);
    }
    return value;
}

std::string fourCharacterCodeText(std::uint32_t code) {
    std::string text(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        text[i] = static_cast<char>(code >> (8 * (3 - i)));
    }
    return text;
}

}  // namespace tambrell
