#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/PassFixture.h"
#include "handheld/DatebookFixture.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

// Every output of a pass and of a synchronisation that writes back, on a small generated group
// file, byte for byte as recorded in tests/data/recorded: the model and the way it is written may
// change, what comes out of it may not. With TAMBRELL_RECORD_OUTPUTS set to a folder the test
// writes the outputs there instead, to record them anew after a change that is meant to show.
class RecordedOutputs {
public:
    RecordedOutputs() : recordInto_(std::getenv("TAMBRELL_RECORD_OUTPUTS")) {}

    void check(const std::string& name, std::string actual) const {
        if (recordInto_ != nullptr) {
            test::writeBytes(std::string(recordInto_) + "/" + name, actual);
            return;
        }
        const std::string recorded =
            test::readBytes(std::string(TAMBRELL_TEST_DATA) + "/recorded/" + name);
        EXPECT_TRUE(actual == recorded) << name << " differs from its recorded bytes ("
                                        << actual.size() << " against " << recorded.size() << ")";
    }

private:
    const char* recordInto_;
};

// A database's bytes with its creation and modification time, which tell when it was written,
// set to zero.
std::string withoutTimes(std::string database) {
    constexpr std::size_t kCreationAt = 36;
    constexpr std::size_t kTimesLength = 8;
    if (database.size() >= kCreationAt + kTimesLength) {
        database.replace(kCreationAt, kTimesLength, kTimesLength, '\0');
    }
    return database;
}

TEST(RecordedOutputsTest, APassAndASynchronisationWriteWhatTheyWroteBefore) {
    test::PassSetup setup("1");
    const test::ToolResult generated = test::runTool(
        {"generate", "--employees", "4", "--entries", "40", "--seed", "3", setup.groupFile()});
    ASSERT_EQ(generated.exitCode, 0) << generated.err;
    const RecordedOutputs recorded;

    const test::TempDir passTraces;
    const test::ToolResult pass = test::runTool(
        {"pass", "--handheld", setup.handheld.path(), "--traces", passTraces.path(), "--quiet"});
    ASSERT_EQ(pass.exitCode, 0) << pass.err;
    for (const char* trace : {"tmb.txt", "tambrell.txt", "tambrellini.txt", "tambrelldat.txt"}) {
        recorded.check(std::string("pass-") + trace, test::readBytes(passTraces.file(trace)));
    }
    for (const char* database : {"tambrellini.pdb", "tambrelldat.pdb"}) {
        recorded.check(std::string("pass-") + database,
                       withoutTimes(test::readBytes(setup.handheld.file(database))));
    }

    const test::TempDir modelLog;
    const test::ToolResult model = test::runTool(
        {"model", setup.groupFile(), "--all-users", "--log", modelLog.file("model.txt")});
    ASSERT_EQ(model.exitCode, 0) << model.err;
    recorded.check("pass-tambrell.txt", test::readBytes(modelLog.file("model.txt")));

    test::writeDatebook(
        R"([{"date":"15.03.2025","start":"09:00","end":"10:00","description":"Zahnarzt"},)"
        R"({"date":"16.03.2025","description":"Messe"}])",
        setup.handheld.file("DatebookDB.pdb"));
    const test::TempDir syncTraces;
    const test::ToolResult sync = test::runTool(
        {"sync", "--handheld", setup.handheld.path(), "--user", "Gabriele Schmidt", "--short-name",
         "GSC", "--today", "01.03.2025", "--traces", syncTraces.path(), "--quiet"});
    ASSERT_EQ(sync.exitCode, 0) << sync.out << sync.err;
    for (const char* trace : {"DatebookDB.txt", "tambrell.txt", "tambrelldat.txt"}) {
        recorded.check(std::string("sync-") + trace, test::readBytes(syncTraces.file(trace)));
    }
    recorded.check("sync-written-back.db", test::readBytes(setup.groupFile()));
}

}  // namespace
}  // namespace tambrell
