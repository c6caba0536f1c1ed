// Writes back one handheld entry whose texts come from the input: its description, the handheld
// user's names and categories, and the group's name, any bytes but zero, quotes and semicolons
// included. The group file written must read back as what was written: the colleague's record
// unchanged, then the one entry with every field as given, except for the changes the writer
// makes so that the format holds (an apostrophe for a quote before a semicolon, a blank or an
// underscore where the scrambled record held the end marker, blanks after the subject).
//
// Input: the texts separated by zero bytes, in the order description, full name, display name,
// short name, categories (separated by commas), group; a first byte that chooses a private
// entry (bit 0) and an untimed entry over many days (bit 1).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/CalendarReadBack.h"
#include "conduit/handheld/DatebookRecord.h"
#include "platform/FileSystem.h"
#include "platform/TraceLog.h"

using namespace tambrell;

namespace {

const CalendarDate kToday{2000, 3, 1};
constexpr std::size_t kSubjectLength = 36;
constexpr std::size_t kCategoryTextLength = 63;
// A record of a colleague from long before the window: it must come back as it is.
constexpr std::string_view kColleague =
    R"("1";"Bert Mueller";"Mueller, Bert";"0";"Termin";"16";"Geheim";"12.05.1990";)"
    R"("12.05.1990";"11:00:00";"Labor";"7";"x";"E1";"12.05.1990";"12.05.1990";"10:00:00";"";)"
    R"("BMU";"";"0")";

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

const char* const kFileNames[] = {"group.db", "group.bak", "group.tmp"};

const std::string& workFolder();

void removeWorkFolder() {
    for (const char* name : kFileNames) {
        removeFile(workFolder() + "/" + name);
    }
    rmdir(workFolder().c_str());
}

const std::string& workFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/writeback.XXXXXX";
        require(mkdtemp(pattern.data()) != nullptr, "cannot make a work folder");
        return pattern;
    }();
    return folder;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

struct Input {
    bool isPrivate = false;
    bool untimedSpan = false;
    std::string description;
    ExportRow user;  // the handheld user's names and categories
    std::string group;
};

Input readInput(std::string_view data) {
    Input input;
    if (!data.empty()) {
        input.isPrivate = (data[0] & 1) != 0;
        input.untimedSpan = (data[0] & 2) != 0;
        data.remove_prefix(1);
    }
    std::vector<std::string> texts = split(data, '\0');
    texts.resize(6);
    input.description = texts[0];
    input.user.fullName = texts[1];
    input.user.displayName = texts[2];
    // The colleague's short name would make the user the colleague, with the colleague's names.
    input.user.shortName = texts[3].empty() || texts[3] == "BMU" ? "ABE" : texts[3];
    input.user.categoryNames = split(texts[4], ',');
    input.group = texts[5];
    return input;
}

DatebookRecord handheldRecord(const Input& input) {
    DatebookRecord record;
    record.description = input.description;
    if (input.untimedSpan) {
        record.startHour = record.startMinute = record.endHour = record.endMinute = 0xFF;
        record.date = HandheldDate::fromText("10.12.1999");
        record.repeat = DatebookRecord::Repeat{};
        record.repeat->typeByte = static_cast<std::uint8_t>(RepeatType::Daily);
        record.repeat->end = HandheldDate::fromText("31.03.2001");
    } else {
        record.startHour = 9;
        record.endHour = 10;
        record.date = HandheldDate::fromText("15.03.2000");
    }
    return record;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ",") + names[i];
    }
    return text;
}

// The record the write-back is asked to write, before any change for the format.
ExportRow expectedRow(const Input& input) {
    ExportRow row;
    row.fullName = input.user.fullName;
    row.displayName = input.user.displayName;
    row.shortName = input.user.shortName;
    row.subject =
        input.description.substr(0, input.description.find('\n')).substr(0, kSubjectLength);
    row.typeText = input.untimedSpan ? "Veranstaltung" : "Termin";
    row.firstDate = input.untimedSpan ? "10.12.1999" : "15.03.2000";
    row.lastDate = input.untimedSpan ? "31.03.2001" : "15.03.2000";
    row.dayCount = input.untimedSpan ? 478 : 1;
    row.startTime = input.untimedSpan ? "00:00:00" : "09:00:00";
    row.endTime = input.untimedSpan ? "23:59:00" : "10:00:00";
    row.categoryNames = {joined(input.user.categoryNames).substr(0, kCategoryTextLength)};
    row.entryNumber = "666";
    row.unusedDate = row.firstDate;
    row.entryDate = row.firstDate;
    row.furtherText1 = "1";
    row.furtherText2 = input.group;
    return row;
}

// The changes the writer may make: an apostrophe for a quote before a semicolon, a blank or an
// underscore in place of a byte, and in the subject blanks at the end.
bool sameButForTheWritersChanges(const std::string& expected, const std::string& written,
                                 bool blanksMayFollow) {
    if (written.size() < expected.size() ||
        (written.size() > expected.size() && !blanksMayFollow) ||
        written.find_first_not_of(' ', expected.size()) != std::string::npos) {
        return false;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool quoteBeforeSemicolon =
            expected[i] == '"' && i + 1 < expected.size() && expected[i + 1] == ';';
        const bool allowed = written[i] == expected[i] ||
                             (quoteBeforeSemicolon && written[i] == '\'') || written[i] == ' ' ||
                             written[i] == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

void checkEntry(const ExportRow& expected, const ExportRow& written) {
    require(written.recordNumber == 2, "the entry is numbered after the colleague's record");
    require(written.dayCount == expected.dayCount, "day count");
    require(written.flags == (expected.typeText == "Termin" ? 0 : 2), "flag word");
    require(written.unusedNumber == 0 && written.unusedText.empty(), "fields 11 and 12");
    require(written.tentative == 0, "tentative");
    const std::string writtenCategories = joined(written.categoryNames);
    const std::pair<const std::string&, const std::string&> texts[] = {
        {expected.fullName, written.fullName},
        {expected.displayName, written.displayName},
        {expected.typeText, written.typeText},
        {expected.firstDate, written.firstDate},
        {expected.lastDate, written.lastDate},
        {expected.endTime, written.endTime},
        {expected.categoryNames[0], writtenCategories},
        {expected.entryNumber, written.entryNumber},
        {expected.unusedDate, written.unusedDate},
        {expected.entryDate, written.entryDate},
        {expected.startTime, written.startTime},
        {expected.furtherText1, written.furtherText1},
        {expected.shortName, written.shortName},
        {expected.furtherText2, written.furtherText2},
    };
    for (const auto& [want, got] : texts) {
        require(sameButForTheWritersChanges(want, got, false), "a text field read back changed");
    }
    require(sameButForTheWritersChanges(expected.subject, written.subject, true),
            "the subject read back changed");
}

// The group file holds the colleague's record; the handheld user gets the input's names and
// categories, as a load of an earlier record of the user would give them.
void writeBack(const Input& input, const std::string& path) {
    {
        auto file = File::open(path, "wb");
        require(file != nullptr && file->write(frameRecord(kColleague)),
                "cannot write the group file");
    }
    Settings settings;
    settings.applyDefaults();
    settings.showPrivate = "2";
    settings.yearlyExport = "1";
    settings.group = input.group;
    // A short window, 20.02.2000 to 31.03.2000, keeps the entry over many days quick to expand.
    settings.newEntryDays = "30";

    ExportFile file(path, TraceLog::none());
    file.setUserShortName(input.user.shortName);
    require(file.Open("rb+", ShareMode::DenyNone) && file.Load(settings, nullptr),
            "cannot load the group file");
    file.categories().addNames(input.user.categoryNames);
    file.allEmployees().registerByCategories(file.categories(), input.user);
    CalendarReadBack readBack(file, settings, kToday);
    readBack.registerHandheldUser();
    readBack.convert(handheldRecord(input),
                     input.isPrivate ? CalendarReadBack::kPrivateAttribute : 0);
    require(file.WriteBack(settings, CalendarReadBack::window(settings, kToday)),
            "the write-back failed");
}

std::vector<std::string> plainRecords(const std::string& path) {
    std::string contents;
    const auto file = File::open(path, "rb");
    require(file != nullptr && file->readAll(contents), "cannot read the written file");
    RecordReader reader(contents);
    std::vector<std::string> texts;
    std::string_view body;
    while (reader.next(body)) {
        std::string& plain = texts.emplace_back(body.size(), '\0');
        scrambleBytes(body.data(), plain.data(), kScrambleKey, body.size());
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = readInput(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string path = workFolder() + "/" + kFileNames[0];
    // Registered after the folder's name is made, so that it runs before the name is destroyed.
    static const bool cleanedUpAtExit = std::atexit(removeWorkFolder) == 0;
    require(cleanedUpAtExit, "cannot arrange to remove the work folder");
    writeBack(input, path);
    const std::vector<std::string> texts = plainRecords(path);
    require(texts.size() == 2, "the file holds the colleague's record and the entry");
    require(texts[0] == kColleague, "the colleague's record is as it was");
    ExportRow written;
    written.parse(texts[1]);
    require(written.format(written.recordNumber) == texts[1], "the entry reads back as written");
    checkEntry(expectedRow(input), written);
    return 0;
}
