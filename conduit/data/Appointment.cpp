#include "conduit/data/Appointment.h"

#include "conduit/data/Category.h"
#include "conduit/data/ExportRow.h"

namespace tambrell {

std::shared_ptr<EntryTexts> EntryTexts::fromRow(const ExportRow& row) {
    auto texts = std::make_shared<EntryTexts>();
    texts->furtherText1 = row.furtherText1;
    texts->furtherText2 = row.furtherText2;
    texts->entryNumber = row.entryNumber;
    texts->displayName = row.displayName;
    texts->shortName = row.shortName;
    texts->fullName = row.fullName;
    texts->endTime = row.endTime;
    texts->subject = row.subject;
    texts->typeText = row.typeText;
    texts->lastDate = row.lastDate;
    texts->firstDate = row.firstDate;
    texts->startTime = row.startTime;
    return texts;
}

Appointment::Appointment(std::shared_ptr<EntryTexts> texts) : texts_(std::move(texts)) {}

Appointment Appointment::fromRow(const ExportRow& row, std::shared_ptr<EntryTexts> texts,
                                 const Category& category, const CalendarDate& day) {
    Appointment appointment(std::move(texts));
    appointment.flags = row.flags;
    appointment.dateOfDay = day;
    appointment.categoryId = category.id;
    appointment.categoryName = category.name;
    appointment.tentative = row.tentative;
    appointment.dayCount = row.dayCount;
    return appointment;
}

EntryTexts& Appointment::editTexts() {
    if (texts_.use_count() > 1) {
        texts_ = std::make_shared<EntryTexts>(*texts_);
    }
    return *texts_;
}

}  // namespace tambrell
