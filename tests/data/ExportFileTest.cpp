/*
 * Tests ExportFile reading a file of framed, scrambled records. The walk must find records between
 * the [Anfang] and [Ende] markers, and Load must pick employees and appointments by group, by the
 * exportAllUsers setting and by the handheld user, stopping where a budget runs out. Other tests
 * check the trace and log written along the way, failures to open and sharing, and Scramble and
 * scrambleBytes, which XOR each byte with the key byte of its position. Each test builds its input
 * in a fresh TempDir, either from helpers that frame records the way the writer does or from the
 * small export under TAMBRELL_TEST_DATA.
 */
#include "conduit/data/ExportFile.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"
#include "data/ModelFixtures.h"

namespace tambrell {
namespace {

using Names = std::vector<std::string>;

// TAMBRELL_TEST_DATA is the directory holding small-export.txt and the model dump it is expected
// to give.
const std::string kTestData = TAMBRELL_TEST_DATA;

// The records of a plain text file, one a line, framed as the writer frames them.
std::string scrambledFile(const std::string& plainPath) {
    // Each record is the bytes up to the next \r\n, which is left out of the body; start then
    // moves past those two bytes.
    const std::string plain = test::readBytes(plainPath);
    std::string out;
    std::size_t start = 0;
    while (start < plain.size()) {
        const std::size_t end = plain.find("\r\n", start);
        out += frameRecord(std::string_view(plain).substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Builds a plain record of 21 quoted fields with category K in the 11th and the short name in the
// 19th, dated on one day.
std::string record(const std::string& shortName) {
    return "\"1\";\"Full\";\"Display\";\"0\";\"Termin\";\"0\";\"S\";\"01.01.2000\";\"01.01.2000\";"
           "\"\";\"K\";\"0\";\"\";\"E\";\"01.01.2000\";\"01.01.2000\";\"\";\"\";\"" +
           shortName + "\";\"\";\"0\"";
}

// Walks the contents with ScanEmployees alone, without Open or Load, and returns each registered
// employee's short name in order.
Names scannedShortNames(const std::string& contents) {
    test::TempDir dir;
    test::writeBytes(dir.file("g.db"), contents);
    ExportFile file(dir.file("g.db"), std::string());
    EXPECT_TRUE(file.ScanEmployees());
    Names names;
    for (std::size_t i = 0; i < file.employees().size(); ++i) {
        names.push_back(file.employees().get(i)->shortName);
    }
    return names;
}

TEST(ExportFileTest, WalkFindsRecordsBetweenMarkers) {
    const std::string a = frameRecord(record("A"));
    const std::string b = frameRecord(record("B"));
    // This is b without its last two bytes, \r\n, so the file ends right at [Ende].
    const std::string bNoLineEnd = b.substr(0, b.size() - 2);
    struct Case {
        const char* name;
        std::string contents;
        Names expected;
    };
    // A record counts only if at least one byte follows its [Ende]; a stray [Ende], or an [Anfang]
    // with no [Ende] after it, ends the walk, and bytes outside markers are skipped.
    const Case cases[] = {
        {"empty file", "", {}},
        {"no markers", "just some text\r\n", {}},
        {"two records", a + b, {"A", "B"}},
        {"bytes between records are ignored", "xx" + a + "\x00\xff garbage" + b, {"A", "B"}},
        {"a last record ending the file is lost", a + bNoLineEnd, {"A"}},
        {"one byte after the last record keeps it", a + bNoLineEnd + "\n", {"A", "B"}},
        {"a stray end marker stops the walk", a + "[Ende]" + b, {"A"}},
        {"a start marker without end ends the walk", a + "[Anfang]abc\r\n", {"A"}},
        {"an empty body is a record", "[Anfang][Ende]\r\n" + a, {"", "A"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scannedShortNames(c.contents), c.expected) << c.name;
    }
    // b starts with its own [Anfang], so the walk sees one record whose body begins with that
    // marker.
    EXPECT_EQ(scannedShortNames("[Anfang]" + b).size(), 1u)
        << "a second start marker inside a record is part of its body";
}

TEST(ExportFileTest, ARecordMissingFieldsTakesNothingFromTheRecordBefore) {
    // find locates ;"K" and + 4 keeps those four bytes, so the record ends after its 11th field,
    // the categories, and before the short name.
    const std::string truncated = record("B").substr(0, record("B").find(";\"K\"") + 4);
    test::TempDir dir;
    test::writeBytes(dir.file("g.db"), frameRecord(record("A")) + frameRecord(truncated));
    Settings settings;
    test::useDefaults(settings);
    ExportFile file(dir.file("g.db"), std::string());
    ASSERT_TRUE(file.Open("rb+", ShareMode::DenyNone));
    ASSERT_TRUE(file.Load(settings, nullptr));
    // The truncated record still registers an employee, second in file order.
    ASSERT_EQ(file.allEmployees().size(), 2u);
    EXPECT_EQ(file.allEmployees().get(1)->shortName, "")
        << "the truncated record names no employee; it must not become A's";
    EXPECT_EQ(file.appointments().size(), 1u)
        << "an empty short name is the (empty) handheld user's own and adds no appointments";
}

TEST(ExportFileTest, LoadWritesTheTraceOfAPass) {
    test::TempDir dir;
    test::writeBytes(dir.file("g.db"), scrambledFile(kTestData + "/small-export.txt"));
    Settings settings;
    test::useDefaults(settings);
    {
        ExportFile file(dir.file("g.db"), dir.file("log.txt"));
        ASSERT_TRUE(file.Open("rb+", ShareMode::DenyNone));
        ASSERT_TRUE(file.Load(settings, nullptr));
        file.Close();
        file.dumpModel();
        // The small export yields 11 appointments in each list from 4 employees.
        EXPECT_EQ(file.appointmentCount(), 11u);
        EXPECT_EQ(file.otherAppointments().size(), 11u);
        EXPECT_EQ(file.allEmployees().size(), 4u);
    }
    // The log written by the load and by dumpModel after Close must equal the stored
    // small-export.model.txt byte for byte.
    EXPECT_EQ(test::readBytes(dir.file("log.txt")),
              test::readBytes(kTestData + "/small-export.model.txt"));
}

struct LoadResult {
    Names employees;
    std::size_t appointments;
    std::size_t otherAppointments;
};

// Loads the small export with the given exportAllUsers value; group members go into
// settings.groupEmployees, and the group is handed to Load only when groupMembers is not null.
LoadResult load(const std::string& exportAllUsers, const Names* groupMembers,
                const std::string& userShortName = "") {
    test::TempDir dir;
    test::writeBytes(dir.file("g.db"), scrambledFile(kTestData + "/small-export.txt"));
    Settings settings;
    test::useDefaults(settings);
    settings.exportAllUsers = exportAllUsers;
    for (const std::string& name : groupMembers ? *groupMembers : Names{}) {
        settings.groupEmployees.add(test::makeEmployee(name), true);
    }
    ExportFile file(dir.file("g.db"), std::string());
    file.setUserShortName(userShortName);
    EXPECT_TRUE(file.Open("rb+", ShareMode::DenyNone));
    EXPECT_TRUE(file.Load(settings, groupMembers ? &settings.groupEmployees : nullptr));
    // Returns the short names of the chosen employees and the sizes of both appointment lists.
    return {test::shortNamesOf(file.employees()), file.appointments().size(),
            file.otherAppointments().size()};
}

TEST(ExportFileTest, LoadChoosesEmployeesByGroupAndSetting) {
    const Names group{"COD", "ABE"};
    const Names strangers{"XYZ"};
    struct Case {
        const char* name;
        std::string allUsers;
        const Names* group;
        Names employees;
        std::size_t appointments;
    };
    // Without a group, "0" and "2" give every employee sorted while "1" keeps file order; with a
    // group, "0" gives only its members in the group's order and "1" puts them first, then the
    // rest.
    const Case cases[] = {
        {"no group: everyone, sorted",
         "0",
         nullptr,
         {"ABE/Technik", "ABE/Vertrieb", "BMU/Technik", "COD/Labor"},
         11},
        {"group only", "0", &group, {"COD/Labor", "ABE/Technik", "ABE/Vertrieb"}, 9},
        {"all users, group first",
         "1",
         &group,
         {"COD/Labor", "ABE/Technik", "ABE/Vertrieb", "BMU/Technik"},
         11},
        {"all users, no group: file order",
         "1",
         nullptr,
         {"ABE/Vertrieb", "ABE/Technik", "BMU/Technik", "COD/Labor"},
         11},
        {"group members not in the file", "0", &strangers, {}, 0},
        {"any other value exports everyone, sorted without group",
         "2",
         nullptr,
         {"ABE/Technik", "ABE/Vertrieb", "BMU/Technik", "COD/Labor"},
         11},
    };
    for (const Case& c : cases) {
        const LoadResult result = load(c.allUsers, c.group);
        EXPECT_EQ(result.employees, c.employees) << c.name;
        EXPECT_EQ(result.appointments, c.appointments) << c.name;
        // otherAppointments takes every record whichever employees are chosen, which is 11 for the
        // small export.
        EXPECT_EQ(result.otherAppointments, 11u) << c.name;
    }
}

TEST(ExportFileTest, TheUsersOwnRowsRegisterButAddNoAppointments) {
    // With ABE as the handheld user, ABE's rows still register employees, but only 3 of the 11
    // appointments remain in each list, so ABE's rows would have given 8.
    const LoadResult result = load("0", nullptr, "ABE");
    EXPECT_EQ(result.employees, (Names{"ABE/Technik", "ABE/Vertrieb", "BMU/Technik", "COD/Labor"}));
    EXPECT_EQ(result.appointments, 3u);
    EXPECT_EQ(result.otherAppointments, 3u);
}

TEST(ExportFileTest, FailuresToOpenAreReported) {
    test::TempDir dir;
    Settings settings;
    // The missing file fails to open, and Load and ScanEmployees fail on it as well.
    ExportFile missing(dir.file("missing.db"), std::string());
    EXPECT_FALSE(missing.Open("rb+", ShareMode::DenyNone));
    EXPECT_FALSE(missing.Load(settings, nullptr));
    EXPECT_FALSE(missing.ScanEmployees());

    test::writeBytes(dir.file("g.db"), frameRecord(record("A")));
    ExportFile holder(dir.file("g.db"), std::string());
    // holder keeps g.db open with DenyWrite until it is closed below.
    ASSERT_TRUE(holder.Open("rb+", ShareMode::DenyWrite));
    ExportFile second(dir.file("g.db"), std::string());
    EXPECT_FALSE(second.Open("rb+", ShareMode::DenyNone)) << "the holder denies writing";
    EXPECT_TRUE(second.ScanEmployees()) << "reading is still allowed";
    holder.Close();
    // Once holder has closed, the write open goes through.
    EXPECT_TRUE(second.Open("rb+", ShareMode::DenyNone));
}

TEST(ExportFileTest, TheLogIsEmptiedWhenMadeAndEchoesEveryRecordOnce) {
    test::TempDir dir;
    test::writeBytes(dir.file("log.txt"), "from before\n");
    test::writeBytes(dir.file("g.db"), frameRecord(record("A")) + frameRecord(record("B")));
    // Making the ExportFile empties a log left from before; each record scanned is then echoed
    // once as plain text between markers, ending in \n.
    ExportFile file(dir.file("g.db"), dir.file("log.txt"));
    EXPECT_EQ(test::readBytes(dir.file("log.txt")), "");
    ASSERT_TRUE(file.ScanEmployees());
    EXPECT_EQ(test::readBytes(dir.file("log.txt")),
              "[Anfang]" + record("A") + "[Ende]\n[Anfang]" + record("B") + "[Ende]\n");
}

// A record whose scrambled body starts with a quote has always been echoed as those scrambled
// bytes, taken for plain text being written; a walk that parses ahead echoes it the same way.
TEST(ExportFileTest, ABodyStartingWithAQuoteIsEchoedAsItStandsByEveryWalk) {
    test::TempDir dir;
    // The leading \x1B scrambles to a quote, so the body as stored starts with one.
    const std::string plain = "\x1B" + record("A");
    const std::string framed = frameRecord(plain);
    // 8 is the length of [Anfang], and the body runs as long as the plain record.
    const std::string body = framed.substr(8, plain.size());
    ASSERT_EQ(body[0], '"');
    // The echo holds the scrambled bytes only up to the first zero byte, if there is one.
    const std::string expected = "[Anfang]" + body.substr(0, body.find('\0')) + "[Ende]\n";
    test::writeBytes(dir.file("g.db"), framed);
    ExportFile scan(dir.file("g.db"), dir.file("scan.txt"));
    ASSERT_TRUE(scan.ScanEmployees());
    EXPECT_EQ(test::readBytes(dir.file("scan.txt")), expected);
    Settings settings;
    test::useDefaults(settings);
    // Load must write the same echo as ScanEmployees.
    ExportFile load(dir.file("g.db"), dir.file("load.txt"));
    ASSERT_TRUE(load.Open("rb+", ShareMode::DenyNone));
    ASSERT_TRUE(load.Load(settings, nullptr));
    load.Close();
    EXPECT_EQ(test::readBytes(dir.file("load.txt")), expected);
}

TEST(ExportFileTest, ScrambleIsItsOwnInverseAndRestartsTheKeyPerRecord) {
    ExportFile file("unused.db", std::string());
    // The short name has bytes above 0x7F, so bytes with the high bit set must go through the key
    // too.
    const std::string plain = record("Ä\xC4");
    std::string scrambled(plain.size(), '\0');
    std::string back(plain.size(), '\0');
    // Scramble returns the length, and applying it again with the same key restores the plain
    // text.
    EXPECT_EQ(file.Scramble(plain.data(), scrambled.data(), kScrambleKey, plain.size()),
              plain.size());
    file.Scramble(scrambled.data(), back.data(), kScrambleKey, scrambled.size());
    EXPECT_EQ(back, plain);
    // Positions 0 and 9 take the same key byte because the key repeats every 9 bytes; frameRecord
    // scrambles from the key's start and places the result between [Anfang] and [Ende]\r\n.
    EXPECT_EQ(scrambled[0], '"' ^ '9');
    EXPECT_EQ(scrambled[9], plain[9] ^ '9');
    EXPECT_EQ(frameRecord(plain), "[Anfang]" + scrambled + "[Ende]\r\n");
}

// The key is applied a block of words at a time; every byte of every length must still take the
// key byte of its own position.
TEST(ExportFileTest, ScrambleTakesTheKeyBytePerPositionAtEveryLength) {
    // Lengths run from 0 to 226, which is 3 * 72 + 10, so they pass three multiples of 72 and
    // cover every tail.
    for (std::size_t length = 0; length <= 3 * 72 + 10; ++length) {
        std::string plain(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            // i * 37 + 11 makes each byte differ from its neighbours, so a byte scrambled with the
            // wrong position's key shows.
            plain[i] = static_cast<char>(i * 37 + 11);
        }
        std::string scrambled(length, '\0');
        scrambleBytes(plain.data(), scrambled.data(), kScrambleKey, length);
        for (std::size_t i = 0; i < length; ++i) {
            ASSERT_EQ(scrambled[i], static_cast<char>(plain[i] ^ kScrambleKey[i % 9]))
                << "length " << length << ", position " << i;
        }
        std::string inPlace = plain;
        // In place, source and destination are the same buffer.
        scrambleBytes(inPlace.data(), inPlace.data(), kScrambleKey, length);
        ASSERT_EQ(inPlace, scrambled) << "in place, length " << length;
        std::string shifted = plain + "x";
        // The destination sits one byte past the source, so each write lands on a byte not yet
        // read, and the result must still match.
        scrambleBytes(shifted.data(), shifted.data() + 1, kScrambleKey, length);
        ASSERT_EQ(shifted.substr(1), scrambled) << "one byte on, length " << length;
    }
}

std::string spanning(const std::string& shortName, const std::string& categories,
                     const std::string& firstDate, const std::string& lastDate) {
    // Works like record, with the categories in the 11th field and firstDate and lastDate in the
    // 8th and 9th.
    return "\"1\";\"Full\";\"Display\";\"0\";\"Termin\";\"0\";\"S\";\"" + firstDate + "\";\"" +
           lastDate + "\";\"\";\"" + categories + "\";\"0\";\"\";\"E\";\"" + firstDate + "\";\"" +
           firstDate + "\";\"\";\"\";\"" + shortName + "\";\"\";\"0\"";
}

// A has 2 categories times 3 days, B and C one day each: 6, 1 and 1 appointments in each list
// that takes them, 16 in all when both lists take every record.
TEST(ExportFileTest, LoadStopsAtTheRecordThatWouldPassTheBudget) {
    const std::string contents = frameRecord(spanning("A", "K,L", "01.01.2000", "03.01.2000")) +
                                 frameRecord(spanning("B", "K", "05.01.2000", "05.01.2000")) +
                                 frameRecord(spanning("C", "K", "06.01.2000", "06.01.2000"));
    const Names groupBC{"B", "C"};
    struct Case {
        const char* name;
        std::uint64_t limit;
        const char* allUsers;
        const Names* group;
        const char* userShortName;
        std::string stop;  // empty: the whole file loads
        Names allEmployees;
        std::size_t appointments;
        std::size_t otherAppointments;
    };
    // Worked from the counts above: limit 15 stops at C, since 7 + 7 from A and B plus C's 2 make
    // 16; limit 11 stops at A, whose 6 + 6 is 12; with group B and C and exportAllUsers "0", A
    // fills only the other list, giving 6 + 2 + 2 = 10; with A as the user only B and C count,
    // giving 2 + 2 = 4.
    const Case cases[] = {
        {"both lists of every record, exactly the limit", 16, "1", nullptr, "", "",
         Names{"A/K", "A/L", "B/K", "C/K"}, 8, 8},
        {"the last record passes it", 15, "1", nullptr, "",
         "record 3 would bring the model to 16 day appointments, more than the 15 it may hold "
         "(TAMBRELL_MAX_APPOINTMENTS)",
         Names{"A/K", "A/L", "B/K"}, 7, 7},
        {"the first record passes it", 11, "1", nullptr, "",
         "record 1 would bring the model to 12 day appointments", Names{}, 0, 0},
        {"outside the group a record fills the other list alone", 10, "0", &groupBC, "", "",
         Names{"A/K", "A/L", "B/K", "C/K"}, 2, 8},
        {"the handheld user's own records add nothing", 4, "1", nullptr, "A", "",
         Names{"A/K", "A/L", "B/K", "C/K"}, 2, 2},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeBytes(dir.file("g.db"), contents);
        Settings settings;
        test::useDefaults(settings);
        settings.exportAllUsers = c.allUsers;
        for (const std::string& name : c.group ? *c.group : Names{}) {
            settings.groupEmployees.add(test::makeEmployee(name), true);
        }
        ExportFile file(dir.file("g.db"), std::string());
        // The budget is replaced before Open and Load, so the limit holds from the first record.
        file.budget() = AppointmentBudget(c.limit);
        file.setUserShortName(c.userShortName);
        ASSERT_TRUE(file.Open("rb+", ShareMode::DenyNone));
        // Load must return true only when nothing stopped it.
        EXPECT_EQ(file.Load(settings, c.group ? &settings.groupEmployees : nullptr), c.stop.empty())
            << c.name;
        // Only the start of the stop reason is compared, and an empty expectation matches any
        // reason.
        EXPECT_EQ(file.budget().stopReason().substr(0, c.stop.size()), c.stop) << c.name;
        EXPECT_EQ(test::shortNamesOf(file.allEmployees()), c.allEmployees)
            << c.name << ": the record that stops the load adds nothing, nor any after it";
        EXPECT_EQ(file.appointments().size(), c.appointments) << c.name;
        EXPECT_EQ(file.otherAppointments().size(), c.otherAppointments) << c.name;
    }
}

}  // namespace
}  // namespace tambrell
