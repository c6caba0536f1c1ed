#include "conduit/data/ExportFile.h"

#include <algorithm>
#include <cerrno>

#include "conduit/data/ExportRow.h"
#include "conduit/data/ParsedRecords.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/RecordRow.h"
#include "conduit/data/RewriteOutput.h"
#include "conduit/data/Settings.h"
#include "conduit/data/WritableRecord.h"
#include "conduit/data/YearlyRepeatIndex.h"
#include "platform/FileSystem.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

constexpr std::size_t kMaxPrivateNameLength = 36;
constexpr std::uint16_t kKindBits = 0x0F;
constexpr std::uint16_t kAnniversaryKind = 1;
constexpr std::size_t kMaxCategoryTextLength = 63;
constexpr const char* kUnknownEmployeeCategory = "Palm";

// A source that starts with a quote is taken for plain text being written, and echoed itself;
// else it is being read, and its plain side is echoed.
bool echoesSource(const char* source, std::size_t length) {
    return length > 0 && source[0] == '"';
}

std::string categoryText(const Employee* employee) {
    if (employee == nullptr) {
        return kUnknownEmployeeCategory;
    }
    std::string text;
    const std::vector<std::string>& names = *employee->categoryNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : ",";
        text += names[i];
    }
    return text.substr(0, kMaxCategoryTextLength);
}

// The days and categories of one entry stand together after the write-back's sort and are written
// as one record. The employee belongs to the comparison: a meeting that ends one employee's
// entries and starts the next one's is the same text twice, but two entries.
bool isSameEntry(const EntryTexts& a, const EntryTexts& b) {
    return a.firstDate() == b.firstDate() && a.lastDate() == b.lastDate() &&
           a.subject() == b.subject() && a.shortName() == b.shortName();
}

ExportRow rowForWriteBack(const Appointment& a, const std::string& categories) {
    const EntryTexts& t = a.texts();
    ExportRow row;
    row.fullName = t.fullName();
    row.displayName = t.displayName();
    row.dayCount = a.dayCount;
    row.typeText = t.typeText();
    row.flags = a.flags;
    row.subject = t.subject();
    row.firstDate = t.firstDate();
    row.lastDate = t.lastDate();
    row.endTime = t.endTime();
    row.categoryNames = {categories};
    row.entryNumber = t.entryNumber();
    // The entry's first day, not the first day the model holds of it: a reader expands the
    // record from here over the days between its first and last date.
    row.unusedDate = t.firstDate();
    row.entryDate = t.firstDate();
    row.startTime = t.startTime();
    row.furtherText1 = t.furtherText1();
    row.shortName = t.shortName();
    row.furtherText2 = t.furtherText2();
    row.tentative = a.tentative;
    return row;
}

// The read-back does not take private entries without "PrivateTermineExport" "1", nor yearly ones
// without "JahrTermineExport" "1": the handheld was not asked about such records, and replacing
// them by what it sent would delete them.
bool leftOutByReadBack(const ExportRow& row, const Settings& settings) {
    const bool isPrivate = (row.flags & kPrivateFlag) != 0;
    const bool isYearly = (row.flags & kKindBits) == kAnniversaryKind;
    return (isPrivate && settings.privateExport != "1") ||
           (isYearly && settings.yearlyExport != "1");
}

}  // namespace

ExportFile::ExportFile(std::string dataPath, const std::string& logPath)
    : ExportFile(std::move(dataPath), TraceLog::open(logPath, true)) {}

ExportFile::ExportFile(std::string dataPath, std::shared_ptr<TraceLog> log)
    : log_(std::move(log)),
      otherAppointments_(log_),
      appointments_(log_),
      categories_(log_),
      allEmployees_(log_),
      employees_(log_),
      dataPath_(std::move(dataPath)) {}

ExportFile::~ExportFile() = default;

bool ExportFile::Open(std::string_view mode, ShareMode share, const std::string& path) {
    Close();
    lastOpen_ = {std::string(mode), share, path};
    auto file = File::open(path.empty() ? dataPath_ : path, mode, share);
    if (file == nullptr || !file->readAll(contents_)) {
        openError_ = errno;
        contents_.clear();
        return false;
    }
    openError_ = 0;
    stream_ = std::move(file);
    return true;
}

bool ExportFile::Reopen() {
    return Open(lastOpen_.mode, lastOpen_.share, lastOpen_.path);
}

void ExportFile::Close() {
    stream_.reset();
    contents_.clear();
    contents_.shrink_to_fit();
}

bool ExportFile::Load(const Settings& settings, const EmployeeList* group) {
    if (!LoadRecords(settings, group)) {
        return false;
    }
    arrangeLoaded(settings, group);
    return true;
}

bool ExportFile::loadsEveryEmployee(const Settings& settings) {
    return settings.exportAllUsers != "0";
}

bool ExportFile::LoadRecords(const Settings& settings, const EmployeeList* group, Parsing parsing) {
    if (!isOpen()) {
        return false;
    }
    Walk(contents_, group, loadsEveryEmployee(settings) ? WalkMode::BuildAll : WalkMode::Build,
         nullptr, parsing);
    return !budget_.stopped();
}

void ExportFile::arrangeLoaded(const Settings& settings, const EmployeeList* group) {
    if (group != nullptr || settings.exportAllUsers == "1") {
        employees_.reorderByGroup(group);
    } else {
        employees_.sort();
    }
    appointments_.sort();
}

void ExportFile::dumpModel() {
    categories_.dump(0);
    categories_.dump(1);
    employees_.dump(0);
    employees_.dump(1);
    appointments_.dump(0);
    appointments_.dump(1);
}

bool ExportFile::ScanEmployees() {
    if (!openToScan()) {
        return false;
    }
    scanOpened();
    return true;
}

bool ExportFile::openToScan() {
    return Open("rb", ShareMode::DenyNone);
}

void ExportFile::scanOpened() {
    Walk(contents_, nullptr, WalkMode::Scan, nullptr);
    Close();
}

void ExportFile::Walk(std::string_view contents, const EmployeeList* group, WalkMode mode,
                      const Employee* reference, Parsing parsing) {
    appointmentCount_ = 0;
    const TraceLog::Batch batch(*log_);
    // Only a build expands records, so only a build ends at the budget's stop.
    const bool building = mode == WalkMode::Build || mode == WalkMode::BuildAll;
    const RecordVisitor visit = [&](RecordRow& record, std::string_view text, std::string_view,
                                    std::size_t position) {
        actOnRow(record, text, group, mode, reference, position);
        return !(building && budget_.stopped());
    };
    // A build needs every row whole; the other walks mostly need a short name alone.
    if (building && parsing == Parsing::Ahead) {
        forEachParsedRecord(contents, visit);
    } else {
        forEachRecord(contents, visit);
    }
    appointmentCount_ = appointments_.size();
}

void ExportFile::forEachRecord(std::string_view contents, const RecordVisitor& visit) {
    std::string plain;
    RecordReader reader(contents);
    std::string_view body;
    RecordRow row;
    for (std::size_t record = 1; reader.next(body); ++record) {
        plain.resize(body.size());
        Scramble(body.data(), plain.data(), kScrambleKey, body.size());
        const std::string_view text = untilZeroByte(plain.data(), plain.size());
        row.reset(text);
        if (!visit(row, text, plain, record)) {
            return;
        }
    }
}

void ExportFile::forEachParsedRecord(std::string_view contents, const RecordVisitor& visit) {
    ParsedRecords records(contents);
    RecordRow row;
    std::size_t position = 1;
    for (const ParsedRecords::Record* record = records.next(); record != nullptr;
         record = records.next(), ++position) {
        // As echoScrambled echoes it, with the end of the text that the parsing found.
        const std::string_view body = record->body;
        echoPlainText(echoesSource(body.data(), body.size())
                          ? untilZeroByte(body.data(), body.size())
                          : record->text);
        row.reset(record->text, record->row);
        if (!visit(row, record->text, record->plain, position)) {
            return;
        }
    }
}

bool ExportFile::admitAppointments(std::size_t record, std::uint64_t adding) {
    return budget_.admits(record, appointments_.size() + otherAppointments_.size(), adding);
}

void ExportFile::actOnRow(RecordRow& record, std::string_view plainText, const EmployeeList* group,
                          WalkMode mode, const Employee* reference, std::size_t position) {
    switch (mode) {
        case WalkMode::Build:
        case WalkMode::BuildAll:
            build(record.row(), group, mode, position);
            break;
        case WalkMode::Scan:
            registerIfUnknown(record);
            break;
        case WalkMode::RewriteSkip:
            if (reference == nullptr || record.shortName() != reference->shortName) {
                WriteRecord(plainText);
            }
            break;
        case WalkMode::MergeMissing:
            if (allEmployees_.findByShortName(record.shortName()) == nullptr) {
                WriteRecord(plainText);
            }
            break;
    }
}

void ExportFile::registerIfUnknown(RecordRow& record) {
    const std::string_view shortName = record.shortName();
    if (employees_.findByShortName(shortName) == nullptr ||
        allEmployees_.findByShortName(shortName) == nullptr) {
        employees_.registerWithoutCategory(record.row());
        allEmployees_.registerWithoutCategory(record.row());
    }
}

void ExportFile::build(const ExportRow& row, const EmployeeList* group, WalkMode mode,
                       std::size_t record) {
    const bool ownRow = row.shortName == userShortName_;
    const bool exported = group == nullptr || group->findByShortName(row.shortName) != nullptr ||
                          mode == WalkMode::BuildAll;
    // The days of an entry are worked out once for both lists it goes into.
    const AppointmentList::EntryDays days = ownRow || row.categoryNames.empty()
                                                ? AppointmentList::EntryDays{}
                                                : AppointmentList::entryDays(row);
    const std::uint64_t perList = std::uint64_t{row.categoryNames.size()} * days.count;
    if (!admitAppointments(record, exported ? 2 * perList : perList)) {
        return;
    }
    categories_.addNames(row.categoryNames);
    allEmployees_.registerByCategories(categories_, row);
    if (ownRow) {
        employees_.registerByCategories(categories_, row);
        return;
    }
    // Both lists share the entry's texts; a row without categories makes no appointments.
    const CountedPtr<EntryTexts> texts =
        row.categoryNames.empty() ? CountedPtr<EntryTexts>() : EntryTexts::fromRow(row);
    otherAppointments_.expandEntry(categories_, employees_, row, texts, days);
    if (exported) {
        employees_.registerByCategories(categories_, row);
        appointments_.expandEntry(categories_, employees_, row, texts, days);
    }
}

std::size_t ExportFile::Scramble(const char* source, char* target, std::string_view key,
                                 std::size_t length) {
    scrambleBytes(source, target, key, length);
    echoScrambled(source, target, length);
    return length;
}

void ExportFile::WriteRecord(std::string_view plainText) {
    if (output_ == nullptr) {
        return;
    }
    const std::string record = frameRecord(plainText);
    echoScrambled(plainText.data(), record.data() + kStartMarker.size(), plainText.size());
    output_->write(record);
}

void ExportFile::echoScrambled(const char* source, const char* target, std::size_t length) {
    echoPlainText(untilZeroByte(echoesSource(source, length) ? source : target, length));
}

void ExportFile::echoPlainText(std::string_view text) {
    if (log_->enabled()) {
        log_->write({kStartMarker, text, kEndMarker, "\n"});
    }
}

bool ExportFile::startOutput(const std::string& targetPath) {
    // A target named like its own backup could only be overwritten, not kept.
    if (replaceEnding(targetPath, ".bak") == targetPath) {
        return false;
    }
    output_ = RewriteOutput::create(targetPath, replaceEnding(targetPath, ".tmp"));
    return output_ != nullptr;
}

bool ExportFile::finishOutput(const std::string& targetPath) {
    const bool replaced =
        output_ != nullptr && output_->finish() && output_->replace(targetPath, true);
    output_.reset();
    return replaced;
}

bool ExportFile::finishHoldingSource(const std::string& targetPath) {
    // The source stays held against other writers until the new file is in its place: a writer
    // let in earlier would write into the file that the rename is about to replace.
    const bool replaced = finishOutput(targetPath);
    Close();
    return replaced;
}

bool ExportFile::openForRewrite(const std::string& path) {
    // The append mode would create a missing file, leaving an empty group behind.
    return fileExists(path) && Open("ab+", ShareMode::DenyReadWrite, path);
}

bool ExportFile::RewriteWithout(const Employee& employee) {
    if (!openForRewrite(dataPath_)) {
        return false;
    }
    if (!startOutput(dataPath_)) {
        Close();
        return false;
    }
    Walk(contents_, nullptr, WalkMode::RewriteSkip, &employee);
    return finishHoldingSource(dataPath_);
}

bool ExportFile::Merge(const std::string& firstPath, const std::string& secondPath,
                       const std::string& targetPath) {
    if (!openForRewrite(firstPath)) {
        return false;
    }
    if (!startOutput(targetPath)) {
        Close();
        return false;
    }
    Walk(contents_, nullptr, WalkMode::Scan, nullptr);
    output_->write(contents_);
    Close();
    // Without the second file the target would silently be a copy of the first.
    if (!openForRewrite(secondPath)) {
        output_.reset();
        return false;
    }
    Walk(contents_, nullptr, WalkMode::MergeMissing, nullptr);
    return finishHoldingSource(targetPath);
}

bool ExportFile::WriteBack(const Settings& settings, const DateWindow& window) {
    if (!isOpen() || userShortName_.empty() || !startOutput(dataPath_)) {
        return false;
    }
    const std::int64_t highestKept = writeKeptRecords(settings, window);
    writeHandheldEntries(settings, highestKept + 1);
    return finishHoldingSource(dataPath_);
}

std::int64_t ExportFile::writeKeptRecords(const Settings& settings, const DateWindow& window) {
    std::int64_t highest = 0;
    forEachRecord(
        contents_, [&](RecordRow& record, std::string_view, std::string_view whole, std::size_t) {
            const ExportRow& row = record.row();
            const bool coveredByReadBack =
                row.shortName == userShortName_ && parseDayNumber(row.lastDate) >= window.first &&
                parseDayNumber(row.firstDate) <= window.last && !leftOutByReadBack(row, settings);
            if (!coveredByReadBack) {
                // The whole text, zero bytes and all, scrambles back into the same body.
                WriteRecord(whole);
                highest = std::max<std::int64_t>(highest, row.recordNumber);
            }
            return true;
        });
    return highest;
}

// The handheld user's entries of the other-appointments list are what the read-back found; the
// list holds no other entries of the user, as the loading leaves them out.
void ExportFile::writeHandheldEntries(const Settings& settings, std::int64_t recordNumber) {
    AppointmentList entries(log_);
    for (std::size_t i = 0; i < otherAppointments_.size(); ++i) {
        if (otherAppointments_.get(i)->texts().shortName() == userShortName_) {
            entries.append(*otherAppointments_.get(i));
        }
    }
    entries.sortByEmployeeSubjectDate();
    const YearlyRepeatIndex yearly(entries);
    const Appointment* previous = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Appointment& a = *entries.get(i);
        const bool repeatsYearly = yearly.isYearlyRepeat(i, a);
        const bool isPrivate = (a.flags & kPrivateFlag) != 0;
        if (isPrivate && settings.showPrivate == "1") {
            a.setText(EntryTexts::Subject, settings.privateName.substr(0, kMaxPrivateNameLength));
        }
        if ((previous != nullptr && isSameEntry(a.texts(), previous->texts())) ||
            (isPrivate && settings.showPrivate == "0") ||
            (repeatsYearly && settings.yearlyExport == "0")) {
            continue;
        }
        a.flags &= static_cast<std::uint16_t>(~(kPrivateFlag | kAllDayFlag));
        const ExportRow row =
            rowForWriteBack(a, categoryText(allEmployees_.findByShortName(a.texts().shortName())));
        if (writeHandheldRecord(row, recordNumber)) {
            ++recordNumber;
        }
        previous = &a;
    }
}

bool ExportFile::writeHandheldRecord(const ExportRow& row, std::int64_t recordNumber) {
    WritableRecord record;
    const bool writable = makeWritableRecord(row, recordNumber, record);
    if (log_->enabled()) {
        for (const std::string& change : record.changes) {
            log_->write("[WriteBack] record " + std::to_string(recordNumber) + ": " + change +
                        "\n");
        }
    }
    if (writable) {
        WriteRecord(record.text);
    }
    return writable;
}

}  // namespace tambrell
