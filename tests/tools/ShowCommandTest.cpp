/*
 * Tests the show command, which prints a PDB file's header, category names and records as text or,
 * with --json, as JSON. The databases are built in memory with the conduit's own packing
 * functions, written to a temporary folder and then shown. Records that decode as a name, an
 * appointment or a calendar entry print as fields; any other record prints as a hex dump.
 * expectShown runs both forms on a file and checks that each expected fragment appears somewhere
 * in the output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "conduit/data/Appointment.h"
#include "conduit/data/CategoryList.h"
#include "conduit/data/Employee.h"
#include "conduit/handheld/RecordLayouts.h"
#include "handheld/DatebookFixture.h"
#include "platform/PdbFile.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

const std::string kTestData = TAMBRELL_TEST_DATA;

// 2021-02-03 09:47:58 UTC.
constexpr std::int64_t kCreatedUnix = 1612345678;

std::string categoryBlock() {
    CategoryList categories(nullptr);
    // The second name is longer than a label holds; the expected output has it cut to 15 bytes.
    categories.addNames({"Keine",
                         "Au\xDF"
                         "endienst Nord-West"});
    // packCategoryAppInfo returns a byte container; copying it into a string fits
    // PdbDatabase::appInfo.
    const auto block = packCategoryAppInfo(categories);
    return std::string(block.begin(), block.end());
}

PdbDatabase conduitDatabase(const char* name, std::uint32_t type) {
    PdbDatabase database;
    database.name = name;
    // Shown as "Attributes: 0x0008" in text and as the number 8 in JSON.
    database.attributes = 0x0008;
    database.version = 1;
    // Only the creation time is set; the modification time stays at zero and is shown as the start
    // of the Palm epoch.
    database.creationTime = palmSecondsFromUnix(kCreatedUnix);
    database.type = type;
    database.creator = pdbCode("cTM1");
    database.appInfo = categoryBlock();
    return database;
}

PdbDatabase names() {
    PdbDatabase database = conduitDatabase("tambrellini", pdbCode("NAME"));
    Employee employee;
    employee.fullName = "J\xE4ger, Anna";
    employee.shortName = "JAE";
    // Each record is data, attributes, category and id. The second record's two zero-terminated
    // fields decode as a name, with the tab, quote and control byte escaped in JSON and its high
    // bytes converted to UTF-8. "no end" has no terminator, and the last record has a byte after
    // its second zero, so both print as hex.
    database.records = {
        {packNameRecord(employee)->bytes, 0x40, 1, 0x00ABCD},
        {std::string("Tab\tQuote\"\x01\0\x80\x9F\0", 15), 0x00, 0, 2},
        {"no end", 0x00, 0, 3},
        {std::string("A\0B\0!", 5), 0x00, 0, 4},
    };
    return database;
}

PdbDatabase appointments() {
    Appointment appointment;
    appointment.setText(EntryTexts::FullName, "J\xE4ger, Anna");
    appointment.setText(EntryTexts::ShortName, "JAE");
    appointment.setText(EntryTexts::TypeText, "Urlaub");
    appointment.setText(EntryTexts::Subject, "Ski");
    appointment.setText(EntryTexts::StartTime, "08:00");
    appointment.setText(EntryTexts::EndTime, "09:30");
    appointment.setText(EntryTexts::FirstDate, "01.02.2021");
    appointment.setText(EntryTexts::LastDate, "05.02.2021");
    appointment.setDate({2021, 2, 3});
    // With tentative set, the expected subject gets " (vorläufig)" appended.
    appointment.tentative = 0xFF;
    const std::string bytes = packAppointmentRecord(appointment)->bytes;
    PdbDatabase database = conduitDatabase("tambrelldat", pdbCode("DATA"));
    database.records = {
        {bytes, 0x00, 1, 1},
        {bytes.substr(0, bytes.size() - 1), 0x00, 1, 2},
    };
    return database;
}

std::string writtenFile(const test::TempDir& dir, const PdbDatabase& database) {
    const std::string path = dir.file(database.name + ".pdb");
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value; the path is returned even if writing failed.
    EXPECT_TRUE(writePdbFile(path, database, error)) << error;
    return path;
}

// `show` prints every part of `plain`, and with --json every part of `json`.
void expectShown(const std::string& path, const std::vector<std::string>& plain,
                 const std::vector<std::string>& json) {
    const test::ToolResult plainResult = test::runTool({"show", path});
    EXPECT_EQ(plainResult.exitCode, 0) << path << plainResult.err;
    for (const std::string& part : plain) {
        EXPECT_NE(plainResult.out.find(part), std::string::npos) << part << "\nin\n"
                                                                 << plainResult.out;
    }
    const test::ToolResult jsonResult = test::runTool({"show", path, "--json"});
    EXPECT_EQ(jsonResult.exitCode, 0) << path << jsonResult.err;
    for (const std::string& part : json) {
        EXPECT_NE(jsonResult.out.find(part), std::string::npos) << part << "\nin\n"
                                                                << jsonResult.out;
    }
}

TEST(ShowCommandTest, PrintsHeaderCategoriesAndRecords) {
    test::TempDir dir;
    // Thirty spaces fill the hex column out to the width of 16 bytes: 16 bytes take 47 characters
    // and the six bytes of "no end" take 17.
    const std::string hexPadding(30, ' ');
    const struct {
        std::string path;
        std::vector<std::string> plain;
        std::vector<std::string> json;
    } cases[] = {
        {writtenFile(dir, names()),
         {"Name: tambrellini\nType: NAME\nCreator: cTM1\nAttributes: 0x0008\nVersion: 1\n"
          "Created: 2021-02-03 09:47:58 UTC\nModified: 1904-01-01 00:00:00 UTC\nRecords: 4\n"
          "Category 0: Keine\nCategory 1: Außendienst Nor\n\n",
          "Record 0: attributes 0x40, category 1, id 0x00abcd, 16 bytes\n"
          "  full name: Jäger, Anna\n  short name: JAE\n",
          "Record 2: attributes 0x00, category 0, id 0x000003, 6 bytes\n"
          "  0000  6e 6f 20 65 6e 64" +
              hexPadding + "  no end\n",
          "Record 3: attributes 0x00, category 0, id 0x000004, 5 bytes\n"
          "  0000  41 00 42 00 21"},
         {"{\"name\":\"tambrellini\",\"type\":\"NAME\",\"creator\":\"cTM1\",\"attributes\":8,"
          "\"version\":1,\"created\":\"2021-02-03T09:47:58Z\",\"modified\":\"1904-01-01T00:00:"
          "00Z\","
          "\"categories\":[\"Keine\",\"Außendienst Nor\",\"\",",
          "{\"index\":0,\"attributes\":64,\"category\":1,\"id\":43981,\"size\":16,"
          "\"fullName\":\"Jäger, Anna\",\"shortName\":\"JAE\"}",
          "\"fullName\":\"Tab\\tQuote\\\"\\u0001\",\"shortName\":\"€Ÿ\"}",
          "{\"index\":2,\"attributes\":0,\"category\":0,\"id\":3,\"size\":6,\"hex\":"
          "\"6e6f20656e64\"}",
          "\"size\":5,\"hex\":\"4100420021\"}\n]}\n"}},
        {writtenFile(dir, appointments()),
         {"Records: 2\n",
          "Record 0: attributes 0x00, category 1, id 0x000001, 49 bytes\n"
          "  start: 08:00\n  end: 09:30\n  date: 03.02.2021\n  first date: 01.02.2021\n"
          "  last date: 05.02.2021\n  full name: Jäger, Anna\n  short name: JAE\n"
          "  type: Urlaub\n  subject: Ski (vorläufig)\n\n",
          "Record 1: attributes 0x00, category 1, id 0x000002, 48 bytes\n  0000  08 00 09 1e"},
         {"\"size\":49,\"start\":\"08:00\",\"end\":\"09:30\",\"date\":\"03.02.2021\","
          "\"firstDate\":\"01.02.2021\",\"lastDate\":\"05.02.2021\",\"fullName\":\"Jäger, Anna\","
          "\"shortName\":\"JAE\",\"typeText\":\"Urlaub\",\"subject\":\"Ski (vorläufig)\"}",
          "\"size\":48,\"hex\":\"0800091e"}},
    };
    for (const auto& c : cases) {
        expectShown(c.path, c.plain, c.json);
    }
}

// The device's file keeps garbage in reserved bytes; the other file is written by Palm::Datebook,
// its second record cut short by us.
TEST(ShowCommandTest, DecodesHandheldCalendarRecords) {
    test::TempDir dir;
    const std::string written = dir.file("DatebookDB.pdb");
    // The first entry uses an alarm, the private mark, an exception and a weekly repeat with an
    // end; the second uses a monthly repeat by weekday with frequency 2.
    test::writeDatebook(
        R"([{"date":"06.03.2000","start":"09:00","end":"10:30","description":"Jour fixe",
             "note":"Raum 4","alarm":[10,0],"private":true,"exceptions":["08.03.2000"],
             "repeat":{"type":"weekly","end":"20.03.2000","days":["Mon","Wed"]}},
            {"date":"31.03.2000","description":"Abschluss",
             "repeat":{"type":"monthly-weekday","week":4,"weekday":"Fri","frequency":2}}])",
        written);
    PdbDatabase database;
    std::string error;
    ASSERT_TRUE(readPdbFile(written, database, error)) << error;
    // Dropping the last byte of the second record makes it undecodable, so it must be shown as
    // hex; the file is written back over the first one.
    database.records[1].data.pop_back();
    ASSERT_TRUE(writePdbFile(written, database, error)) << error;

    const struct {
        std::string path;
        std::vector<std::string> plain;
        std::vector<std::string> json;
    } cases[] = {
        {kTestData + "/palm/DatebookDB.pdb",
         {"Name: DatebookDB\nType: DATA\nCreator: date\nAttributes: 0x0008\nVersion: 0\n"
          "Created: 2021-02-17 13:58:38 UTC\nModified: 2021-02-20 02:18:34 UTC\nRecords: 3\n",
          "Application info: 280 bytes\n",
          "Record 0: attributes 0x40, category 0, id 0xd67004, 23 bytes\n"
          "  start: 08:00\n  end: 18:00\n  date: 20.02.2021\n  flags: 0x24\n"
          "  repeat: weekly, every 1, on Sat, weeks from Sun, no end\n  description: Test 3\n"},
         {"\"categories\":[],\"appInfo\":\"0000",
          "\"size\":23,\"start\":\"08:00\",\"end\":\"18:00\",\"date\":\"20.02.2021\","
          "\"flags\":\"0x24\",\"repeat\":\"weekly, every 1, on Sat, weeks from Sun, no end\","
          "\"description\":\"Test 3\"}"}},
        {written,
         {"  start: 09:00\n  end: 10:30\n  date: 06.03.2000\n  flags: 0x7c\n"
          "  alarm: 10 minutes before\n"
          "  repeat: weekly, every 1, on Mon Wed, weeks from Sun, until 20.03.2000\n"
          "  exceptions: 08.03.2000\n  description: Jour fixe\n  note: Raum 4\n",
          "  0000  ff ff ff ff c0 7f 24 00 03 00 ff ff 02 21"},
         {"\"attributes\":80,",
          "\"start\":\"09:00\",\"end\":\"10:30\",\"date\":\"06.03.2000\",\"flags\":\"0x7c\","
          "\"alarm\":\"10 minutes before\",\"repeat\":\"weekly, every 1, on Mon Wed, weeks from "
          "Sun, until 20.03.2000\",\"exceptions\":\"08.03.2000\",\"description\":\"Jour fixe\","
          "\"note\":\"Raum 4\"}",
          "\"hex\":\"ffffffffc07f2400"}},
    };
    for (const auto& c : cases) {
        expectShown(c.path, c.plain, c.json);
    }
}

// The third case exits with 2, a usage mistake; the other two are file failures and exit with 1.
TEST(ShowCommandTest, RefusesWhatIsNoDatabaseFile) {
    test::TempDir dir;
    const std::string tiny = dir.file("tiny.pdb");
    test::writeBytes(tiny, "tiny");
    const std::string missing = dir.file("missing.pdb");
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"show", tiny},
         1,
         "tambrell: " + tiny + ": the file has 4 bytes, fewer than the 78 of a header\n"},
        {{"show", missing, "--json"},
         1,
         "tambrell: cannot read " + missing + ": No such file or directory\n"},
        {{"show"}, 2, "usage: tambrell show FILE [--json]"},
    };
    for (const auto& c : cases) {
        const test::ToolResult result = test::runTool(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Every failure must leave standard output empty, so no partial listing is printed before
        // the error.
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace tambrell
