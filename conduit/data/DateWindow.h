#pragma once

#include <cstdint>

namespace tambrell {

// The days a read-back of the handheld calendar covers, as day numbers (CalendarDate::dayNumber),
// both included.
struct DateWindow {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

}  // namespace tambrell
