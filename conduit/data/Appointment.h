#pragma once

#include <cstdint>
#include <string>

#include "conduit/data/CalendarDate.h"

namespace tambrell {

struct Category;
struct ExportRow;

// One day of one calendar entry in one category.
struct Appointment {
    std::string furtherText1;
    std::string furtherText2;
    std::string entryNumber;
    std::uint16_t flags = 0;
    std::string displayName;
    CalendarDate dateOfDay;
    std::uint16_t categoryId = 0;
    std::string categoryName;
    std::string shortName;
    std::string fullName;
    std::string endTime;
    std::string subject;
    std::string typeText;
    std::uint8_t tentative = 0;
    std::uint16_t dayCount = 0;
    std::string dateText;  // dateOfDay as "%02d.%02d.%4d"
    std::string lastDate;
    std::string firstDate;
    std::string startTime;

    [[nodiscard]] static Appointment fromRow(const ExportRow& row, const Category& category,
                                             const CalendarDate& day);
};

}  // namespace tambrell
