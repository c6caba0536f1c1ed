// ExportFile on generated files of a few megabytes, larger than every fixed size inside it and
// the layers below: each outcome is checked against what the plain rules give.

#include <gtest/gtest.h>

#include <set>

#include "TestFiles.h"
#include "conduit/data/AppointmentBudget.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"
#include "data/GeneratedExport.h"
#include "data/ModelFixtures.h"

namespace tambrell {
namespace {

using test::ExpectedAppointment;
using test::firstDifference;
using test::GeneratedExport;

// Both overloads reduce appointments to their identity strings so firstDifference can compare what
// was expected with what was loaded.
std::vector<std::string> identities(const std::vector<ExpectedAppointment>& appointments) {
    std::vector<std::string> result;
    for (const ExpectedAppointment& a : appointments) {
        result.push_back(a.identity);
    }
    return result;
}

std::vector<std::string> identities(const AppointmentList& list) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < list.size(); ++i) {
        result.push_back(test::identityOf(*list.get(i)));
    }
    return result;
}

TEST(ExportFileLargeTest, ALoadHoldsEveryDayOfEveryEntryInTheOrderOfThePlainRules) {
    test::TempDir dir;
    const GeneratedExport generated(dir.file("g.db"), 5);
    const std::vector<ExpectedAppointment> expanded = test::expandedAppointments(generated.rows);
    // 4 * 1024 is 4096 day appointments, and the file must also pass 1 << 20 bytes, 1 MiB.
    ASSERT_GT(expanded.size(), 4 * 1024u) << "the test needs more than a few blocks";
    ASSERT_GT(generated.contents.size(), 1u << 20);

    Settings settings;
    test::useDefaults(settings);
    // With exportAllUsers at "1" every employee's records are taken, so both lists must hold the
    // whole expansion.
    settings.exportAllUsers = "1";
    ExportFile file(generated.path, std::string());
    ASSERT_TRUE(file.Open("rb+", ShareMode::DenyNone));
    // contents() must give back the generated bytes before any load; firstDifference returns an
    // empty string when the two agree.
    EXPECT_EQ(firstDifference(file.contents(), generated.contents), "");
    ASSERT_TRUE(file.Load(settings, nullptr));
    EXPECT_EQ(firstDifference(identities(file.otherAppointments()), identities(expanded)), "")
        << "the other appointments stay in the order of the expansion";
    // appointments() holds the same expansion, sorted the way test::sortedAppointments sorts it.
    EXPECT_EQ(firstDifference(identities(file.appointments()),
                              identities(test::sortedAppointments(expanded))),
              "");
}

// Parsing ahead on another thread only saves time: the trace, the model and the record where a
// budget stops the load are the same as when the walk parses each record itself.
TEST(ExportFileLargeTest, ALoadParsingAheadLoadsWhatOneParsingInTurnLoads) {
    test::TempDir dir;
    const GeneratedExport generated(dir.file("g.db"), 5);
    Settings settings;
    test::useDefaults(settings);
    settings.exportAllUsers = "1";
    struct Load {
        bool loaded = false;
        std::string trace;
        std::vector<std::string> appointments;
        std::string stopReason;
    };
    // Each call writes its own trace to the same path and keeps the load's outcome, its
    // appointment identities and the budget's stop reason.
    const auto load = [&](Parsing parsing, std::uint64_t limit) {
        const std::string trace = dir.file("trace.txt");
        Load result;
        {
            ExportFile file(generated.path, trace);
            // The budget is replaced before Open and LoadRecords, so the limit holds from the
            // first record.
            file.budget() = AppointmentBudget(limit);
            EXPECT_TRUE(file.Open("rb+", ShareMode::DenyNone));
            result.loaded = file.LoadRecords(settings, nullptr, parsing);
            result.appointments = identities(file.appointments());
            result.stopReason = file.budget().stopReason();
        }
        // The trace is read only after the block ends, once the ExportFile that writes it has been
        // destroyed.
        result.trace = test::readBytes(trace);
        return result;
    };
    // With the default limit the load completes, and with 5000 it stops partway, so both a
    // finished and a stopped load are compared.
    for (const std::uint64_t limit : {AppointmentBudget::kDefaultLimit, std::uint64_t{5000}}) {
        const Load ahead = load(Parsing::Ahead, limit);
        const Load inTurn = load(Parsing::InTurn, limit);
        EXPECT_EQ(ahead.loaded, limit == AppointmentBudget::kDefaultLimit) << limit;
        EXPECT_EQ(ahead.loaded, inTurn.loaded) << limit;
        EXPECT_EQ(ahead.stopReason, inTurn.stopReason) << limit;
        EXPECT_EQ(firstDifference(ahead.appointments, inTurn.appointments), "") << limit;
        // Compared with EXPECT_TRUE so a failure prints the message, not the two traces.
        EXPECT_TRUE(ahead.trace == inTurn.trace) << "the traces differ, limit " << limit;
        EXPECT_GT(ahead.trace.size(), 0u);
    }
}

// Everyone's records but one employee's are written back as they were, so the new file is the
// old one without that employee's records, and the backup is the old file.
TEST(ExportFileLargeTest, RewriteWithoutKeepsEveryOtherRecordByteForByte) {
    test::TempDir dir;
    const GeneratedExport generated(dir.file("g.db"), 5);
    // The short name of the middle row names the dropped employee.
    const std::string dropped = generated.rows[generated.rows.size() / 2].shortName;
    std::string expected;
    for (std::size_t i = 0; i < generated.rows.size(); ++i) {
        if (generated.rows[i].shortName != dropped) {
            // The expected file is the framed plain records of every other row, in row order.
            expected += frameRecord(generated.plainRecords[i]);
        }
    }
    // 3 << 19 is 1572864 bytes, 1.5 MiB, so the output fills one 1 MiB piece and spills into a
    // second.
    ASSERT_GT(expected.size(), 3u << 19) << "the output must cross the rewrite's 1 MiB pieces";

    ExportFile file(generated.path, std::string());
    ASSERT_TRUE(file.RewriteWithout(test::makeEmployee(dropped)));
    EXPECT_EQ(firstDifference(test::readBytes(generated.path), expected), "");
    // The backup takes the path's name with .bak in place of .db and must hold the generated
    // bytes.
    EXPECT_EQ(firstDifference(test::readBytes(dir.file("g.bak")), generated.contents), "");
}

TEST(ExportFileLargeTest, MergeAddsTheSecondFilesOtherEmployeesAfterTheFirstFile) {
    test::TempDir dir;
    const GeneratedExport first(dir.file("first.db"), 5);
    const GeneratedExport second(dir.file("second.db"), 6, 40, 2000);
    std::set<std::string> inFirst;
    for (const ExportRow& row : first.rows) {
        inFirst.insert(row.shortName);
    }
    // The expected target is the first file byte for byte, then, in the second file's order, the
    // framed records of each short name the first file lacks.
    std::string expected = first.contents;
    std::size_t added = 0;
    for (std::size_t i = 0; i < second.rows.size(); ++i) {
        if (inFirst.count(second.rows[i].shortName) == 0) {
            expected += frameRecord(second.plainRecords[i]);
            ++added;
        }
    }
    // Some records must be added and some skipped, so both paths of the merge run.
    ASSERT_GT(added, 0u);
    ASSERT_LT(added, second.rows.size()) << "the two workgroups must share employees";

    ExportFile file(dir.file("target.db"), std::string());
    ASSERT_TRUE(file.Merge(first.path, second.path, dir.file("target.db")));
    EXPECT_EQ(firstDifference(test::readBytes(dir.file("target.db")), expected), "");
}

}  // namespace
}  // namespace tambrell
