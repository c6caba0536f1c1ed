#include "conduit/data/WritableRecord.h"

#include <utility>

#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"

namespace tambrell {

namespace {

constexpr int kCategoryField = 10;
constexpr int kSubjectField = 6;
constexpr int kShortNameField = 18;
constexpr std::string_view kFieldSeparator = "\";";

constexpr bool scramblesIntoEndMarker(char plain, std::size_t position) {
    const char key = kScrambleKey[position % kScrambleKey.size()];
    return kEndMarker.find(static_cast<char>(plain ^ key)) != std::string_view::npos;
}

constexpr bool blankOrUnderscoreFitsEveryPosition() {
    for (std::size_t position = 0; position < kScrambleKey.size(); ++position) {
        if (scramblesIntoEndMarker(' ', position) && scramblesIntoEndMarker('_', position)) {
            return false;
        }
    }
    return true;
}
// A replaced byte that scrambles into no byte of the marker can be part of no marker, so one
// change removes one marker and makes no new one.
static_assert(blankOrUnderscoreFitsEveryPosition());

char replacementAt(std::size_t position) {
    return scramblesIntoEndMarker(' ', position) ? '_' : ' ';
}

std::vector<std::pair<int, std::string*>> textFields(ExportRow& row) {
    std::vector<std::pair<int, std::string*>> fields = {
        {1, &row.fullName},      {2, &row.displayName}, {4, &row.typeText},
        {6, &row.subject},       {7, &row.firstDate},   {8, &row.lastDate},
        {9, &row.endTime},       {12, &row.unusedText}, {13, &row.entryNumber},
        {14, &row.unusedDate},   {15, &row.entryDate},  {16, &row.startTime},
        {17, &row.furtherText1}, {18, &row.shortName},  {19, &row.furtherText2}};
    for (std::string& name : row.categoryNames) {
        fields.emplace_back(kCategoryField, &name);
    }
    return fields;
}

std::size_t replaceQuotesBeforeSemicolons(std::string& value) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < value.size(); ++i) {
        if (value[i] == '"' && value[i + 1] == ';') {
            value[i] = '\'';
            ++count;
        }
    }
    return count;
}

void replaceQuotesBeforeSemicolons(ExportRow& row, std::vector<std::string>& changes) {
    for (const auto& [field, value] : textFields(row)) {
        if (const std::size_t count = replaceQuotesBeforeSemicolons(*value); count > 0) {
            changes.push_back("field " + std::to_string(field) + ": " + std::to_string(count) +
                              " \" before ; written as '");
        }
    }
}

// Once no value holds a quote before a semicolon, every one is a field's end.
int fieldAt(std::string_view text, std::size_t position) {
    int field = 0;
    for (std::size_t end = text.find(kFieldSeparator); end < position;
         end = text.find(kFieldSeparator, end + 1)) {
        ++field;
    }
    return field;
}

// Breaks every end marker that the scrambled text holds; false when one lies in the short name.
bool breakEndMarkers(std::string& text, std::vector<std::string>& changes) {
    std::string body(text.size(), '\0');
    scrambleBytes(text.data(), body.data(), kScrambleKey, text.size());
    for (std::size_t at = body.find(kEndMarker); at != std::string::npos;
         at = body.find(kEndMarker, at + 1)) {
        const int field = fieldAt(text, at);
        if (field == kShortNameField) {
            return false;
        }
        const std::size_t position = at + kEndMarker.size() - 1;
        text[position] = replacementAt(position);
        scrambleBytes(text.data() + position, body.data() + position,
                      kScrambleKey.substr(position % kScrambleKey.size()), 1);
        changes.push_back("byte " + std::to_string(position) + " (field " + std::to_string(field) +
                          ") written as '" + text[position] +
                          "': the record held the end marker there");
    }
    return true;
}

}  // namespace

bool makeWritableRecord(ExportRow row, std::int64_t recordNumber, WritableRecord& record) {
    record.changes.clear();
    replaceQuotesBeforeSemicolons(row, record.changes);
    // Each blank carries the short name one key position on; after as many as the key is long
    // it stands where it started.
    for (std::size_t blanks = 0; blanks < kScrambleKey.size(); ++blanks) {
        record.text = row.format(recordNumber);
        std::vector<std::string> markerChanges;
        if (breakEndMarkers(record.text, markerChanges)) {
            if (blanks > 0) {
                record.changes.push_back("field " + std::to_string(kSubjectField) + ": " +
                                         std::to_string(blanks) +
                                         " blank(s) appended: the short name held the end marker");
            }
            record.changes.insert(record.changes.end(), markerChanges.begin(), markerChanges.end());
            return true;
        }
        row.subject += ' ';
    }
    record.changes.push_back("not written: the short name holds the end marker wherever it stands");
    return false;
}

}  // namespace tambrell
