#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conduit/data/ExportRow.h"

namespace tambrell::tool {

// The export file of an invented workgroup, for tests, samples and benchmarks: employees with
// German names in one to three departments, and their appointments, events and anniversaries in
// the years 2025 to 2027. The same seed and sizes give the same bytes with every compiler and
// library, so the choices come from a generator of our own rather than from <random>.
class ExportGenerator {
public:
    using Sink = std::function<void(std::string_view framedRecord)>;

    static constexpr std::size_t kMaxEmployees = 100000;

    // A count outside 1 to kMaxEmployees is taken as the nearest of the two.
    ExportGenerator(std::size_t employeeCount, std::uint64_t seed);

    // Hands `recordCount` framed records, numbered from 1, to `sink` in file order: the
    // employees one after the other, each with an even share of the records in date order.
    // Called once; a second call would continue the numbering with other entries.
    void generate(std::size_t recordCount, const Sink& sink);

private:
    using Words = std::span<const std::string_view>;

    struct Person {
        std::string fullName;
        std::string displayName;
        std::string shortName;
        std::vector<std::string> categoryNames;
    };

    [[nodiscard]] std::uint64_t nextRandom();
    [[nodiscard]] std::size_t below(std::size_t bound);
    [[nodiscard]] bool percent(std::size_t chance);
    [[nodiscard]] std::string pick(Words words);

    void makePeople(std::size_t employeeCount);
    [[nodiscard]] std::vector<std::string> chooseCategories(std::size_t index,
                                                            const std::vector<std::string>& all);

    void writeEmployee(const Person& person, std::size_t recordCount, const Sink& sink);
    [[nodiscard]] std::int64_t plannedDay(std::size_t position, std::size_t recordCount);
    void writeAnniversaryPair(std::int64_t day, const Sink& sink);
    void setAppointment(std::int64_t day, std::int64_t days);
    void setEvent(std::int64_t day, std::int64_t days);
    void setEntry(std::uint16_t kind, std::string_view typeText, std::int64_t firstDay,
                  std::int64_t lastDay);
    void emit(const Sink& sink);

    std::uint64_t state_;
    std::uint64_t entrySalt_ = 0;
    std::uint64_t entryCount_ = 0;
    std::int64_t recordNumber_ = 0;
    std::vector<Person> people_;
    ExportRow row_;
};

}  // namespace tambrell::tool
