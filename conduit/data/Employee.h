#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conduit/data/Category.h"

namespace tambrell {

inline constexpr const char* kNoCategoryName = "Keine";

// One employee in one category; an employee with three categories stands in a loaded list three
// times with the same short name.
struct Employee {
    std::uint16_t appointmentCount = 0;
    std::uint16_t categoryId = kNoCategoryId;
    std::string categoryName = kNoCategoryName;
    std::string shortName;  // the employee's key
    std::string displayName;
    std::string fullName;
    std::vector<std::string> categoryNames;
};

}  // namespace tambrell
