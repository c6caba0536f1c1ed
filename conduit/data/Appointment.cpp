/*
 * Builds each entry's shared texts as one allocation: the object first, then one end offset per
 * field, then all characters. Appointments point at these texts and at a shared category name, and
 * keep their day as a 32-bit day number.
 */
#include "conduit/data/Appointment.h"

#include <algorithm>
#include <limits>

#include "conduit/data/ExportRow.h"

namespace tambrell {

CountedPtr<EntryTexts> EntryTexts::fromRow(const ExportRow& row) {
    // The order must follow the Field enum, because make stores each piece's end by its index.
    return make({row.furtherText1, row.furtherText2, row.entryNumber, row.displayName,
                 row.shortName, row.fullName, row.endTime, row.subject, row.typeText, row.lastDate,
                 row.firstDate, row.startTime});
}

CountedPtr<EntryTexts> EntryTexts::none() {
    // All twelve ends are zero, so every get returns an empty view.
    return make({});
}

CountedPtr<EntryTexts> EntryTexts::with(Field field, std::string_view text) const {
    // The views point into this object's characters; make copies them into the new allocation
    // before this one can be released.
    Pieces changed = pieces();
    changed[field] = text;
    return make(changed);
}

CountedPtr<EntryTexts> EntryTexts::make(const Pieces& pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    // Wide only when the total passes 65,535 bytes: 70,000 bytes of text take 48 bytes of 32-bit
    // ends, while anything shorter takes 24 bytes of 16-bit ones.
    const bool wide = size > std::numeric_limits<std::uint16_t>::max();
    CountedPtr<EntryTexts> texts(new (TextRoom{endsSize(wide) + size}) EntryTexts(wide));
    auto* ends = reinterpret_cast<unsigned char*>(&*texts + 1);
    char* characters = reinterpret_cast<char*>(ends) + endsSize(wide);
    std::size_t end = 0;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        std::copy(pieces[i].begin(), pieces[i].end(), characters + end);
        end += pieces[i].size();
        if (wide) {
            // The ends add up as they go: the texts "ab", "" and "c" store 2, 2 and 3.
            reinterpret_cast<std::uint32_t*>(ends)[i] = static_cast<std::uint32_t>(end);
        } else {
            reinterpret_cast<std::uint16_t*>(ends)[i] = static_cast<std::uint16_t>(end);
        }
    }
    return texts;
}

EntryTexts::Pieces EntryTexts::pieces() const {
    Pieces all;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        all[i] = get(static_cast<Field>(i));
    }
    return all;
}

// A model holds millions of appointments, so their size is watched.
static_assert(sizeof(void*) != 8 || sizeof(Appointment) == 32);

Appointment::Appointment(CountedPtr<EntryTexts> texts) : texts_(std::move(texts)) {}

Appointment Appointment::fromRow(const ExportRow& row, CountedPtr<EntryTexts> texts,
                                 std::uint16_t categoryId, SharedName categoryName,
                                 std::int64_t dayNumber) {
    Appointment appointment(std::move(texts));
    appointment.flags = row.flags;
    appointment.dayNumber_ = static_cast<std::int32_t>(dayNumber);
    appointment.categoryId = categoryId;
    appointment.categoryName_ = std::move(categoryName);
    appointment.tentative = row.tentative;
    appointment.dayCount = row.dayCount;
    return appointment;
}

const std::string& Appointment::categoryName() const {
    // A static empty string, so the returned reference stays valid when no name is shared.
    static const std::string none;
    return categoryName_ ? categoryName_->text : none;
}

void Appointment::setText(EntryTexts::Field field, std::string_view text) {
    // Only this appointment's pointer moves to the new texts; others that shared the old ones keep
    // them.
    texts_ = texts_->with(field, text);
}

}  // namespace tambrell
