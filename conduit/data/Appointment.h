#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "conduit/data/CalendarDate.h"

namespace tambrell {

struct ExportRow;

// The texts of one calendar entry, the same for every day and category it is expanded into.
struct EntryTexts {
    std::string furtherText1;
    std::string furtherText2;
    std::string entryNumber;
    std::string displayName;
    std::string shortName;
    std::string fullName;
    std::string endTime;
    std::string subject;
    std::string typeText;
    std::string lastDate;
    std::string firstDate;
    std::string startTime;

    [[nodiscard]] static std::shared_ptr<EntryTexts> fromRow(const ExportRow& row);
};

// One day of one calendar entry in one category. The appointments of one entry share its texts,
// which keeps a model of many multi-day entries small; changing the texts of one appointment
// gives it a copy of its own first. The appointments of a list share their category's name as
// well: copied into every day, a long name would make an appointment's size, and so the model's,
// depend on the input.
class Appointment {
public:
    using SharedName = std::shared_ptr<const std::string>;

    explicit Appointment(std::shared_ptr<EntryTexts> texts = std::make_shared<EntryTexts>());
    [[nodiscard]] static Appointment fromRow(const ExportRow& row,
                                             std::shared_ptr<EntryTexts> texts,
                                             std::uint16_t categoryId, SharedName categoryName,
                                             const CalendarDate& day);

    [[nodiscard]] const EntryTexts& texts() const { return *texts_; }
    [[nodiscard]] EntryTexts& editTexts();
    [[nodiscard]] const std::string& categoryName() const { return *categoryName_; }
    // dateOfDay as "%02d.%02d.%4d".
    [[nodiscard]] std::string dateText() const { return dateOfDay.text(); }

    std::uint16_t flags = 0;  // low four bits the kind, 0x10 private, 0x20 all-day
    CalendarDate dateOfDay;
    std::uint16_t categoryId = 0;
    std::uint8_t tentative = 0;
    std::uint16_t dayCount = 0;

private:
    std::shared_ptr<EntryTexts> texts_;
    SharedName categoryName_;
};

}  // namespace tambrell
