/*
 * Tests formatPdb and parsePdb, which convert between PdbDatabase and the bytes of a record
 * database file, and readPdbFile and writePdbFile, which add reading and writing the file. Inputs
 * are built two ways: from hex through fromHex, and field by field through HandMade, which lays
 * out a 78-byte header and 8-byte record entries in big-endian order. Parsing is checked for round
 * trips, for tolerance of layouts other programs write, and for exact error texts on corrupt
 * input, with the output left unchanged on failure. Writing is checked for its limits, for
 * replacing the earlier file, and, through FileFaults injection, for leaving neither a changed
 * file nor a temporary one after a failure.
 */
#include "platform/PdbFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TestFiles.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"

namespace tambrell {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Emits the low bytes of value most significant first: bigEndian(0x0102, 2) gives the bytes 01 02.
std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
    return out;
}

// Spaces and newlines are skipped and each pair of remaining hex digits becomes one byte; a lone
// final digit is dropped.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    std::string digits;
    for (const char c : hex) {
        if (c != ' ' && c != '\n') {
            digits += c;
        }
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return bytes;
}

// Record 1 is empty and so shares its data offset with record 2; its category 15 is the largest a
// record may have.
PdbDatabase sampleDatabase() {
    PdbDatabase database;
    database.name = "Tiny";
    database.attributes = 0x0008;
    database.version = 1;
    database.creationTime = 0xDC52D18E;
    database.modificationTime = 0xDC5621FA;
    database.type = pdbCode("DATA");
    database.creator = pdbCode("tmbl");
    database.appInfo = "AI";
    database.records = {
        {"one", 0x40, 1, 0x000001},
        {"", 0x00, 15, 0xABCDEF},
        {"xy", 0x90, 2, 0x000102},
    };
    return database;
}

// EXPECT rather than ASSERT, since gtest's fatal assertions need a void function; on failure
// whatever bytes holds is returned.
std::string formatted(const PdbDatabase& database) {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(formatPdb(database, bytes, error)) << error;
    return bytes;
}

TEST(PdbFileTest, SmallDatabaseHasTheseExactBytes) {
    // Offsets traced: 78 header bytes plus three 8-byte entries end at 102, two zero bytes put the
    // 2-byte app-info block at 104 (0x68), the records start at 106 (0x6A), the 3-byte record one
    // ends at 109 (0x6D), and the empty record shares 109 with the last. Each entry's attribute
    // byte ORs in the category: 0x40 | 1 = 0x41, 0x00 | 15 = 0x0F, 0x90 | 2 = 0x92.
    const std::string expected = fromHex(
        // name, NUL-padded to 32 bytes
        "54696E79 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
        // attributes, version, creation, modification, backup, modification number
        "0008 0001 DC52D18E DC5621FA 00000000 00000000"
        // app-info offset, sort-info offset, type, creator, unique id seed, next list, count
        "00000068 00000000 44415441 746D626C 00000000 00000000 0003"
        // record entries: data offset, attributes | category, unique id
        "0000006A 41 000001"
        "0000006D 0F ABCDEF"
        "0000006D 92 000102"
        // the two zero bytes, the app-info block, the records' data
        "0000 4149 6F6E65 7879");
    EXPECT_EQ(formatted(sampleDatabase()), expected);
}

TEST(PdbFileTest, FormatThenParseGivesTheDatabaseBack) {
    struct Case {
        std::string_view name;
        PdbDatabase database;
    };
    // A default database that has only a name.
    PdbDatabase bare;
    bare.name = "B";
    PdbDatabase appInfoOnly = bare;
    appInfoOnly.appInfo = std::string(278, '\x5A');
    PdbDatabase extremes = sampleDatabase();
    extremes.name = std::string(31, '\xE9');
    // Every attribute bit except 0x0001, which marks a resource database and is refused.
    extremes.attributes = 0xFFFE;
    extremes.version = 0xFFFF;
    // A record longer than 65535 bytes with category 15 and the 24-bit id 0xFFFFFF, then an empty
    // record at the end.
    extremes.records.push_back({std::string(70000, '\0'), 0xF0, 15, 0xFFFFFF});
    extremes.records.push_back({"", 0x00, 0, 0});
    PdbDatabase emptyRecords = bare;
    // Three empty records, so all three share one data offset.
    emptyRecords.records.assign(3, PdbRecord{});
    const Case cases[] = {
        {"no records and no app-info block", bare},
        {"an app-info block and no records", appInfoOnly},
        {"empty records", emptyRecords},
        {"the sample", sampleDatabase()},
        {"the largest values of every field", extremes},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PdbDatabase parsed;
        std::string error;
        ASSERT_TRUE(parsePdb(formatted(row.database), parsed, error)) << error;
        // parsePdb must rebuild every field formatPdb wrote, so the whole database is compared.
        EXPECT_EQ(parsed, row.database);
    }
}

// A file laid out by hand, as another program may write it. Record i gets the attribute byte
// 0x40 | i and the unique id i + 1.
struct HandMade {
    std::string nameField = "Hand";
    std::uint16_t attributes = 0x0008;
    std::uint32_t appInfoOffset = 0;
    std::uint32_t sortInfoOffset = 0;
    std::vector<std::uint32_t> offsets{};
    std::optional<std::uint16_t> count{};  // the entries' number when not set
    std::string body{};                    // everything after the record list

    // 32 name bytes plus 46 more header bytes make the 78-byte header, then one 8-byte entry per
    // offset, then the body. Fields the tables never vary are fixed here, among them version 3 and
    // the two times the tests expect back.
    [[nodiscard]] std::string bytes() const {
        std::string out = nameField;
        // Pads with NULs or cuts, so the field is always exactly 32 bytes.
        out.resize(32, '\0');
        out += bigEndian(attributes, 2) + bigEndian(3, 2) + bigEndian(0xDC52D18E, 4) +
               bigEndian(0xDC5621FA, 4) + bigEndian(0xDC000000, 4) + bigEndian(7, 4) +
               bigEndian(appInfoOffset, 4) + bigEndian(sortInfoOffset, 4) + "DATAtmbl" +
               bigEndian(0x1000, 4) + bigEndian(0, 4) +
               bigEndian(count.value_or(static_cast<std::uint16_t>(offsets.size())), 2);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            out += bigEndian(offsets[i], 4) + static_cast<char>(0x40 | i) +
                   bigEndian(static_cast<std::uint32_t>(i + 1), 3);
        }
        return out + body;
    }
};

// Two records end the list at byte 94.
constexpr std::uint32_t kTwoRecordListEnd = 94;

TEST(PdbFileTest, ToleratesWhatDevicesWrite) {
    struct Case {
        std::string_view name;
        HandMade file;
        std::string_view appInfo;
        std::string_view firstRecord;
    };
    constexpr std::uint32_t end = kTwoRecordListEnd;
    // Each body ends in abcde from the first record's offset: record 0 runs up to record 1's
    // offset (abc) and record 1 to the end of the file (de), and record 1's attribute byte 0x41
    // comes back as attributes 0x40 with category 1. An app-info block runs up to the next offset
    // after it, a sort-info block or the first record, and a sort-info block's bytes never appear
    // in appInfo.
    const Case cases[] = {
        {"no two zero bytes before the first block",
         {.appInfoOffset = end, .offsets = {end + 4, end + 7}, .body = "INFOabcde"},
         "INFO",
         "abc"},
        {"other bytes between the list and the first block",
         {.appInfoOffset = end + 5, .offsets = {end + 9, end + 12}, .body = "junk!INFOabcde"},
         "INFO",
         "abc"},
        {"a sort-info block after the app-info block",
         {.appInfoOffset = end + 2,
          .sortInfoOffset = end + 6,
          .offsets = {end + 10, end + 13},
          .body = std::string("\0\0INFOSORTabcde", 15)},
         "INFO",
         "abc"},
        {"a sort-info block before the app-info block",
         {.appInfoOffset = end + 6,
          .sortInfoOffset = end + 2,
          .offsets = {end + 10, end + 13},
          .body = std::string("\0\0SORTINFOabcde", 15)},
         "INFO",
         "abc"},
        {"a sort-info block alone",
         {.sortInfoOffset = end, .offsets = {end + 4, end + 7}, .body = "SORTabcde"},
         "",
         "abc"},
        {"bytes after the NUL of the name",
         {.nameField = std::string("Hand\0\x7F\xFF garbage", 16),
          .offsets = {end, end + 3},
          .body = "abcde"},
         "",
         "abc"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PdbDatabase parsed;
        std::string error;
        ASSERT_TRUE(parsePdb(row.file.bytes(), parsed, error)) << error;
        EXPECT_EQ(parsed.name, "Hand");
        EXPECT_EQ(parsed.version, 3);
        EXPECT_EQ(parsed.creationTime, 0xDC52D18Eu);
        EXPECT_EQ(parsed.type, pdbCode("DATA"));
        EXPECT_EQ(parsed.creator, pdbCode("tmbl"));
        EXPECT_EQ(parsed.appInfo, row.appInfo);
        const std::vector<PdbRecord> records = {{std::string(row.firstRecord), 0x40, 0, 1},
                                                {"de", 0x40, 1, 2}};
        EXPECT_EQ(parsed.records, records);
    }
}

TEST(PdbFileTest, CorruptFilesAreRejectedWithTheReason) {
    struct Case {
        std::string_view name;
        HandMade file;
        std::string_view error;
    };
    constexpr std::uint32_t end = kTwoRecordListEnd;
    // 94 + 11 = 105 bytes; the valid offsets end + 2 and end + 5 are 96 and 99.
    const std::string body("\0\0INFOabcde", 11);  // the file has 105 bytes
    // The record list ends at 78 + 8 × count, so 4 entries end at 110 and 65535 entries at 524358,
    // both beyond 105.
    const Case cases[] = {
        {"a name that fills its field",
         {.nameField = std::string(32, 'N'), .offsets = {end + 2, end + 5}, .body = body},
         "the name has no terminating NUL within its 32 bytes"},
        {"an empty name",
         {.nameField = "", .offsets = {end + 2, end + 5}, .body = body},
         "the database has no name"},
        {"a resource database",
         {.attributes = 0x0009, .offsets = {end + 2, end + 5}, .body = body},
         "attribute 0x0001 marks a resource database, not a record database"},
        {"a record count larger than the file",
         {.offsets = {end + 2, end + 5}, .count = 4, .body = body},
         "the record list of 4 entries ends at byte 110, beyond the end of the file (105 bytes)"},
        {"the largest record count in a small file",
         {.offsets = {end + 2, end + 5}, .count = 0xFFFF, .body = body},
         "the record list of 65535 entries ends at byte 524358, beyond the end of the file (105 "
         "bytes)"},
        {"a record offset beyond the end",
         {.offsets = {end + 2, 1234}, .body = body},
         "record 1: data offset 1234 beyond the end of the file (105 bytes)"},
        {"the largest record offset",
         {.offsets = {0xFFFFFFFF, end + 5}, .body = body},
         "record 0: data offset 4294967295 beyond the end of the file (105 bytes)"},
        {"a record offset inside the record list",
         {.offsets = {end - 8, end + 5}, .body = body},
         "record 0: data offset 86 inside the header or record list (which end at byte 94)"},
        {"descending record offsets",
         {.offsets = {end + 5, end + 2}, .body = body},
         "record 1: data offset 96 before that of record 0 (99)"},
        {"an app-info offset after the first record",
         {.appInfoOffset = end + 6, .offsets = {end + 5, end + 8}, .body = body},
         "app-info offset 100 after the first record's data (offset 99)"},
        {"an app-info offset beyond the end",
         {.appInfoOffset = 106, .offsets = {end + 2, end + 5}, .body = body},
         "app-info offset 106 beyond the end of the file (105 bytes)"},
        {"an app-info offset inside the header",
         {.appInfoOffset = 40, .offsets = {end + 2, end + 5}, .body = body},
         "app-info offset 40 inside the header or record list (which end at byte 94)"},
        {"a sort-info offset beyond the end",
         {.sortInfoOffset = 0x80000000, .offsets = {end + 2, end + 5}, .body = body},
         "sort-info offset 2147483648 beyond the end of the file (105 bytes)"},
        {"a sort-info offset after the first record",
         {.sortInfoOffset = end + 6, .offsets = {end + 2, end + 5}, .body = body},
         "sort-info offset 100 after the first record's data (offset 96)"},
    };
    // Every failing parse must leave its output as it was.
    PdbDatabase untouched;
    untouched.name = "untouched";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PdbDatabase out = untouched;
        std::string error;
        EXPECT_FALSE(parsePdb(row.file.bytes(), out, error));
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(out, untouched);
    }
}

// The last record runs to the end of the file, so a file cut inside it is still a valid file
// with a shorter last record; every other cut must be refused.
TEST(PdbFileTest, EveryTruncationIsRejectedOrParsesAsTheShorterFile) {
    const std::string whole = formatted(sampleDatabase());
    // The sample has 111 bytes and its last record 2, so lastRecordAt is 109; cuts at 109 and 110
    // parse with a last record of 0 and 1 bytes, and every shorter cut fails.
    const std::size_t lastRecordAt = whole.size() - sampleDatabase().records.back().data.size();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "first " << length << " bytes");
        PdbDatabase parsed;
        std::string error;
        const bool ok = parsePdb(std::string_view(whole).substr(0, length), parsed, error);
        ASSERT_EQ(ok, length >= lastRecordAt) << error;
        if (!ok) {
            // A refusal always comes with a reason.
            EXPECT_FALSE(error.empty());
            continue;
        }
        PdbDatabase expected = sampleDatabase();
        expected.records.back().data.resize(length - lastRecordAt);
        EXPECT_EQ(parsed, expected);
    }
}

TEST(PdbFileTest, ReadsTheDeviceFile) {
    PdbDatabase device;
    std::string error;
    ASSERT_TRUE(readPdbFile(TAMBRELL_TEST_DATA "/palm/DatebookDB.pdb", device, error)) << error;
    EXPECT_EQ(device.name, "DatebookDB");
    EXPECT_EQ(device.type, pdbCode("DATA"));
    EXPECT_EQ(device.creator, pdbCode("date"));
    EXPECT_EQ(device.attributes, 0x0008);
    EXPECT_EQ(device.creationTime, 0xDC52D18Eu);
    EXPECT_EQ(device.appInfo.size(), 280u);
    ASSERT_EQ(device.records.size(), 3u);
    const std::uint32_t ids[] = {0xD67004, 0x22E001, 0x22E002};
    const std::size_t sizes[] = {23, 15, 15};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "record " << i);
        EXPECT_EQ(device.records[i].attributes, 0x40);
        EXPECT_EQ(device.records[i].category, 0);
        EXPECT_EQ(device.records[i].uniqueId, ids[i]);
        EXPECT_EQ(device.records[i].data.size(), sizes[i]);
    }
    // The first record's 23 bytes end in these 7, from offset 16.
    EXPECT_EQ(device.records[0].data.substr(16), std::string("Test 3\0", 7));

    PdbDatabase again;
    // Reformatting the parsed device file and parsing again must give the same database, so
    // formatPdb keeps everything parsePdb reads from a real file.
    ASSERT_TRUE(parsePdb(formatted(device), again, error)) << error;
    EXPECT_EQ(again, device);
}

TEST(PdbFileTest, RefusesWhatTheFileCannotHold) {
    struct Case {
        std::string_view name;
        void (*change)(PdbDatabase&);
        std::string_view error;  // empty: the database is written
    };
    const Case cases[] = {
        {"65,535 records", [](PdbDatabase& d) { d.records.resize(65535); }, ""},
        {"65,536 records", [](PdbDatabase& d) { d.records.resize(65536); },
         "65536 records; a database holds at most 65535"},
        {"a name of 31 bytes", [](PdbDatabase& d) { d.name.assign(31, 'n'); }, ""},
        {"a name of 32 bytes", [](PdbDatabase& d) { d.name.assign(32, 'n'); },
         "the name \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\" has 32 bytes; at most 31 fit"},
        {"an empty name", [](PdbDatabase& d) { d.name.clear(); }, "the database has no name"},
        {"a NUL in the name", [](PdbDatabase& d) { d.name = std::string("a\0b", 3); },
         "the name contains a NUL byte"},
        {"the resource attribute", [](PdbDatabase& d) { d.attributes = 0x0001; },
         "attribute 0x0001 marks a resource database, which a record file cannot be"},
        {"a unique id above 24 bits", [](PdbDatabase& d) { d.records[2].uniqueId = 0x1000000; },
         "record 2: unique id 0x01000000 does not fit in 24 bits"},
        {"category 16", [](PdbDatabase& d) { d.records[1].category = 16; },
         "record 1: category 16 is above 15"},
        {"attributes in the category's bits",
         [](PdbDatabase& d) { d.records[0].attributes = 0x41; },
         "record 0: attributes 0x41 reach into the category's four bits"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PdbDatabase database = sampleDatabase();
        row.change(database);
        // A sentinel: a refused database must leave bytes as it was.
        std::string bytes = "unchanged";
        std::string error;
        EXPECT_EQ(formatPdb(database, bytes, error), row.error.empty());
        EXPECT_EQ(error, row.error);
        if (!row.error.empty()) {
            EXPECT_EQ(bytes, "unchanged");
        }
    }
}

TEST(PdbFileTest, PalmSecondsCountFrom1904) {
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    // Palm seconds are Unix seconds plus 2082844800, so 2212122495 + 2082844800 = 0xFFFFFFFF;
    // results below 0 become 0 and results above 0xFFFFFFFF become 0xFFFFFFFF, including at both
    // int64 extremes, where adding the offset would overflow.
    const struct {
        std::int64_t unixSeconds;
        std::uint32_t palm;
    } cases[] = {
        {0, 2082844800},           // 1970-01-01
        {-2082844800, 0},          // 1904-01-01, the first date
        {1613520000, 3696364800},  // 2021-02-17
        {2212122495, 0xFFFFFFFF},  // 2040-02-06 06:28:15, the last date
        {-2082844801, 0},          // before 1904
        {2212122496, 0xFFFFFFFF},  // after the last date
        {-kInt64Max - 1, 0},      {kInt64Max, 0xFFFFFFFF},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(palmSecondsFromUnix(row.unixSeconds), row.palm) << row.unixSeconds;
    }
}

TEST(PdbFileTest, WrittenFileReplacesTheEarlierOneAndReadsBack) {
    TempDir dir;
    const std::string path = dir.file("Tiny.pdb");
    writeBytes(path, "an earlier file");
    std::string error;
    ASSERT_TRUE(writePdbFile(path, sampleDatabase(), error)) << error;
    EXPECT_EQ(readBytes(path), formatted(sampleDatabase()));
    PdbDatabase read;
    ASSERT_TRUE(readPdbFile(path, read, error)) << error;
    EXPECT_EQ(read, sampleDatabase());
    // One file in the folder, so no temporary file from the write remains.
    const std::vector<DirectoryEntry> files = findFiles(dir.path(), "*");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "Tiny.pdb");
}

TEST(PdbFileTest, FailedWriteLeavesTheEarlierFileAndNoTemporary) {
    struct Case {
        std::string_view name;
        std::string_view target;     // inside the test's folder
        std::string_view directory;  // made before the write, empty for none
        bool refusedDatabase;
        std::string_view errorStart;  // for a refused database: the path
        std::optional<FileOperation> failing = std::nullopt;
    };
    const Case cases[] = {
        {"a folder under a plain file", "plain/Tiny.pdb", "", false, "cannot create "},
        {"a database the file cannot hold", "Tiny.pdb", "", true, ""},
        {"a target that is a folder", "Folder.pdb", "Folder.pdb", false, "cannot rename "},
        {"a write that fails", "Tiny.pdb", "", false, "cannot write ", FileOperation::Write},
        {"a flush to disk that fails", "Tiny.pdb", "", false, "cannot write ",
         FileOperation::Flush},
        {"a rename that fails", "Tiny.pdb", "", false, "cannot rename ", FileOperation::Rename},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        writeBytes(dir.file("plain"), "a plain file");
        writeBytes(dir.file("Tiny.pdb"), "an earlier file");
        if (!row.directory.empty()) {
            ASSERT_TRUE(std::filesystem::create_directory(dir.file(row.directory)));
        }
        PdbDatabase database = sampleDatabase();
        if (row.refusedDatabase) {
            // An empty name makes formatPdb refuse the database.
            database.name.clear();
        }
        const std::string path = dir.file(row.target);
        std::string error;
        if (row.failing) {
            failFileOperation(*row.failing, "Tiny.pdb");
        }
        EXPECT_FALSE(writePdbFile(path, database, error));
        // Cleared at once, so the fault cannot reach the checks below or the next row.
        clearFileFaults();
        // A refused database's error starts with the path and a colon; the other failures start
        // with what could not be done.
        const std::string start = row.refusedDatabase ? path + ": " : std::string(row.errorStart);
        EXPECT_TRUE(error.starts_with(start)) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(readBytes(dir.file("plain")), "a plain file");
        EXPECT_EQ(readBytes(dir.file("Tiny.pdb")), "an earlier file");
        // findFiles must count two, plain and Tiny.pdb, so no temporary file survives the failure.
        EXPECT_EQ(findFiles(dir.path(), "*").size(), 2u);
    }
}

TEST(PdbFileTest, ReadErrorsNameTheFile) {
    TempDir dir;
    const std::string corrupt = dir.file("Corrupt.pdb");
    writeBytes(corrupt, "too short");
    const std::string missing = dir.file("Missing.pdb");
    PdbDatabase out;
    std::string error;
    EXPECT_FALSE(readPdbFile(corrupt, out, error));
    // 9 bytes fail the 78-byte header check, and the path comes before the parse error.
    EXPECT_EQ(error, corrupt + ": the file has 9 bytes, fewer than the 78 of a header");
    EXPECT_FALSE(readPdbFile(missing, out, error));
    // A file that cannot be opened gives cannot read, the path and the system's error text.
    EXPECT_EQ(error, "cannot read " + missing + ": No such file or directory");
}

}  // namespace
}  // namespace tambrell
