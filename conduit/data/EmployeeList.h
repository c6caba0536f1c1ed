#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "conduit/data/Employee.h"
#include "conduit/data/TextIndex.h"

namespace tambrell {

class CategoryList;
class TraceLog;
struct ExportRow;

// Employees of a file, of all files, or of a group. Lookups by short name find the first record.
class EmployeeList {
public:
    static constexpr std::size_t kAtEnd = std::numeric_limits<std::size_t>::max();

    explicit EmployeeList(std::shared_ptr<TraceLog> log);

    [[nodiscard]] Employee* findByShortName(std::string_view shortName);
    [[nodiscard]] const Employee* findByShortName(std::string_view shortName) const;
    [[nodiscard]] const Employee* findByFullName(std::string_view fullName) const;
    // With `check`, nothing is added when the short name is already there. A position past the
    // end appends.
    void add(Employee employee, bool check, std::size_t position = kAtEnd);
    void removeAt(std::size_t index);
    [[nodiscard]] Employee* get(std::size_t index);
    [[nodiscard]] const Employee* get(std::size_t index) const;
    [[nodiscard]] std::size_t size() const { return employees_.size(); }
    void clear();

    // Registers the row's employee once per category of the row, all records inserted at
    // `position`; nothing happens when the short name is already in the list.
    void registerByCategories(const CategoryList& categories, const ExportRow& row,
                              std::size_t position = kAtEnd);
    // Registers the row's employee once, without category, at the end.
    void registerWithoutCategory(const ExportRow& row);

    // Orders the records of each run of one short name by category name; nothing else moves.
    void sort();
    // Moves the group's employees to the front, in the group's order.
    void reorderByGroup(const EmployeeList* group);

    // Mode 0 the header, 1 one short line per record, 2 one detailed line per record.
    void dump(int mode) const;

private:
    void invalidateIndex() {
        indexValid_ = false;
        lastFound_ = kNone;
    }
    void rebuildIndex() const;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::shared_ptr<TraceLog> log_;
    std::vector<Employee> employees_;
    mutable TextIndex firstByShortName_;
    mutable bool indexValid_ = true;
    // The position the index gave last. Records come in runs of one employee's, so it is asked
    // for again far more often than any other; only adding at the end leaves it valid.
    mutable std::size_t lastFound_ = kNone;
};

}  // namespace tambrell
