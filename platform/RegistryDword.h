#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tambrell {

// Windows keeps a REG_DWORD as the 4 bytes of its number, least significant first.

[[nodiscard]] inline std::string dwordBytes(std::uint32_t number) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(number >> shift & 0xFF);
    }
    return bytes;
}

[[nodiscard]] inline std::uint32_t dwordNumber(std::string_view bytes) {
    std::uint32_t number = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        number = number << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return number;
}

}  // namespace tambrell
