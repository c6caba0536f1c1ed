#include "conduit/data/Appointment.h"

#include "conduit/data/ExportRow.h"

namespace tambrell {

CountedPtr<EntryTexts> EntryTexts::fromRow(const ExportRow& row) {
    const std::array<const std::string*, kFieldCount> fields{
        &row.furtherText1, &row.furtherText2, &row.entryNumber, &row.displayName,
        &row.shortName,    &row.fullName,     &row.endTime,     &row.subject,
        &row.typeText,     &row.lastDate,     &row.firstDate,   &row.startTime};
    std::size_t size = 0;
    for (const std::string* field : fields) {
        size += field->size();
    }
    auto texts = makeCounted<EntryTexts>();
    texts->texts_.reserve(size);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        texts->texts_ += *fields[i];
        texts->ends_[i] = static_cast<std::uint32_t>(texts->texts_.size());
    }
    return texts;
}

void EntryTexts::set(Field field, std::string_view text) {
    const std::uint32_t begin = field == 0 ? 0 : ends_[field - 1];
    const std::uint32_t oldLength = ends_[field] - begin;
    texts_.replace(begin, oldLength, text);
    for (std::size_t i = field; i < kFieldCount; ++i) {
        ends_[i] = ends_[i] - oldLength + static_cast<std::uint32_t>(text.size());
    }
}

// A model holds millions of appointments, so their size is watched.
static_assert(sizeof(void*) != 8 || sizeof(Appointment) == 32);

Appointment::Appointment(CountedPtr<EntryTexts> texts) : texts_(std::move(texts)) {}

Appointment Appointment::fromRow(const ExportRow& row, CountedPtr<EntryTexts> texts,
                                 std::uint16_t categoryId, SharedName categoryName,
                                 const CalendarDate& day) {
    Appointment appointment(std::move(texts));
    appointment.flags = row.flags;
    appointment.setDate(day);
    appointment.categoryId = categoryId;
    appointment.categoryName_ = std::move(categoryName);
    appointment.tentative = row.tentative;
    appointment.dayCount = row.dayCount;
    return appointment;
}

const std::string& Appointment::categoryName() const {
    static const std::string none;
    return categoryName_ ? categoryName_->text : none;
}

EntryTexts& Appointment::editTexts() {
    if (texts_.shared()) {
        texts_ = makeCounted<EntryTexts>(*texts_);
    }
    return *texts_;
}

}  // namespace tambrell
