#include "conduit/data/YearlyRepeatIndex.h"

#include "conduit/data/AppointmentList.h"
#include "conduit/data/ExportRow.h"
#include "conduit/data/Prefetch.h"
#include "conduit/data/TextIndex.h"

namespace tambrell {

namespace {

constexpr const char* kAnniversaryType = "Jahrestag";

// How far ahead the texts are asked for, and how many of their first bytes: those hold the
// subject and the first date of most entries.
constexpr std::size_t kTextsAhead = 8;
constexpr std::size_t kTextsPrefetched = 128;
constexpr std::size_t kFirstSlots = 64;

std::size_t numberOf(std::string_view subject, TextIndex& subjects) {
    const auto known = subjects.find(subject);
    if (known != subjects.end()) {
        return known->second;
    }
    return subjects.emplace(subject, subjects.size()).first->second;
}

}  // namespace

YearlyRepeatIndex::Key YearlyRepeatIndex::keyOf(std::size_t subject, std::int64_t firstDay) {
    // First days of four-digit years, a year either way, stay far inside 32 bits.
    return static_cast<Key>(subject) << 32 | static_cast<std::uint32_t>(firstDay);
}

YearlyRepeatIndex::Key YearlyRepeatIndex::movedBy(Key key, std::int32_t days) {
    const auto firstDay = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    return keyOf(static_cast<std::size_t>(key >> 32), std::int64_t{firstDay} + days);
}

YearlyRepeatIndex::YearlyRepeatIndex(const AppointmentList& list)
    : keys_(list.size()), allDay_(kFirstSlots) {
    TextIndex subjects;
    // The days of an entry share its texts, and so their key.
    const EntryTexts* previousTexts = nullptr;
    Key previousKey = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A sorted list holds its appointments in another order than their texts lie in memory.
        if (i + kTextsAhead < list.size()) {
            prefetch(&list.get(i + kTextsAhead)->texts(), kTextsPrefetched);
        }
        const Appointment& appointment = *list.get(i);
        if (&appointment.texts() != previousTexts) {
            previousTexts = &appointment.texts();
            previousKey = keyOf(numberOf(previousTexts->subject(), subjects),
                                parseDayNumber(previousTexts->firstDate()));
        }
        keys_[i] = previousKey;
        if ((appointment.flags & kAllDayFlag) != 0) {
            noteAllDay(previousKey, i);
        }
    }
}

bool YearlyRepeatIndex::isYearlyRepeat(std::size_t position, Appointment& appointment) const {
    if (!repeatsYearly(position)) {
        return false;
    }
    appointment.setText(EntryTexts::TypeText, kAnniversaryType);
    appointment.flags &= static_cast<std::uint16_t>(~kAllDayFlag);
    return true;
}

bool YearlyRepeatIndex::repeatsYearly(std::size_t position) const {
    const Key key = keys_.at(position);
    for (const std::int32_t distance : {-366, -365, 365, 366}) {
        if (lastAllDayAfter(movedBy(key, distance)) > position + 1) {
            return true;
        }
    }
    return false;
}

std::uint64_t YearlyRepeatIndex::hashOf(Key key) {
    // Fibonacci hashing spreads keys that differ only in their low bits, as days do.
    return key * 0x9E3779B97F4A7C15ull;
}

std::size_t YearlyRepeatIndex::slotOf(Key key) const {
    const std::size_t mask = allDay_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hashOf(key) >> 20) & mask;
    while (allDay_[slot].positionAfter != 0 && allDay_[slot].key != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void YearlyRepeatIndex::noteAllDay(Key key, std::size_t position) {
    Slot* slot = &allDay_[slotOf(key)];
    if (slot->positionAfter == 0 && 2 * (usedSlots_ + 1) > allDay_.size()) {
        growTable();
        slot = &allDay_[slotOf(key)];
    }
    usedSlots_ += slot->positionAfter == 0 ? 1 : 0;
    slot->key = key;
    slot->positionAfter = position + 1;
}

// Sized by the keys rather than by the appointments: many all-day appointments share a subject
// and a first day, and a table that fits the cache answers several times faster.
void YearlyRepeatIndex::growTable() {
    std::vector<Slot> old(2 * allDay_.size());
    old.swap(allDay_);
    for (const Slot& slot : old) {
        if (slot.positionAfter != 0) {
            allDay_[slotOf(slot.key)] = slot;
        }
    }
}

std::size_t YearlyRepeatIndex::lastAllDayAfter(Key key) const {
    return allDay_[slotOf(key)].positionAfter;
}

}  // namespace tambrell
