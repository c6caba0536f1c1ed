#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/PassFixture.h"
#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"
#include "handheld/DatebookFixture.h"
#include "platform/FileSystem.h"
#include "platform/PdbFile.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

// Enough rounds to meet both orders of two processes started together; a longer run is
// `--gtest_repeat`'s job.
constexpr int kRounds = 3;

// A desktop of its own beside the shared import folder: its settings store, its handheld and
// its trace folder.
struct Desktop {
    test::TempDir registry;
    test::TempDir handheld;
    test::TempDir traces;

    [[nodiscard]] std::string store() const { return registry.file("registry.sqlite"); }

    void configure(const std::string& importFolder) const {
        const test::ScopedEnvironment variable("TAMBRELL_REGISTRY", store());
        test::storeSetting("Import", "Notes_TAMBRELL_Exportverzeichnis", importFolder);
        test::storeSetting("Export\\PalmPilot", "ExportAllUsers", "1");
    }

    // A shell command that runs the tool here in the background and leaves its exit code in
    // traces/rc.
    [[nodiscard]] std::string background(const std::vector<std::string>& arguments) const {
        std::string command = "(cd " + test::shellQuoted(traces.path()) +
                              " && TAMBRELL_REGISTRY=" + test::shellQuoted(store()) + " " +
                              test::shellQuoted(TAMBRELL_TOOL);
        for (const std::string& argument : arguments) {
            command += ' ' + test::shellQuoted(argument);
        }
        return command + " >out 2>err; echo $? >rc) & ";
    }

    [[nodiscard]] int exitCode() const {
        return std::atoi(test::readBytes(traces.file("rc")).c_str());
    }
    [[nodiscard]] std::string errors() const { return test::readBytes(traces.file("err")); }
};

void runTogether(const std::string& first, const std::string& second) {
    ASSERT_EQ(std::system((first + second + "wait").c_str()), 0);
}

std::vector<std::string> syncArguments(const Desktop& desktop, const char* user) {
    return {"sync",   "--handheld", desktop.handheld.path(),
            "--user", user,         "--action",
            "Sync",   "--today",    "01.03.2000",
            "--quiet"};
}

// The plain records of an export file; every one must be whole: 21 quoted fields.
std::vector<ExportRow> wholeRecords(const std::string& path) {
    const std::string contents = test::readBytes(path);
    RecordReader reader(contents);
    std::vector<ExportRow> rows;
    std::string_view body;
    while (reader.next(body)) {
        std::string plain(body.size(), '\0');
        scrambleBytes(body.data(), plain.data(), kScrambleKey, body.size());
        std::size_t separators = 0;
        for (std::size_t at = plain.find("\";\""); at != std::string::npos;
             at = plain.find("\";\"", at + 1)) {
            ++separators;
        }
        EXPECT_EQ(separators, 20u) << path << ": a spliced record: " << plain;
        rows.emplace_back().parse(plain);
    }
    return rows;
}

bool holdsEntry(const std::vector<ExportRow>& rows, const char* shortName, const char* subject) {
    for (const ExportRow& row : rows) {
        if (row.shortName == shortName && row.subject == subject) {
            return true;
        }
    }
    return false;
}

struct SharedGroup {
    test::TempDir import;
    Desktop anna;
    Desktop bert;

    SharedGroup() {
        test::writeBytes(groupFile(), test::scrambledSample());
        anna.configure(import.path());
        bert.configure(import.path());
        test::writeDatebook(
            R"([{"date":"02.03.2000","start":"08:00","end":"09:00","description":"Zahnarzt"}])",
            anna.handheld.file("DatebookDB.pdb"));
        test::writeDatebook(
            R"([{"date":"03.03.2000","start":"14:00","end":"15:00","description":"Werkstatt"}])",
            bert.handheld.file("DatebookDB.pdb"));
    }
    [[nodiscard]] std::string groupFile() const { return import.file("tambrell.db"); }
};

TEST(ConcurrentSyncTest, TwoSyncsOfOneGroupKeepBothUsersEntries) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        SharedGroup group;
        runTogether(group.anna.background(syncArguments(group.anna, "Anna Beispiel")),
                    group.bert.background(syncArguments(group.bert, "Bert M\u00fcller")));
        EXPECT_EQ(group.anna.exitCode(), 0) << group.anna.errors();
        EXPECT_EQ(group.bert.exitCode(), 0) << group.bert.errors();
        const std::vector<ExportRow> rows = wholeRecords(group.groupFile());
        EXPECT_TRUE(holdsEntry(rows, "ABE", "Zahnarzt"));
        EXPECT_TRUE(holdsEntry(rows, "BMU", "Werkstatt"));
        // The backup is the state that the second synchronisation read: the original with the
        // first one's entry.
        const std::vector<ExportRow> backup = wholeRecords(group.import.file("tambrell.bak"));
        EXPECT_NE(holdsEntry(backup, "ABE", "Zahnarzt"), holdsEntry(backup, "BMU", "Werkstatt"));
        EXPECT_EQ(findFiles(group.import.path(), "*.tmp*").size(), 0u);
    }
}

std::size_t appointmentsOf(const Desktop& desktop) {
    PdbDatabase written;
    std::string error;
    EXPECT_TRUE(readPdbFile(desktop.handheld.file("tambrelldat.pdb"), written, error)) << error;
    return written.records.size();
}

std::vector<std::string> passArguments(const Desktop& desktop) {
    return {"pass", "--handheld", desktop.handheld.path(), "--quiet"};
}

TEST(ConcurrentSyncTest, APassBesideASyncReadsAWholeGroupFile) {
    std::size_t before = 0;
    {
        SharedGroup alone;
        ASSERT_EQ(std::system((alone.bert.background(passArguments(alone.bert)) + "wait").c_str()),
                  0);
        before = appointmentsOf(alone.bert);
    }
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        SharedGroup group;
        runTogether(group.anna.background(syncArguments(group.anna, "Anna Beispiel")),
                    group.bert.background(passArguments(group.bert)));
        EXPECT_EQ(group.anna.exitCode(), 0) << group.anna.errors();
        EXPECT_EQ(group.bert.exitCode(), 0) << group.bert.errors();
        EXPECT_TRUE(holdsEntry(wholeRecords(group.groupFile()), "ABE", "Zahnarzt"));
        const std::size_t beside = appointmentsOf(group.bert);
        // The pass read the group file whole, before the Sync's write-back or after it.
        ASSERT_EQ(std::system((group.bert.background(passArguments(group.bert)) + "wait").c_str()),
                  0);
        const std::size_t after = appointmentsOf(group.bert);
        EXPECT_NE(before, after);
        EXPECT_TRUE(beside == before || beside == after) << beside;
    }
}

}  // namespace
}  // namespace tambrell
