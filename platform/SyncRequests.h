#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tambrell {

// The request descriptors between the handheld database layer and the sync service, packed as
// the service expects them: no padding, numbers little-endian. The record and block contents
// they describe travel beside them, in the handheld's byte order.

inline constexpr std::size_t kCreateRequestSize = 52;
inline constexpr std::size_t kRecordRequestSize = 28;
inline constexpr std::size_t kAppInfoRequestSize = 44;
inline constexpr std::size_t kDatabaseNameSize = 32;

using PackedCreateRequest = std::array<std::uint8_t, kCreateRequestSize>;
using PackedRecordRequest = std::array<std::uint8_t, kRecordRequestSize>;
using PackedAppInfoRequest = std::array<std::uint8_t, kAppInfoRequestSize>;

struct CreateRequest {
    std::uint8_t handle = 0;  // filled in by the service
    std::uint32_t creator = 0;
    std::uint32_t flags = 0;
    std::uint8_t card = 0;
    std::string name;  // at most 31 bytes are kept, NUL-terminated
    std::uint32_t type = 0;
    std::uint16_t version = 0;
    std::uint32_t reserved = 0;

    [[nodiscard]] PackedCreateRequest pack() const;
    [[nodiscard]] static CreateRequest unpack(const PackedCreateRequest& bytes);
};

struct RecordRequest {
    std::uint8_t handle = 0;
    std::uint32_t recordId = 0;
    std::uint16_t recordIndex = 0;
    std::uint8_t attributes = 0;
    std::uint16_t category = 0;
    std::uint32_t conduitId = 0;
    std::uint32_t recordSize = 0;
    std::uint16_t totalBytes = 0;
    std::uint32_t buffer = 0;  // the service's reference to the buffer; the bytes travel apart
    std::uint32_t reserved = 0;

    [[nodiscard]] PackedRecordRequest pack() const;
    [[nodiscard]] static RecordRequest unpack(const PackedRecordRequest& bytes);
};

struct AppInfoRequest {
    std::string name;
    std::uint16_t totalBytes = 0;
    std::uint16_t bytesRead = 0;
    std::uint32_t buffer = 0;
    std::uint32_t reserved = 0;

    [[nodiscard]] PackedAppInfoRequest pack() const;
    [[nodiscard]] static AppInfoRequest unpack(const PackedAppInfoRequest& bytes);
};

// A four-character code as the handheld keeps it: the first character in the most significant
// byte. A text shorter than four characters packs to 0.
[[nodiscard]] std::uint32_t packFourCharacterCode(std::string_view code);
[[nodiscard]] std::string fourCharacterCodeText(std::uint32_t code);

}  // namespace tambrell
