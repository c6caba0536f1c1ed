#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "conduit/data/TextIndex.h"

namespace tambrell {

class AppointmentList;
class Appointment;

// Answers the yearly-repeat test for the appointments of a list in one pass over it: an
// appointment repeats yearly when a later appointment of the list, marked all-day, has the same
// subject and a first date 365 or 366 days before or after its own. Built once for a loop that
// asks about the positions in ascending order; the list must not change in between except for
// the relabelling of the appointment just asked about.
class YearlyRepeatIndex {
public:
    explicit YearlyRepeatIndex(const AppointmentList& list);

    // True when the appointment at `position` repeats yearly; it is then relabelled as an
    // anniversary ("Jahrestag", all-day bit cleared).
    bool isYearlyRepeat(std::size_t position, Appointment& appointment) const;
    // The same test, changing nothing.
    [[nodiscard]] bool repeatsYearly(std::size_t position, const Appointment& appointment) const;

private:
    // A subject's number among the subjects of the all-day appointments and a first day, in one
    // number: each appointment asks four times, so a key is made and hashed cheaply.
    using Key = std::uint64_t;
    [[nodiscard]] static Key keyOf(std::size_t subject, std::int64_t firstDay);

    TextIndex subjects_;
    // For each subject and first day among the all-day appointments: the last position.
    std::unordered_map<Key, std::size_t> lastAllDayPosition_;
};

}  // namespace tambrell
