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

// One entry from 01.01.1900 to `lastDate` in each of the categories.
std::string longEntry(const std::vector<std::string>& categories, const char* lastDate) {
    std::string names;
    for (const std::string& name : categories) {
        names += (names.empty() ? "" : ",") + name;
    }
    return frameRecord("\"1\";\"A\";\"A\";\"0\";\"T\";\"0\";\"S\";\"01.01.1900\";\"" +
                       std::string(lastDate) + "\";\"10:00:00\";\"" + names +
                       "\";\"0\";\"\";\"1\";\"01.01.1900\";\"01.01.1900\";\"09:00:00\";\"\";\"M\";"
                       "\"\";\"0\"");
}

// `count` categories, each named `prefix` and its number.
std::vector<std::string> categories(std::size_t count, const std::string& prefix = "K") {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(prefix + std::to_string(i));
    }
    return names;
}

// A record of a few hundred bytes standing for 100 categories times 65,535 days, in both lists.
TEST(ModelCommandTest, AFileBeyondTheBudgetStopsWithTheRecordAndTheCount) {
    test::TempDir dir;
    test::writeBytes(dir.file("huge.db"), longEntry(categories(100), "05.06.2079"));
    test::writeBytes(dir.file("small.db"), longEntry(categories(3), "10.01.1900"));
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

// The memory a model takes follows its appointments: 60,000 days of ten categories with names
// of 10,000 bytes fit, where more appointments than memory holds end with a message.
TEST(ModelCommandTest, MemoryFollowsTheAppointmentsAndRunsOutWithAMessage) {
#ifdef TAMBRELL_SANITIZED_MEMORY
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a limited address space";
#else
    test::TempDir dir;
    test::writeBytes(dir.file("huge.db"), longEntry(categories(100), "05.06.2079"));
    test::writeBytes(dir.file("names.db"),
                     longEntry(categories(10, std::string(10000, 'N')), "19.03.1908"));
    const struct {
        const char* file;
        int exitCode;
        const char* errors;
    } cases[] = {
        {"huge.db", 1, "tambrell: out of memory; the command was stopped\n"},
        {"names.db", 0, ""},
    };
    const ScopedEnvironment budget("TAMBRELL_MAX_APPOINTMENTS", "100000000");
    for (const auto& c : cases) {
        const test::ToolResult result = test::runToolInMemory(
            {"model", dir.file(c.file), "--log", dir.file("log.txt")}, 300000);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.file;
        EXPECT_EQ(result.err, c.errors) << c.file;
    }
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
