#include "conduit/data/Appointment.h"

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

namespace {

const Appointment::SharedName& noName() {
    static const Appointment::SharedName name = std::make_shared<const std::string>();
    return name;
}

}  // namespace

Appointment::Appointment(std::shared_ptr<EntryTexts> texts)
    : texts_(std::move(texts)), categoryName_(noName()) {}

Appointment Appointment::fromRow(const ExportRow& row, std::shared_ptr<EntryTexts> texts,
                                 std::uint16_t categoryId, SharedName categoryName,
                                 const CalendarDate& day) {
    Appointment appointment(std::move(texts));
    appointment.flags = row.flags;
    appointment.dateOfDay = day;
    appointment.categoryId = categoryId;
    appointment.categoryName_ = std::move(categoryName);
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
