#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conduit/data/ExportRow.h"

namespace tambrell {
class Appointment;
}  // namespace tambrell

namespace tambrell::test {

// An export file written by `tambrell generate` in a test's folder, and its records read
// independently of ExportFile. The sizes below make files that cross every fixed size inside the
// reader, the model and the writers: the 64 KiB steps of reading a file, the blocks of 1,024
// appointments, the 1 MiB pieces of a rewrite, the record ids past 4,095.
struct GeneratedExport {
    static constexpr std::size_t kEmployees = 24;
    static constexpr std::size_t kEntries = 9000;

    GeneratedExport(const std::string& path, std::uint64_t seed, std::size_t employees = kEmployees,
                    std::size_t entries = kEntries);

    std::string path;
    std::string contents;
    std::vector<std::string> plainRecords;
    std::vector<ExportRow> rows;
};

// One day appointment as the rules make it: an entry's day in one of its categories.
struct ExpectedAppointment {
    std::string category;
    std::int64_t day;
    std::string startTime;
    std::string identity;  // as identityOf gives it
};

// Every day appointment of the rows, in the order the expansion appends them: by row, then by
// category, then by day.
[[nodiscard]] std::vector<ExpectedAppointment> expandedAppointments(
    const std::vector<ExportRow>& rows);
// The same in the order of the model's sort: category name, day, start time as text; equal keys
// keep their order.
[[nodiscard]] std::vector<ExpectedAppointment> sortedAppointments(
    std::vector<ExpectedAppointment> appointments);
// "entry number/category/day number": which entry's day in which category an appointment is.
[[nodiscard]] std::string identityOf(const Appointment& appointment);

// Empty when the two are equal, else where they first differ: outcomes of this size are too long
// for a test to print whole.
[[nodiscard]] std::string firstDifference(std::string_view actual, std::string_view expected);
[[nodiscard]] std::string firstDifference(const std::vector<std::string>& actual,
                                          const std::vector<std::string>& expected);

}  // namespace tambrell::test
