/*
 * Builds a test's export file with the generate tool and reads its records back with RecordReader,
 * unscrambled and parsed, without going through ExportFile. The free functions compute from those
 * rows the day appointments the model is expected to hold, sort them like the model, name each
 * appointment by entry number, category and day, and report the first place where two long
 * outcomes differ, so a failing test prints a short note.
 */
#include "data/GeneratedExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "TestFiles.h"
#include "conduit/data/Appointment.h"
#include "conduit/data/CalendarDate.h"
#include "conduit/data/RecordReader.h"
#include "tools/ToolRun.h"

namespace tambrell::test {

namespace {

// Entry number, category and day number joined by "/", so each day of an entry in each category
// gets its own name.
std::string identity(std::string_view entryNumber, const std::string& category, std::int64_t day) {
    return std::string(entryNumber) + "/" + category + "/" + std::to_string(day);
}

}  // namespace

GeneratedExport::GeneratedExport(const std::string& path, std::uint64_t seed, std::size_t employees,
                                 std::size_t entries)
    : path(path) {
    const ToolResult generated =
        runTool({"generate", "--employees", std::to_string(employees), "--entries",
                 std::to_string(entries), "--seed", std::to_string(seed), path});
    // A failed run is reported with the tool's error output; the file is read anyway.
    EXPECT_EQ(generated.exitCode, 0) << generated.err;
    contents = readBytes(path);
    RecordReader reader(contents);
    std::string_view body;
    while (reader.next(body)) {
        // The plain copy has the same size as the scrambled body.
        std::string plain(body.size(), '\0');
        scrambleBytes(body.data(), plain.data(), kScrambleKey, body.size());
        ExportRow row;
        row.parse(plain);
        plainRecords.push_back(std::move(plain));
        rows.push_back(std::move(row));
    }
}

std::vector<ExpectedAppointment> expandedAppointments(const std::vector<ExportRow>& rows) {
    std::vector<ExpectedAppointment> appointments;
    for (const ExportRow& row : rows) {
        const std::int64_t first = ParseDate(row.firstDate).dayNumber();
        const std::int64_t last = ParseDate(row.lastDate).dayNumber();
        const std::int64_t entryDay = ParseDate(row.entryDate).dayNumber();
        for (const std::string& category : row.categoryNames) {
            // One appointment per category per day, counted from the entry date over the span from
            // first to last date: 01.03 to 03.03 gives three days per category. If the last date
            // is before the first, the row gives none.
            for (std::int64_t k = 0; k <= last - first; ++k) {
                appointments.push_back({category, entryDay + k, row.startTime,
                                        identity(row.entryNumber, category, entryDay + k)});
            }
        }
    }
    return appointments;
}

std::vector<ExpectedAppointment> sortedAppointments(std::vector<ExpectedAppointment> appointments) {
    // stable_sort keeps equal keys in expansion order; start times are compared as text.
    std::stable_sort(appointments.begin(), appointments.end(),
                     [](const ExpectedAppointment& a, const ExpectedAppointment& b) {
                         return std::tie(a.category, a.day, a.startTime) <
                                std::tie(b.category, b.day, b.startTime);
                     });
    return appointments;
}

std::string identityOf(const Appointment& appointment) {
    return identity(appointment.texts().entryNumber(), appointment.categoryName(),
                    appointment.dayNumber());
}

std::string firstDifference(std::string_view actual, std::string_view expected) {
    // The four-iterator form stops at the shorter range, so a prefix differs at its end.
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) {
        return {};
    }
    // The byte position is the first differing byte, or the shorter length when one is a prefix of
    // the other.
    return "byte " + std::to_string(a - actual.begin()) + " of " + std::to_string(actual.size()) +
           " (expected " + std::to_string(expected.size()) + ")";
}

std::string firstDifference(const std::vector<std::string>& actual,
                            const std::vector<std::string>& expected) {
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) {
        return {};
    }
    // "none" stands for the side that ran out.
    return "item " + std::to_string(a - actual.begin()) + " of " + std::to_string(actual.size()) +
           " (expected " + std::to_string(expected.size()) +
           "): " + (a == actual.end() ? "none" : *a) + " instead of " +
           (e == expected.end() ? "none" : *e);
}

}  // namespace tambrell::test
