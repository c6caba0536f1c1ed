#include "conduit/data/YearlyRepeatIndex.h"

#include "conduit/data/AppointmentList.h"
#include "conduit/data/ExportRow.h"

namespace tambrell {

namespace {

constexpr const char* kAnniversaryType = "Jahrestag";

}  // namespace

YearlyRepeatIndex::Key YearlyRepeatIndex::keyOf(std::size_t subject, std::int64_t firstDay) {
    // First days of four-digit years, a year either way, stay far inside 32 bits.
    return static_cast<Key>(subject) << 32 | static_cast<std::uint32_t>(firstDay);
}

YearlyRepeatIndex::YearlyRepeatIndex(const AppointmentList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Appointment& appointment = *list.get(i);
        if ((appointment.flags & kAllDayFlag) != 0) {
            const std::string_view subject = appointment.texts().subject();
            auto known = subjects_.find(subject);
            if (known == subjects_.end()) {
                known = subjects_.emplace(subject, subjects_.size()).first;
            }
            const std::int64_t firstDay = ParseDate(appointment.texts().firstDate()).dayNumber();
            lastAllDayPosition_[keyOf(known->second, firstDay)] = i;
        }
    }
}

bool YearlyRepeatIndex::isYearlyRepeat(std::size_t position, Appointment& appointment) const {
    if (!repeatsYearly(position, appointment)) {
        return false;
    }
    appointment.setText(EntryTexts::TypeText, kAnniversaryType);
    appointment.flags &= static_cast<std::uint16_t>(~kAllDayFlag);
    return true;
}

bool YearlyRepeatIndex::repeatsYearly(std::size_t position, const Appointment& appointment) const {
    const auto subject = subjects_.find(appointment.texts().subject());
    if (subject == subjects_.end()) {
        return false;
    }
    const std::int64_t firstDay = ParseDate(appointment.texts().firstDate()).dayNumber();
    for (const std::int64_t distance : {-366, -365, 365, 366}) {
        const auto found = lastAllDayPosition_.find(keyOf(subject->second, firstDay + distance));
        if (found != lastAllDayPosition_.end() && found->second > position) {
            return true;
        }
    }
    return false;
}

}  // namespace tambrell
