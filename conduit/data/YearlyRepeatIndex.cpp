#include "conduit/data/YearlyRepeatIndex.h"

#include <functional>

#include "conduit/data/AppointmentList.h"
#include "conduit/data/ExportRow.h"

namespace tambrell {

namespace {

constexpr const char* kAnniversaryType = "Jahrestag";

}  // namespace

std::size_t YearlyRepeatIndex::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string>{}(key.subject) ^ (std::hash<std::int64_t>{}(key.firstDay) << 1);
}

YearlyRepeatIndex::YearlyRepeatIndex(const AppointmentList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Appointment& appointment = *list.get(i);
        if ((appointment.flags & kAllDayFlag) != 0) {
            const Key key{std::string(appointment.texts().subject()),
                          ParseDate(appointment.texts().firstDate()).dayNumber()};
            lastAllDayPosition_[key] = i;
        }
    }
}

bool YearlyRepeatIndex::isYearlyRepeat(std::size_t position, Appointment& appointment) const {
    if (!repeatsYearly(position, appointment)) {
        return false;
    }
    appointment.editTexts().set(EntryTexts::TypeText, kAnniversaryType);
    appointment.flags &= static_cast<std::uint16_t>(~kAllDayFlag);
    return true;
}

bool YearlyRepeatIndex::repeatsYearly(std::size_t position, const Appointment& appointment) const {
    const std::int64_t firstDay = ParseDate(appointment.texts().firstDate()).dayNumber();
    Key key{std::string(appointment.texts().subject()), 0};
    for (const std::int64_t distance : {-366, -365, 365, 366}) {
        key.firstDay = firstDay + distance;
        const auto found = lastAllDayPosition_.find(key);
        if (found != lastAllDayPosition_.end() && found->second > position) {
            return true;
        }
    }
    return false;
}

}  // namespace tambrell
