#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conduit/data/Category.h"

namespace tambrell {

inline constexpr const char* kNoCategoryName = "Keine";

using CategoryNames = std::shared_ptr<const std::vector<std::string>>;

// One employee in one category; an employee with three categories stands in a loaded list three
// times with the same short name.
struct Employee {
    std::uint16_t appointmentCount = 0;
    std::uint16_t categoryId = kNoCategoryId;
    std::string categoryName = kNoCategoryName;
    std::string shortName;  // the employee's key
    std::string displayName;
    std::string fullName;
    // The row's category names. The records of one registration share them: an employee of n
    // categories would otherwise hold n copies of n names.
    CategoryNames categoryNames = std::make_shared<const std::vector<std::string>>();
};

}  // namespace tambrell
