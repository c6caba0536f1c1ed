#include "conduit/data/EmployeeList.h"

#include <algorithm>
#include <utility>

#include "conduit/data/CategoryList.h"
#include "conduit/data/DumpText.h"
#include "conduit/data/ExportRow.h"
#include "platform/TraceLog.h"

namespace tambrell {

EmployeeList::EmployeeList(std::shared_ptr<TraceLog> log) : log_(std::move(log)) {}

Employee* EmployeeList::findByShortName(std::string_view shortName) {
    return const_cast<Employee*>(std::as_const(*this).findByShortName(shortName));
}

const Employee* EmployeeList::findByShortName(std::string_view shortName) const {
    if (!indexValid_) {
        rebuildIndex();
    }
    if (lastFound_ != kNone && employees_[lastFound_].shortName == shortName) {
        return &employees_[lastFound_];
    }
    const auto found = firstByShortName_.find(shortName);
    if (found == firstByShortName_.end()) {
        return nullptr;
    }
    lastFound_ = found->second;
    return &employees_[lastFound_];
}

const Employee* EmployeeList::findByFullName(std::string_view fullName) const {
    const auto found = std::find_if(employees_.begin(), employees_.end(),
                                    [&](const Employee& e) { return e.fullName == fullName; });
    return found == employees_.end() ? nullptr : &*found;
}

void EmployeeList::add(Employee employee, bool check, std::size_t position) {
    if (check && findByShortName(employee.shortName) != nullptr) {
        return;
    }
    if (position >= employees_.size()) {
        if (indexValid_) {
            firstByShortName_.try_emplace(employee.shortName, employees_.size());
        }
        employees_.push_back(std::move(employee));
        return;
    }
    employees_.insert(employees_.begin() + static_cast<std::ptrdiff_t>(position),
                      std::move(employee));
    invalidateIndex();
}

void EmployeeList::removeAt(std::size_t index) {
    if (index >= employees_.size()) {
        return;
    }
    employees_.erase(employees_.begin() + static_cast<std::ptrdiff_t>(index));
    invalidateIndex();
}

Employee* EmployeeList::get(std::size_t index) {
    return index < employees_.size() ? &employees_[index] : nullptr;
}

const Employee* EmployeeList::get(std::size_t index) const {
    return index < employees_.size() ? &employees_[index] : nullptr;
}

void EmployeeList::clear() {
    employees_.clear();
    firstByShortName_.clear();
    indexValid_ = true;
    lastFound_ = kNone;
}

void EmployeeList::rebuildIndex() const {
    firstByShortName_.clear();
    for (std::size_t i = 0; i < employees_.size(); ++i) {
        firstByShortName_.try_emplace(employees_[i].shortName, i);
    }
    indexValid_ = true;
}

void EmployeeList::registerByCategories(const CategoryList& categories, const ExportRow& row,
                                        std::size_t position) {
    if (findByShortName(row.shortName) != nullptr) {
        return;
    }
    const CategoryNames names = std::make_shared<const std::vector<std::string>>(row.categoryNames);
    std::vector<Employee> records;
    records.reserve(names->size());
    // A name missing from the category list takes the previous name's category.
    Category category;
    for (const std::string& name : *names) {
        if (const Category* known = categories.find(name)) {
            category = *known;
        }
        Employee& employee = records.emplace_back();
        employee.categoryId = category.id;
        employee.categoryName = category.name;
        employee.shortName = row.shortName;
        employee.displayName = row.displayName;
        employee.fullName = row.fullName;
        employee.categoryNames = names;
    }
    if (position >= employees_.size()) {
        for (Employee& employee : records) {
            add(std::move(employee), false);
        }
        return;
    }
    // Inserted one after another at one place, the later categories would come first: inserting
    // them reversed in one step gives that order without moving the list once per category.
    employees_.insert(employees_.begin() + static_cast<std::ptrdiff_t>(position),
                      std::make_move_iterator(records.rbegin()),
                      std::make_move_iterator(records.rend()));
    invalidateIndex();
}

void EmployeeList::registerWithoutCategory(const ExportRow& row) {
    if (findByShortName(row.shortName) != nullptr) {
        return;
    }
    Employee employee;
    employee.shortName = row.shortName;
    employee.displayName = row.displayName;
    employee.fullName = row.fullName;
    employee.categoryNames = std::make_shared<const std::vector<std::string>>(row.categoryNames);
    add(std::move(employee), false);
}

void EmployeeList::sort() {
    // An employee only ever moves past neighbours of its own short name, so each run of equal
    // short names is ordered on its own; a stable sort keeps equal category names in place.
    auto runStart = employees_.begin();
    while (runStart != employees_.end()) {
        const auto runEnd = std::find_if(runStart, employees_.end(), [&](const Employee& e) {
            return e.shortName != runStart->shortName;
        });
        std::stable_sort(runStart, runEnd, [](const Employee& a, const Employee& b) {
            return a.categoryName < b.categoryName;
        });
        runStart = runEnd;
    }
    invalidateIndex();
}

void EmployeeList::reorderByGroup(const EmployeeList* group) {
    if (group == nullptr) {
        return;
    }
    // Swapping, rather than a stable partition, gives the records outside the group the order
    // the handheld has always received. The work is members times records; groups are small.
    std::size_t next = 0;
    for (const Employee& member : group->employees_) {
        for (std::size_t i = 0; i < employees_.size(); ++i) {
            if (employees_[i].shortName == member.shortName) {
                std::swap(employees_[i], employees_[next]);
                ++next;
            }
        }
    }
    invalidateIndex();
}

void EmployeeList::dump(int mode) const {
    if (!log_->enabled()) {
        return;
    }
    if (mode == 0) {
        log_->write(dumpHeader(employees_.size(), "MITARBEITER"));
        return;
    }
    DumpLine line;
    const TraceLog::Batch batch(*log_);
    for (const Employee& e : employees_) {
        line.clear();
        if (mode == 1) {
            line.text(e.fullName, ", ").text(e.shortName, ", ").text(e.displayName, ", ");
            line.raw("[").number(e.appointmentCount, "], ").text(e.categoryName, "  ");
            line.raw("[").number(e.categoryId, "]\n");
        } else if (mode == 2) {
            line.text(e.displayName, ", ").text(e.categoryName, "  ").text(e.fullName, ", ");
            line.text(e.shortName, ", ").raw("[").number(e.appointmentCount, "], ");
            line.raw("[").number(e.categoryId, "]: ");
            for (const std::string& name : *e.categoryNames) {
                line.raw("-").raw(name);
            }
            line.raw("\n");
        } else {
            return;
        }
        log_->write(line.str());
    }
}

}  // namespace tambrell
