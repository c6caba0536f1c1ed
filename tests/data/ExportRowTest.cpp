/*
 * Tests how ExportRow reads and writes the 21 quoted, semicolon-separated fields of a record.
 * parse fills the fields in order: numbers keep their low 16 bits (tentative its low 8),
 * categories are split at commas, and a text ends at a quote followed by a semicolon. format must
 * give back what parse read, clear must give the default row, and shortNameOf must agree with
 * parse on every input, even on a record cut short.
 */
#include "conduit/data/ExportRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tambrell {
namespace {

// "-1" in the last field reads as tentative 0xFF, and formatting with record number 7 must give
// these bytes again.
const std::string kRecord =
    "\"7\";\"Anna Beispiel\";\"Beispiel, Anna\";\"2\";\"Termin\";\"48\";\"Besprechung\";"
    "\"01.03.2000\";\"03.03.2000\";\"10:00:00\";\"Vertrieb,Technik\";\"0\";\"\";\"E1\";"
    "\"01.03.2000\";\"01.03.2000\";\"09:00:00\";\"Raum 1\";\"ABE\";\"Notiz\";\"-1\"";

TEST(ExportRowTest, ParsesEveryField) {
    ExportRow row;
    row.parse(kRecord);
    EXPECT_EQ(row.recordNumber, 7);
    EXPECT_EQ(row.fullName, "Anna Beispiel");
    EXPECT_EQ(row.displayName, "Beispiel, Anna");
    EXPECT_EQ(row.dayCount, 2);
    EXPECT_EQ(row.typeText, "Termin");
    EXPECT_EQ(row.flags, 48);
    EXPECT_EQ(row.subject, "Besprechung");
    EXPECT_EQ(row.firstDate, "01.03.2000");
    EXPECT_EQ(row.lastDate, "03.03.2000");
    EXPECT_EQ(row.endTime, "10:00:00");
    EXPECT_EQ(row.categoryNames, (std::vector<std::string>{"Vertrieb", "Technik"}));
    EXPECT_EQ(row.entryNumber, "E1");
    EXPECT_EQ(row.entryDate, "01.03.2000");
    EXPECT_EQ(row.startTime, "09:00:00");
    EXPECT_EQ(row.furtherText1, "Raum 1");
    EXPECT_EQ(row.shortName, "ABE");
    EXPECT_EQ(row.furtherText2, "Notiz");
    EXPECT_EQ(row.tentative, 0xFF);
}

// A walk parses every record into one row; what one record left must not reach the next.
TEST(ExportRowTest, ClearingGivesTheEmptyRowWhateverWasParsed) {
    // Each field holds its own number, from 1 up, so after parsing no field can be left at its
    // default.
    std::string everyFieldSet;
    for (int field = 0; field < ExportRow::kFieldCount; ++field) {
        everyFieldSet += (field == 0 ? "\"" : ";\"") + std::to_string(field + 1) + "\"";
    }
    ExportRow row;
    row.parse(everyFieldSet);
    // Makes sure the parse changed the row, otherwise the check after clear would prove nothing.
    ASSERT_FALSE(row == ExportRow{});
    row.clear();
    EXPECT_TRUE(row == ExportRow{});
}

TEST(ExportRowTest, FormatWritesWhatParseReads) {
    ExportRow row;
    row.parse(kRecord);
    EXPECT_EQ(row.format(7), kRecord);
}

// A record whose fields are all the same text, with one field replaced.
std::string recordWith(int field, const std::string& value) {
    std::string text;
    for (int i = 0; i < ExportRow::kFieldCount; ++i) {
        text += (i == 0 ? "\"" : ";\"") + (i == field ? value : std::string("1")) + "\"";
    }
    return text;
}

TEST(ExportRowTest, FieldValues) {
    struct Case {
        const char* name;
        std::string text;
        std::function<bool(const ExportRow&)> holds;
    };
    // 70000 - 65536 = 4464; 18446744073709551617 is 2^64 + 1, whose low bits are 1; 257 - 256 = 1.
    const Case cases[] = {
        {"numbers are cut to 16 bits", recordWith(0, "70000"),
         [](const ExportRow& r) { return r.recordNumber == 4464; }},
        {"minus one in 16 bits", recordWith(5, "-1"),
         [](const ExportRow& r) { return r.flags == 0xFFFF; }},
        {"a number's tail is ignored", recordWith(3, " 12x"),
         [](const ExportRow& r) { return r.dayCount == 12; }},
        {"no number is 0", recordWith(11, "abc"),
         [](const ExportRow& r) { return r.unusedNumber == 0; }},
        {"a very long number keeps its low bits", recordWith(3, "18446744073709551617"),
         [](const ExportRow& r) { return r.dayCount == 1; }},
        {"tentative is cut to 8 bits", recordWith(20, "257"),
         [](const ExportRow& r) { return r.tentative == 1; }},
        {"empty categories give no name", recordWith(10, ""),
         [](const ExportRow& r) { return r.categoryNames.empty(); }},
        {"a trailing comma gives an empty last name", recordWith(10, "A,"),
         [](const ExportRow& r) {
             return r.categoryNames == std::vector<std::string>{"A", ""};
         }},
        {"empty names between commas count", recordWith(10, ",,B"),
         [](const ExportRow& r) {
             return r.categoryNames == std::vector<std::string>{"", "", "B"};
         }},
        {"a quote inside a text stays", recordWith(6, "say \"hi\" now"),
         [](const ExportRow& r) { return r.subject == "say \"hi\" now"; }},
        {"a quote and semicolon end a text early", recordWith(6, "a\";b"),
         [](const ExportRow& r) { return r.subject == "a" && r.firstDate == "1"; }},
        {"the last field ends at its first quote", recordWith(20, "-1\"x"),
         [](const ExportRow& r) { return r.tentative == 0xFF; }},
        {"Windows-1252 bytes pass unchanged", recordWith(1, "J\xFCrgen M\xF6\xDF"),
         [](const ExportRow& r) { return r.fullName == "J\xFCrgen M\xF6\xDF"; }},
        {"fields after the 21st are ignored", recordWith(99, "") + ";\"X\";\"Y\"",
         [](const ExportRow& r) { return r.furtherText2 == "1" && r.tentative == 1; }},
        {"text before the first quote is skipped", "xx" + recordWith(1, "Name"),
         [](const ExportRow& r) { return r.fullName == "Name"; }},
        {"a short name ends early like any text", recordWith(18, "XY\";Z"),
         [](const ExportRow& r) { return r.shortName == "XY" && r.furtherText2 == "1"; }},
    };
    for (const Case& c : cases) {
        ExportRow row;
        row.parse(c.text);
        EXPECT_TRUE(c.holds(row)) << c.name;
        // Every case also checks that shortNameOf finds the same short name without a full parse.
        EXPECT_EQ(ExportRow::shortNameOf(c.text), row.shortName) << c.name;
    }
}

TEST(ExportRowTest, FieldsTheTextDoesNotReachKeepTheirEarlierValues) {
    ExportRow row;
    row.parse(kRecord);
    // Emptied by hand; the three-field record below does not reach the categories, so they must
    // stay empty.
    row.categoryNames.clear();
    row.parse("\"8\";\"Bert Muster\";\"Muster, Bert\"");
    EXPECT_EQ(row.recordNumber, 8);
    EXPECT_EQ(row.fullName, "Bert Muster");
    EXPECT_EQ(row.subject, "Besprechung");
    EXPECT_EQ(row.shortName, "ABE");
    EXPECT_TRUE(row.categoryNames.empty());
}

TEST(ExportRowTest, EveryCutOfARecordParsesWithinItsBounds) {
    // Every cut of the record, from the empty one to the whole, must parse without reading past
    // its end.
    for (std::size_t length = 0; length <= kRecord.size(); ++length) {
        const std::string_view cut = std::string_view(kRecord).substr(0, length);
        ExportRow row;
        row.parse(cut);
        EXPECT_LE(row.fullName.size(), length);
        EXPECT_EQ(ExportRow::shortNameOf(cut), row.shortName) << "cut at " << length;
    }
    ExportRow row;
    // Without the final quote, the last field is read as "-", which gives 0.
    row.parse(kRecord.substr(0, kRecord.size() - 1));
    EXPECT_EQ(row.tentative, 0) << "the run stops before the last character, so \"-1 reads as -";
    // An empty first field gives record number 0.
    row.parse("\"\"");
    EXPECT_EQ(row.recordNumber, 0);
}

}  // namespace
}  // namespace tambrell
