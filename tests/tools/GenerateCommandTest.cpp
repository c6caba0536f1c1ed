#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "TestFiles.h"
#include "conduit/data/CalendarDate.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"
#include "platform/FileSystem.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

using test::runTool;

const std::string kSample = std::string(TAMBRELL_SAMPLES) + "/tambrell.db";

struct Record {
    std::string text;
    ExportRow row;
};

test::ToolResult generate(const std::string& out, std::size_t employees, std::size_t entries,
                          std::uint64_t seed) {
    return runTool({"generate", "--employees", std::to_string(employees), "--entries",
                    std::to_string(entries), "--seed", std::to_string(seed), out});
}

std::vector<Record> readRecords(const std::string& contents) {
    std::vector<Record> records;
    RecordReader reader(contents);
    std::string_view body;
    while (reader.next(body)) {
        Record record;
        record.text.resize(body.size());
        scrambleBytes(body.data(), record.text.data(), kScrambleKey, body.size());
        record.row.parse(record.text);
        records.push_back(std::move(record));
    }
    return records;
}

std::size_t employeesOf(const std::string& path) {
    ExportFile file(path, std::string());
    EXPECT_TRUE(file.ScanEmployees()) << path;
    return file.employees().size();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name + ',';
    }
    return text;
}

TEST(GenerateCommandTest, SameSeedGivesTheSameBytesAnotherSeedOthers) {
    test::TempDir dir;
    ASSERT_EQ(generate(dir.file("a.db"), 9, 300, 42).exitCode, 0);
    ASSERT_EQ(generate(dir.file("b.db"), 9, 300, 42).exitCode, 0);
    ASSERT_EQ(generate(dir.file("c.db"), 9, 300, 43).exitCode, 0);
    const std::string first = test::readBytes(dir.file("a.db"));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, test::readBytes(dir.file("b.db")));
    EXPECT_NE(first, test::readBytes(dir.file("c.db")));
}

TEST(GenerateCommandTest, SampleFileIsWhatItsCommandWrites) {
    test::TempDir dir;
    ASSERT_EQ(generate(dir.file("tambrell.db"), 6, 60, 97).exitCode, 0);
    EXPECT_EQ(test::readBytes(dir.file("tambrell.db")), test::readBytes(kSample))
        << "samples/README.md tells how to make the sample again";
}

TEST(GenerateCommandTest, FilesHoldTheAskedNumbersOfRecordsAndEmployees) {
    struct Case {
        const char* name;
        std::size_t employees;
        std::size_t entries;
        std::size_t employeesInFile;
        std::optional<std::size_t> categories;
    };
    const Case cases[] = {
        {"no records", 4, 0, 0, 0},
        {"one employee", 1, 25, 1, std::nullopt},
        {"more employees than records", 10, 4, 4, std::nullopt},
        {"uneven shares", 7, 100, 7, 4},
        {"a small group", 6, 60, 6, 4},
        {"a large group", 300, 3000, 300, 102},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = dir.file("g.db");
        ASSERT_EQ(generate(path, c.employees, c.entries, 7).exitCode, 0) << c.name;
        const std::vector<Record> records = readRecords(test::readBytes(path));
        EXPECT_EQ(records.size(), c.entries) << c.name;
        EXPECT_EQ(employeesOf(path), c.employeesInFile) << c.name;
        std::set<std::string> categories;
        for (const Record& record : records) {
            categories.insert(record.row.categoryNames.begin(), record.row.categoryNames.end());
        }
        if (c.categories) {
            EXPECT_EQ(categories.size(), *c.categories) << c.name;
        }
    }
}

TEST(GenerateCommandTest, RecordsAreWellFormed) {
    test::TempDir dir;
    ASSERT_EQ(generate(dir.file("g.db"), 12, 2000, 5).exitCode, 0);
    const std::string contents = test::readBytes(dir.file("g.db"));
    const std::vector<Record> records = readRecords(contents);
    ASSERT_EQ(records.size(), 2000u);

    const std::int64_t firstDay = CalendarDate{2025, 1, 1}.dayNumber();
    const std::int64_t lastDay = CalendarDate{2027, 12, 31}.dayNumber();
    const std::map<std::uint16_t, std::string> typeOfKind = {
        {0, "Termin"}, {1, "Jahrestag"}, {2, "Veranstaltung"}};
    std::string reframed;
    std::set<std::string> entryNumbers;
    std::map<std::string, std::string> categoriesOf;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& text = records[i].text;
        const ExportRow& row = records[i].row;
        reframed += frameRecord(text);
        SCOPED_TRACE(text);
        // Written again from what was read, the record must come out the same: 21 fields in the
        // writer's layout, numbered from 1.
        EXPECT_EQ(row.format(static_cast<std::int64_t>(i + 1)), text);
        EXPECT_EQ(typeOfKind.at(row.flags & 0x0F), row.typeText);
        EXPECT_EQ(row.entryDate, row.firstDate);
        EXPECT_EQ(row.unusedDate, row.firstDate);
        const std::int64_t first = ParseDate(row.firstDate).dayNumber();
        const std::int64_t last = ParseDate(row.lastDate).dayNumber();
        EXPECT_GE(first, firstDay);
        EXPECT_LE(first, last);
        EXPECT_LE(last, lastDay);
        EXPECT_EQ(row.dayCount, last - first + 1);
        const bool allDay = (row.flags & kAllDayFlag) != 0;
        EXPECT_EQ(allDay, row.startTime.empty());
        EXPECT_EQ(allDay, row.endTime.empty());
        if (!allDay && first == last) {
            EXPECT_LT(row.startTime, row.endTime);
        }
        EXPECT_TRUE(entryNumbers.insert(row.entryNumber).second);
        const auto known = categoriesOf.emplace(row.shortName, joined(row.categoryNames)).first;
        EXPECT_EQ(known->second, joined(row.categoryNames)) << "one category list per employee";
    }
    EXPECT_EQ(reframed, contents) << "nothing in the file but the records";
}

// The sample is made to show every kind of entry; the generator's other files share its rules.
TEST(GenerateCommandTest, SampleShowsEveryKindOfEntry) {
    const std::vector<Record> records = readRecords(test::readBytes(kSample));
    std::set<std::string> seen;
    std::set<std::tuple<std::string, std::string, std::int64_t>> anniversaries;
    std::map<std::string, std::size_t> categoryCounts;
    std::string allText;
    for (const Record& record : records) {
        const ExportRow& row = record.row;
        seen.insert(row.typeText + (row.firstDate != row.lastDate ? " over days" : ""));
        if ((row.flags & kPrivateFlag) != 0) {
            seen.insert("private " + row.typeText);
        }
        if (row.tentative == 0xFF) {
            seen.insert("tentative " + row.typeText);
        }
        if (row.typeText == "Jahrestag") {
            anniversaries.emplace(row.shortName, row.subject, ParseDate(row.firstDate).dayNumber());
        }
        categoryCounts[row.shortName] = row.categoryNames.size();
        allText += record.text;
    }
    for (const char* kind :
         {"Termin", "Termin over days", "Veranstaltung", "Veranstaltung over days", "Jahrestag",
          "private Termin", "private Veranstaltung", "private Jahrestag", "tentative Termin",
          "tentative Veranstaltung"}) {
        EXPECT_EQ(seen.count(kind), 1u) << kind;
    }
    // 2025 to 2027 hold no 29 February: one year on is always 365 days on.
    for (const auto& [shortName, subject, day] : anniversaries) {
        EXPECT_EQ(anniversaries.count({shortName, subject, day + 365}) +
                      anniversaries.count({shortName, subject, day - 365}),
                  1u)
            << shortName << ": " << subject;
    }
    std::multiset<std::size_t> perEmployee;
    for (const auto& [shortName, count] : categoryCounts) {
        perEmployee.insert(count);
    }
    EXPECT_GE(perEmployee.count(2), 1u);
    EXPECT_GE(perEmployee.count(3), 1u);
    for (const char letter : {'\xE4', '\xF6', '\xFC', '\xDF', '\xD6'}) {
        EXPECT_NE(allText.find(letter), std::string::npos) << "Windows-1252 letter " << +letter;
    }
    EXPECT_EQ(allText.find('\xC3'), std::string::npos) << "no UTF-8";
}

TEST(GenerateCommandTest, BadArgumentsAreUsageErrors) {
    test::TempDir dir;
    const std::string out = dir.file("g.db");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* inErrors;
    };
    const Case cases[] = {
        {{"--entries", "5", out}, 2, "--employees is required"},
        {{"--employees", "5", out}, 2, "--entries is required"},
        {{"--employees", "0", "--entries", "5", out}, 2, "--employees must be a number from 1"},
        {{"--employees", "100001", "--entries", "5", out}, 2, "to 100000, not '100001'"},
        {{"--employees", "abc", "--entries", "5", out}, 2, "not 'abc'"},
        {{"--employees", "-3", "--entries", "5", out}, 2, "not '-3'"},
        {{"--employees", "+3", "--entries", "5", out}, 2, "not '+3'"},
        {{"--employees", " 3", "--entries", "5", out}, 2, "not ' 3'"},
        {{"--employees", "3", "--entries", "-1", out}, 2, "--entries must be a number"},
        {{"--employees", "3", "--entries", "1e3", out}, 2, "not '1e3'"},
        {{"--employees", "3", "--entries=", out}, 2, "not ''"},
        {{"--employees", "3", "--entries", "5", "--seed", "x", out}, 2, "--seed must be a number"},
        {{"--employees", "3", "--entries", "5", "--seed", "18446744073709551616", out},
         2,
         "not '18446744073709551616'"},
        {{"--employees", "3", "--entries", "5"}, 2, "expected 1 argument"},
        {{"--employees", "3", "--entries", "5", out, out}, 2, "expected 1 argument"},
        {{"--employees", "3", "--entries", "5", "--days", "2", out}, 2, "unknown option --days"},
        {{"--employees", "3", "--entries", "5", "/nonexistent/g.db"},
         1,
         "/nonexistent/g.db: cannot create a temporary file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"generate"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const test::ToolResult result = runTool(arguments);
        const std::string shown = joined(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << ": " << result.err;
        EXPECT_NE(result.err.find(c.inErrors), std::string::npos) << shown << ": " << result.err;
        EXPECT_FALSE(fileExists(out)) << shown;
        EXPECT_FALSE(fileExists(out + ".tmp")) << shown;
    }
}

}  // namespace
}  // namespace tambrell
