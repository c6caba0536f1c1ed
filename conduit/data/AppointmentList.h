#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "conduit/data/Appointment.h"
#include "conduit/data/TextIndex.h"

namespace tambrell {

class CategoryList;
class EmployeeList;
class TraceLog;
struct ExportRow;

// The day appointments of a file.
class AppointmentList {
public:
    explicit AppointmentList(std::shared_ptr<TraceLog> log);

    [[nodiscard]] Appointment* get(std::size_t index);
    [[nodiscard]] const Appointment* get(std::size_t index) const;
    void removeAt(std::size_t index);
    void append(Appointment appointment);
    [[nodiscard]] std::size_t size() const { return size_; }

    // Appends one appointment per category of the row and per day it spans, and counts each
    // for the row's employee in `employees`. A category missing from `categories` gives none.
    // `texts`, when given, are the row's texts, shared with appointments made from it elsewhere.
    void expandEntry(const CategoryList& categories, EmployeeList& employees, const ExportRow& row,
                     CountedPtr<EntryTexts> texts = {});
    // The days an entry spans, as day numbers: `count` days from `first` on.
    struct EntryDays {
        std::int64_t first = 0;
        std::size_t count = 0;
    };
    // The same with the row's days from entryDays, for a caller that expands a row into more
    // than one list.
    void expandEntry(const CategoryList& categories, EmployeeList& employees, const ExportRow& row,
                     CountedPtr<EntryTexts> texts, const EntryDays& days);
    // The days a row's entry spans, from its entry date on.
    [[nodiscard]] static EntryDays entryDays(const ExportRow& row);
    // How many appointments expandEntry appends for the row at most: one per category and day.
    [[nodiscard]] static std::uint64_t appointmentsOf(const ExportRow& row);

    // By category name, then day, then start time as text.
    void sort();
    // By full name, then subject, then first date in calendar order: the order of a write-back.
    void sortByEmployeeSubjectDate();

    // Mode 0 the header, 1 one short line per appointment, 2 one detailed line per appointment.
    void dump(int mode) const;

private:
    // The appointments stand in blocks of a fixed capacity, so that a growing list never moves
    // the ones it holds: moving them at every doubling of one array took a fifth of a load.
    static constexpr std::size_t kBlockSize = 1024;

    // The positions in the order of sort(); its keys are gone before the appointments move.
    [[nodiscard]] std::vector<std::size_t> sortedOrder() const;
    // Puts into position i what was at position order[i].
    void arrange(const std::vector<std::size_t>& order);
    [[nodiscard]] Appointment& at(std::size_t index);
    [[nodiscard]] const Appointment& at(std::size_t index) const;
    // The one copy of a category's name that all the list's appointments of the category share.
    [[nodiscard]] const Appointment::SharedName& sharedName(const std::string& name);

    std::shared_ptr<TraceLog> log_;
    std::vector<std::vector<Appointment>> blocks_;
    std::size_t size_ = 0;
    std::unordered_map<std::string, Appointment::SharedName, TextHash, std::equal_to<>> names_;
};

}  // namespace tambrell
