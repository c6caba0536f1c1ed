#include "conduit/data/AppointmentList.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <utility>

#include "conduit/data/CategoryList.h"
#include "conduit/data/DumpText.h"
#include "conduit/data/EmployeeList.h"
#include "conduit/data/ExportRow.h"
#include "conduit/data/Prefetch.h"
#include "conduit/data/TextIndex.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

// The first eight bytes of a text as a number that orders as the texts do, shorter texts padded
// with zeros.
std::uint64_t textPrefix(std::string_view text) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix = prefix << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return prefix;
}

// Each appointment's category name as its rank among the names present: the ranks compare as
// the texts do, and a file has few categories but many appointments. The appointments of a list
// share the text of each name, so a name is looked up by its address, and neighbours mostly
// share their category, so the address before is tried first.
std::vector<std::uint32_t> categoryRanks(const AppointmentList& list) {
    std::unordered_map<const std::string*, std::uint32_t> rankOfText;
    std::map<std::string_view, std::uint32_t> sortedNames;
    const std::string* previous = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& name = list.get(i)->categoryName();
        if (&name != previous && rankOfText.emplace(&name, 0).second) {
            sortedNames.emplace(name, 0);
        }
        previous = &name;
    }
    std::uint32_t rank = 0;
    for (auto& [name, nameRank] : sortedNames) {
        nameRank = rank++;
    }
    for (auto& [text, textRank] : rankOfText) {
        textRank = sortedNames.find(*text)->second;
    }
    std::vector<std::uint32_t> ranks(list.size());
    previous = nullptr;
    std::uint32_t previousRank = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& name = list.get(i)->categoryName();
        if (&name != previous) {
            previous = &name;
            previousRank = rankOfText.find(&name)->second;
        }
        ranks[i] = previousRank;
    }
    return ranks;
}

// An appointment's place in the sort by category name, day and start time. The keys stand side
// by side, so that the comparisons stay in the cache. Start times of at most eight bytes compare
// by their prefix and length alone; only longer ones need their texts. The position breaks the
// last tie, which makes the unstable sort keep equal appointments in their order without a merge
// buffer.
struct SortKey {
    std::uint64_t categoryAndDay;
    std::uint64_t startPrefix;
    std::size_t index;
    std::uint8_t startLength;  // at most 9: longer texts count as 9
};

std::vector<SortKey> sortKeys(const AppointmentList& list) {
    const std::vector<std::uint32_t> categories = categoryRanks(list);
    std::vector<SortKey> keys(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Appointment& appointment = *list.get(i);
        const std::string_view start = appointment.texts().startTime();
        // Offsetting the day by 2^31 makes the signed day numbers compare as unsigned ones.
        const auto day = static_cast<std::uint32_t>(appointment.dayNumber()) ^ 0x80000000u;
        keys[i] = {std::uint64_t{categories[i]} << 32 | day, textPrefix(start), i,
                   static_cast<std::uint8_t>(std::min<std::size_t>(start.size(), 9))};
    }
    return keys;
}

// A last date before the first, or a span beyond 16 bits, has no usable length: the entry counts
// as one day rather than as 65,536.
std::size_t daysOf(const ExportRow& row) {
    const std::uint16_t span = DaysBetween(row.firstDate, row.lastDate);
    return span == kNoDayCount ? 1 : std::size_t{span} + 1;
}

}  // namespace

AppointmentList::AppointmentList(std::shared_ptr<TraceLog> log) : log_(std::move(log)) {}

Appointment* AppointmentList::get(std::size_t index) {
    return index < size_ ? &at(index) : nullptr;
}

const Appointment* AppointmentList::get(std::size_t index) const {
    return index < size_ ? &at(index) : nullptr;
}

Appointment& AppointmentList::at(std::size_t index) {
    return blocks_[index / kBlockSize][index % kBlockSize];
}

const Appointment& AppointmentList::at(std::size_t index) const {
    return blocks_[index / kBlockSize][index % kBlockSize];
}

void AppointmentList::removeAt(std::size_t index) {
    if (index >= size_) {
        return;
    }
    for (std::size_t i = index; i + 1 < size_; ++i) {
        at(i) = std::move(at(i + 1));
    }
    blocks_.back().pop_back();
    if (blocks_.back().empty()) {
        blocks_.pop_back();
    }
    --size_;
}

void AppointmentList::append(Appointment appointment) {
    if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
        blocks_.emplace_back().reserve(kBlockSize);
    }
    blocks_.back().push_back(std::move(appointment));
    ++size_;
}

AppointmentList::EntryDays AppointmentList::entryDays(const ExportRow& row) {
    return {parseDayNumber(row.entryDate), daysOf(row)};
}

void AppointmentList::expandEntry(const CategoryList& categories, EmployeeList& employees,
                                  const ExportRow& row, CountedPtr<EntryTexts> texts) {
    if (!row.categoryNames.empty()) {
        expandEntry(categories, employees, row, std::move(texts), entryDays(row));
    }
}

void AppointmentList::expandEntry(const CategoryList& categories, EmployeeList& employees,
                                  const ExportRow& row, CountedPtr<EntryTexts> texts,
                                  const EntryDays& days) {
    if (row.categoryNames.empty()) {
        return;
    }
    if (!texts) {
        texts = EntryTexts::fromRow(row);
    }
    Employee* employee = employees.findByShortName(row.shortName);
    for (const std::string& name : row.categoryNames) {
        const Category* category = categories.find(name);
        if (category == nullptr) {
            continue;
        }
        const Appointment::SharedName& categoryName = sharedName(category->name);
        for (std::size_t k = 0; k < days.count; ++k) {
            append(Appointment::fromRow(row, texts, category->id, categoryName,
                                        days.first + static_cast<std::int64_t>(k)));
            if (employee != nullptr) {
                ++employee->appointmentCount;
            }
        }
    }
}

const Appointment::SharedName& AppointmentList::sharedName(const std::string& name) {
    const auto known = names_.find(std::string_view(name));
    if (known != names_.end()) {
        return known->second;
    }
    return names_.emplace(name, makeCounted<const CategoryName>(name)).first->second;
}

std::uint64_t AppointmentList::appointmentsOf(const ExportRow& row) {
    return std::uint64_t{row.categoryNames.size()} * daysOf(row);
}

void AppointmentList::sort() {
    arrange(sortedOrder());
}

std::vector<std::size_t> AppointmentList::sortedOrder() const {
    std::vector<SortKey> keys = sortKeys(*this);
    const auto less = [&](const SortKey& a, const SortKey& b) {
        if (a.categoryAndDay != b.categoryAndDay) {
            return a.categoryAndDay < b.categoryAndDay;
        }
        if (a.startPrefix != b.startPrefix) {
            return a.startPrefix < b.startPrefix;
        }
        if (a.startLength <= 8 && b.startLength <= 8) {
            // Equal prefixes of different lengths: the longer text goes on with zero bytes.
            if (a.startLength != b.startLength) {
                return a.startLength < b.startLength;
            }
        } else if (const int c =
                       at(a.index).texts().startTime().compare(at(b.index).texts().startTime());
                   c != 0) {
            return c < 0;
        }
        return a.index < b.index;
    };
    // The keys are all different, so any split at the median gives two halves that sort on their
    // own, one of them on a thread of its own.
    constexpr std::size_t kSortsInTwoFrom = 1 << 16;
    if (keys.size() < kSortsInTwoFrom) {
        std::sort(keys.begin(), keys.end(), less);
    } else {
        const auto middle = keys.begin() + static_cast<std::ptrdiff_t>(keys.size() / 2);
        std::nth_element(keys.begin(), middle, keys.end(), less);
        std::jthread firstHalf([&] { std::sort(keys.begin(), middle, less); });
        std::sort(middle, keys.end(), less);
    }
    std::vector<std::size_t> order(size_);
    for (std::size_t i = 0; i < size_; ++i) {
        order[i] = keys[i].index;
    }
    return order;
}

void AppointmentList::arrange(const std::vector<std::size_t>& order) {
    // Reading in the order's sequence and writing into fresh blocks one after the other leaves
    // the cache a single stream to guess, where following the cycles of the permutation in place
    // read and wrote both at random; the positions ahead are asked for early.
    constexpr std::size_t kAhead = 8;
    std::vector<std::vector<Appointment>> arranged;
    arranged.reserve(blocks_.size());
    for (std::size_t i = 0; i < size_; ++i) {
        if (i % kBlockSize == 0) {
            arranged.emplace_back().reserve(kBlockSize);
        }
        if (i + kAhead < size_) {
            prefetch(&at(order[i + kAhead]), sizeof(Appointment));
        }
        arranged.back().push_back(std::move(at(order[i])));
    }
    blocks_.swap(arranged);
}

void AppointmentList::sortByEmployeeSubjectDate() {
    std::vector<std::int64_t> firstDays(size_);
    for (std::size_t i = 0; i < size_; ++i) {
        firstDays[i] = parseDayNumber(at(i).texts().firstDate());
    }
    // Through a permutation, so that the first days computed once serve every comparison and
    // each appointment moves only once.
    std::vector<std::size_t> order(size_);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const EntryTexts& x = at(a).texts();
        const EntryTexts& y = at(b).texts();
        if (const int c = x.fullName().compare(y.fullName()); c != 0) {
            return c < 0;
        }
        if (const int c = x.subject().compare(y.subject()); c != 0) {
            return c < 0;
        }
        return firstDays[a] < firstDays[b];
    });
    arrange(order);
}

void AppointmentList::dump(int mode) const {
    if (!log_->enabled()) {
        return;
    }
    if (mode == 0) {
        log_->write(dumpHeader(size_, "TERMINEN"));
        return;
    }
    // One line buffer serves every record, so that a long dump allocates once.
    DumpLine line;
    const TraceLog::Batch batch(*log_);
    for (std::size_t i = 0; i < size_; ++i) {
        // A sorted list holds its appointments in another order than their texts lie in memory.
        constexpr std::size_t kAhead = 8;
        constexpr std::size_t kTextsBytes = 192;
        if (i + kAhead < size_) {
            prefetch(&at(i + kAhead).texts(), kTextsBytes);
        }
        const Appointment& a = at(i);
        const EntryTexts& t = a.texts();
        line.clear();
        if (mode == 1) {
            line.text(t.firstDate(), "- ").text(t.lastDate(), ": ").text(t.fullName(), ", ");
            line.text(t.shortName(), ", ").number(a.dayCount, ", ").text(t.subject(), ", ");
            line.text(t.typeText(), ", ").raw("\n  ");
        } else if (mode == 2) {
            const CalendarDate day = a.date();
            line.text(a.categoryName(), "  ").number(day.day, "-");
            line.number(day.month, "-").number(day.year, "  ");
            // This column has always printed the short name's text where a number was meant.
            line.text(t.startTime(), "  ").text(t.shortName(), "  ").number(a.categoryId, "  ");
            line.text(t.subject(), "  ").raw("\n  ");
        } else {
            return;
        }
        log_->write(line.str());
    }
}

}  // namespace tambrell
