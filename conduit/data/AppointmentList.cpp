#include "conduit/data/AppointmentList.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "conduit/data/CategoryList.h"
#include "conduit/data/DumpText.h"
#include "conduit/data/EmployeeList.h"
#include "conduit/data/ExportRow.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

// Stable sort through a permutation, so that keys computed once per element serve every
// comparison and each appointment is moved only once.
template <typename Less>
void stableSortByIndex(std::vector<Appointment>& items, Less less) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<Appointment> sorted;
    sorted.reserve(items.size());
    for (std::size_t index : order) {
        sorted.push_back(std::move(items[index]));
    }
    items = std::move(sorted);
}

}  // namespace

AppointmentList::AppointmentList(std::shared_ptr<TraceLog> log) : log_(std::move(log)) {}

Appointment* AppointmentList::get(std::size_t index) {
    return index < appointments_.size() ? &appointments_[index] : nullptr;
}

const Appointment* AppointmentList::get(std::size_t index) const {
    return index < appointments_.size() ? &appointments_[index] : nullptr;
}

void AppointmentList::removeAt(std::size_t index) {
    if (index < appointments_.size()) {
        appointments_.erase(appointments_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void AppointmentList::append(Appointment appointment) {
    appointments_.push_back(std::move(appointment));
}

void AppointmentList::expandEntry(const CategoryList& categories, EmployeeList& employees,
                                  const ExportRow& row) {
    const std::uint16_t span = DaysBetween(row.firstDate, row.lastDate);
    // A last date before the first, or a span beyond 16 bits, has no usable length: the entry
    // counts as one day rather than as 65,536.
    const std::size_t days = span == kNoDayCount ? 1 : std::size_t{span} + 1;
    const CalendarDate entryDay = ParseDate(row.entryDate);
    Employee* employee = employees.findByShortName(row.shortName);
    for (const std::string& name : row.categoryNames) {
        const Category* category = categories.find(name);
        if (category == nullptr) {
            continue;
        }
        for (std::size_t k = 0; k < days; ++k) {
            const CalendarDate day =
                CalendarDate::fromDayNumber(entryDay.dayNumber() + static_cast<std::int64_t>(k));
            appointments_.push_back(Appointment::fromRow(row, *category, day));
            if (employee != nullptr) {
                ++employee->appointmentCount;
            }
        }
    }
}

void AppointmentList::sort() {
    std::vector<std::int64_t> days(appointments_.size());
    for (std::size_t i = 0; i < appointments_.size(); ++i) {
        days[i] = appointments_[i].dateOfDay.dayNumber();
    }
    stableSortByIndex(appointments_, [&](std::size_t a, std::size_t b) {
        const Appointment& x = appointments_[a];
        const Appointment& y = appointments_[b];
        if (const int c = x.categoryName.compare(y.categoryName); c != 0) {
            return c < 0;
        }
        if (days[a] != days[b]) {
            return days[a] < days[b];
        }
        return x.startTime < y.startTime;
    });
}

void AppointmentList::sortByEmployeeSubjectDate() {
    std::vector<std::int64_t> firstDays(appointments_.size());
    for (std::size_t i = 0; i < appointments_.size(); ++i) {
        firstDays[i] = ParseDate(appointments_[i].firstDate).dayNumber();
    }
    stableSortByIndex(appointments_, [&](std::size_t a, std::size_t b) {
        const Appointment& x = appointments_[a];
        const Appointment& y = appointments_[b];
        if (const int c = x.fullName.compare(y.fullName); c != 0) {
            return c < 0;
        }
        if (const int c = x.subject.compare(y.subject); c != 0) {
            return c < 0;
        }
        return firstDays[a] < firstDays[b];
    });
}

void AppointmentList::dump(int mode) const {
    if (!log_->enabled()) {
        return;
    }
    if (mode == 0) {
        log_->write(dumpHeader(appointments_.size(), "TERMINEN"));
        return;
    }
    for (const Appointment& a : appointments_) {
        DumpLine line;
        if (mode == 1) {
            line.text(a.firstDate, "- ").text(a.lastDate, ": ").text(a.fullName, ", ");
            line.text(a.shortName, ", ").number(a.dayCount, ", ").text(a.subject, ", ");
            line.text(a.typeText, ", ").raw("\n  ");
        } else if (mode == 2) {
            line.text(a.categoryName, "  ").number(a.dateOfDay.day, "-");
            line.number(a.dateOfDay.month, "-").number(a.dateOfDay.year, "  ");
            // This column has always printed the short name's text where a number was meant.
            line.text(a.startTime, "  ").text(a.shortName, "  ").number(a.categoryId, "  ");
            line.text(a.subject, "  ").raw("\n  ");
        } else {
            return;
        }
        log_->write(line.str());
    }
}

}  // namespace tambrell
