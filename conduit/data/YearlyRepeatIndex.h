#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tambrell {

class AppointmentList;
class Appointment;

// Answers the yearly-repeat test for the appointments of a list in one pass over it: an
// appointment repeats yearly when a later appointment of the list, marked all-day, has the same
// subject and a first date 365 or 366 days before or after its own. Built once for a loop that
// asks about the positions in ascending order; the list must not change in between except for
// the appointment just asked about.
class YearlyRepeatIndex {
public:
    explicit YearlyRepeatIndex(const AppointmentList& list);

    // True when the appointment at `position` repeats yearly; it is then relabelled as an
    // anniversary ("Jahrestag", all-day bit cleared).
    bool isYearlyRepeat(std::size_t position, Appointment& appointment) const;
    // The same test, changing nothing.
    [[nodiscard]] bool repeatsYearly(std::size_t position) const;

private:
    // A subject's number among the list's subjects and a first day, in one number: each
    // appointment asks four times, so a key is looked up without its texts.
    using Key = std::uint64_t;
    [[nodiscard]] static Key keyOf(std::size_t subject, std::int64_t firstDay);
    // The same subject with the first day moved by `days`.
    [[nodiscard]] static Key movedBy(Key key, std::int32_t days);

    struct Slot {
        Key key = 0;
        std::size_t positionAfter = 0;  // the last position with the key, plus one; 0 when free
    };

    void noteAllDay(Key key, std::size_t position);
    // The last position of an all-day appointment with the key, plus one; 0 when there is none.
    [[nodiscard]] std::size_t lastAllDayAfter(Key key) const;
    [[nodiscard]] static std::uint64_t hashOf(Key key);
    [[nodiscard]] std::size_t slotOf(Key key) const;
    void growTable();

    std::vector<Key> keys_;  // per position of the list
    // For each key among the all-day appointments, the last position: a table open to probing,
    // at most half full,
    // since a node per key cost more than the lookups themselves.
    std::vector<Slot> allDay_;
    std::size_t usedSlots_ = 0;
};

}  // namespace tambrell
