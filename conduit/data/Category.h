#pragma once

#include <cstdint>
#include <string>

namespace tambrell {

inline constexpr std::uint16_t kNoCategoryId = 0xFFFF;

struct Category {
    std::uint16_t id = kNoCategoryId;  // the position in its list when it was added
    std::string name;
};

}  // namespace tambrell
