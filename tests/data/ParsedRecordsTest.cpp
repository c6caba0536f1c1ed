#include "conduit/data/ParsedRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tambrell {
namespace {

// Record texts over several batches, whole ones and cut ones in turn, and the file framing them.
struct Records {
    std::vector<std::string> texts;
    std::string contents;

    explicit Records(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string number = std::to_string(i);
            texts.push_back(i % 3 == 0 ? "\"" + number + "\";\"Cut\""
                                       : "\"" + number + "\";\"Name " + number +
                                             "\";\"D\";\"1\";\"T\";\"0\";\"Subject " + number +
                                             "\";\"01.03.2000\";\"01.03.2000\"");
            contents += frameRecord(texts.back());
        }
    }
};

TEST(ParsedRecordsTest, GivesEveryRecordInFileOrderParsedFromAnEmptyRow) {
    const Records file(2 * ParsedRecords::kBatchSize + 7);
    ParsedRecords records(file.contents);
    for (const std::string& text : file.texts) {
        const ParsedRecords::Record* record = records.next();
        ASSERT_NE(record, nullptr) << text;
        EXPECT_EQ(record->text, text);
        ExportRow expected;
        expected.parse(text);
        EXPECT_TRUE(record->row == expected) << text;
    }
    EXPECT_EQ(records.next(), nullptr);
    EXPECT_EQ(records.next(), nullptr) << "the end stays the end";
}

// A walk that stops early, even before the first record or with both batches full, must not wait
// for the parsing thread to finish the file.
TEST(ParsedRecordsTest, AWalkMayStopAfterAnyRecord) {
    const Records file(5 * ParsedRecords::kBatchSize);
    for (const std::size_t stop : {std::size_t{0}, std::size_t{1}, ParsedRecords::kBatchSize,
                                   3 * ParsedRecords::kBatchSize + 1}) {
        ParsedRecords records(file.contents);
        for (std::size_t i = 0; i < stop; ++i) {
            ASSERT_NE(records.next(), nullptr) << "stop " << stop;
        }
    }
    ParsedRecords nothing("");
    EXPECT_EQ(nothing.next(), nullptr);
}

}  // namespace
}  // namespace tambrell
