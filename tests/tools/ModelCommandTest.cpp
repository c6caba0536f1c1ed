#include <gtest/gtest.h>

#include "TestFiles.h"
#include "conduit/data/RecordReader.h"
#include "data/GeneratedExport.h"
#include "platform/RegistryFixture.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

using test::runTool;
using test::ScopedEnvironment;

// One entry over `days` days from 01.01.1900 in each of `categories` categories.
std::string longEntry(std::size_t categories, const char* lastDate) {
    std::string names;
    for (std::size_t i = 0; i < categories; ++i) {
        names += (i == 0 ? "K" : ",K") + std::to_string(i);
    }
    return frameRecord("\"1\";\"A\";\"A\";\"0\";\"T\";\"0\";\"S\";\"01.01.1900\";\"" +
                       std::string(lastDate) + "\";\"10:00:00\";\"" + names +
                       "\";\"0\";\"\";\"1\";\"01.01.1900\";\"01.01.1900\";\"09:00:00\";\"\";\"M\";"
                       "\"\";\"0\"");
}

// A record of a few hundred bytes standing for 100 categories times 65,535 days, in both lists.
TEST(ModelCommandTest, AFileBeyondTheBudgetStopsWithTheRecordAndTheCount) {
    test::TempDir dir;
    test::writeBytes(dir.file("huge.db"), longEntry(100, "05.06.2079"));
    test::writeBytes(dir.file("small.db"), longEntry(3, "10.01.1900"));
    const struct {
        const char* file;
        std::optional<std::string> budget;
        int exitCode;
        std::string errors;
    } cases[] = {
        {"huge.db", std::nullopt, 1,
         "tambrell: " + dir.file("huge.db") +
             ": record 1 would bring the model to 13107000 day appointments, more than the "
             "10000000 it may hold (TAMBRELL_MAX_APPOINTMENTS)\n"},
        {"small.db", "60", 0, ""},
        {"small.db", "59", 1,
         "tambrell: " + dir.file("small.db") +
             ": record 1 would bring the model to 60 day appointments, more than the 59 it may "
             "hold (TAMBRELL_MAX_APPOINTMENTS)\n"},
        {"small.db", "sixty", 0,
         "tambrell: TAMBRELL_MAX_APPOINTMENTS \"sixty\" is not a whole number from 1 on; the "
         "default of 10000000 day appointments applies\n"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment budget("TAMBRELL_MAX_APPOINTMENTS", c.budget);
        const test::ToolResult result = runTool({"model", dir.file(c.file)});
        const std::string shown = std::string(c.file) + " " + c.budget.value_or("(unset)");
        EXPECT_EQ(result.exitCode, c.exitCode) << shown;
        EXPECT_EQ(result.err, c.errors) << shown;
        EXPECT_EQ(result.out.find("TERMINEN") != std::string::npos, c.exitCode == 0)
            << shown << ": the dumps follow a whole load only";
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define TAMBRELL_SANITIZED_MEMORY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAMBRELL_SANITIZED_MEMORY 1
#endif

TEST(ModelCommandTest, RunningOutOfMemoryEndsWithAMessage) {
#ifdef TAMBRELL_SANITIZED_MEMORY
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a limited address space";
#else
    test::TempDir dir;
    test::writeBytes(dir.file("huge.db"), longEntry(100, "05.06.2079"));
    const ScopedEnvironment budget("TAMBRELL_MAX_APPOINTMENTS", "100000000");
    const test::ToolResult result =
        test::runToolInMemory({"model", dir.file("huge.db"), "--log", dir.file("log.txt")}, 300000);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tambrell: out of memory; the command was stopped\n");
#endif
}

// The trace of a model of some 20,000 appointments in each list, many blocks of them.
TEST(ModelCommandTest, AGeneratedFileGivesEveryAppointmentItsLine) {
    test::TempDir dir;
    const test::GeneratedExport generated(dir.file("g.db"), 5);
    const std::size_t expected = test::expandedAppointments(generated.rows).size();
    const test::ToolResult result =
        runTool({"model", generated.path, "--all-users", "--log", dir.file("log.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string log = test::readBytes(dir.file("log.txt"));
    const std::string header = "\n\n" + std::to_string(expected) + " TERMINEN\n\n";
    const std::size_t dump = log.find(header);
    ASSERT_NE(dump, std::string::npos) << "no header for " << expected << " appointments";
    std::size_t lines = 0;
    for (std::size_t at = log.find("\n  ", dump + header.size()); at != std::string::npos;
         at = log.find("\n  ", at + 3)) {
        ++lines;
    }
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace tambrell
