#include "conduit/data/ExportFile.h"

#include <cstring>

#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/RewriteOutput.h"
#include "conduit/data/Settings.h"
#include "conduit/data/YearlyRepeatIndex.h"
#include "platform/FileSystem.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

constexpr std::size_t kMaxPrivateNameLength = 36;
constexpr std::size_t kMaxCategoryTextLength = 63;
constexpr const char* kUnknownEmployeeCategory = "Palm";

std::string_view untilZeroByte(const char* text, std::size_t length) {
    return {text, strnlen(text, length)};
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
    return a.firstDate == b.firstDate && a.lastDate == b.lastDate && a.subject == b.subject &&
           a.shortName == b.shortName;
}

ExportRow rowForWriteBack(const Appointment& a, const std::string& categories) {
    const EntryTexts& t = a.texts();
    ExportRow row;
    row.fullName = t.fullName;
    row.displayName = t.displayName;
    row.dayCount = a.dayCount;
    row.typeText = t.typeText;
    row.flags = a.flags;
    row.subject = t.subject;
    row.firstDate = t.firstDate;
    row.lastDate = t.lastDate;
    row.endTime = t.endTime;
    row.categoryNames = {categories};
    row.entryNumber = t.entryNumber;
    row.unusedDate = a.dateText();
    row.entryDate = row.unusedDate;
    row.startTime = t.startTime;
    row.furtherText1 = t.furtherText1;
    row.shortName = t.shortName;
    row.furtherText2 = t.furtherText2;
    row.tentative = a.tentative;
    return row;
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
    auto file = File::open(path.empty() ? dataPath_ : path, mode, share);
    if (file == nullptr || !file->readAll(contents_)) {
        contents_.clear();
        return false;
    }
    stream_ = std::move(file);
    return true;
}

void ExportFile::Close() {
    stream_.reset();
    contents_.clear();
    contents_.shrink_to_fit();
}

bool ExportFile::Load(const Settings& settings, const EmployeeList* group) {
    if (!isOpen()) {
        return false;
    }
    const bool allUsers = settings.exportAllUsers != "0";
    Walk(contents_, group, allUsers ? WalkMode::BuildAll : WalkMode::Build, nullptr);
    if (budget_.stopped()) {
        return false;
    }
    if (group != nullptr || settings.exportAllUsers == "1") {
        employees_.reorderByGroup(group);
    } else {
        employees_.sort();
    }
    appointments_.sort();
    return true;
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
    if (!Open("rb", ShareMode::DenyNone)) {
        return false;
    }
    Walk(contents_, nullptr, WalkMode::Scan, nullptr);
    Close();
    return true;
}

void ExportFile::Walk(std::string_view contents, const EmployeeList* group, WalkMode mode,
                      const Employee* reference) {
    std::string plain;
    appointmentCount_ = 0;
    // Only a build expands records, so only a build ends at the budget's stop.
    const bool building = mode == WalkMode::Build || mode == WalkMode::BuildAll;
    RecordReader reader(contents);
    std::string_view body;
    for (std::size_t record = 1; !(building && budget_.stopped()) && reader.next(body); ++record) {
        plain.resize(body.size());
        Scramble(body.data(), plain.data(), kScrambleKey, body.size());
        const std::string_view text = untilZeroByte(plain.data(), plain.size());
        // Each record starts from an empty row. Fields a damaged record lacks would otherwise
        // keep the previous record's values: its entry would land with another employee, and
        // long texts left behind would be copied into every following entry.
        ExportRow row;
        row.parse(text);
        actOnRow(row, text, group, mode, reference, record);
    }
    appointmentCount_ = appointments_.size();
}

bool ExportFile::admitAppointments(std::size_t record, std::uint64_t adding) {
    return budget_.admits(record, appointments_.size() + otherAppointments_.size(), adding);
}

void ExportFile::actOnRow(const ExportRow& row, std::string_view plainText,
                          const EmployeeList* group, WalkMode mode, const Employee* reference,
                          std::size_t record) {
    switch (mode) {
        case WalkMode::Build:
        case WalkMode::BuildAll:
            build(row, group, mode, record);
            break;
        case WalkMode::Scan:
            employees_.registerWithoutCategory(row);
            allEmployees_.registerWithoutCategory(row);
            break;
        case WalkMode::RewriteSkip:
            if (reference == nullptr || row.shortName != reference->shortName) {
                WriteRecord(plainText);
            }
            break;
        case WalkMode::MergeMissing:
            if (allEmployees_.findByShortName(row.shortName) == nullptr) {
                WriteRecord(plainText);
            }
            break;
    }
}

void ExportFile::build(const ExportRow& row, const EmployeeList* group, WalkMode mode,
                       std::size_t record) {
    const bool ownRow = row.shortName == userShortName_;
    const bool exported = group == nullptr || group->findByShortName(row.shortName) != nullptr ||
                          mode == WalkMode::BuildAll;
    const std::uint64_t perList = ownRow ? 0 : AppointmentList::appointmentsOf(row);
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
    const std::shared_ptr<EntryTexts> texts =
        row.categoryNames.empty() ? nullptr : EntryTexts::fromRow(row);
    otherAppointments_.expandEntry(categories_, employees_, row, texts);
    if (exported) {
        employees_.registerByCategories(categories_, row);
        appointments_.expandEntry(categories_, employees_, row, texts);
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
    if (!log_->enabled()) {
        return;
    }
    // A source that starts with a quote is plain text being written; else it is being read.
    const char* plain = length > 0 && source[0] == '"' ? source : target;
    std::string line(kStartMarker);
    line += untilZeroByte(plain, length);
    line += kEndMarker;
    line += '\n';
    log_->write(line);
}

bool ExportFile::startOutput(const std::string& targetPath) {
    const std::string temporary = replaceEnding(targetPath, ".tmp");
    // A target named like its own temporary or backup file could only be overwritten, not kept.
    if (temporary == targetPath || replaceEnding(targetPath, ".bak") == targetPath) {
        return false;
    }
    output_ = RewriteOutput::create(temporary);
    return output_ != nullptr;
}

bool ExportFile::finishOutput(const std::string& targetPath) {
    const std::string temporary = replaceEnding(targetPath, ".tmp");
    const bool written = output_ != nullptr && output_->finish();
    output_.reset();
    if (written && replaceKeepingBackup(targetPath, temporary)) {
        return true;
    }
    removeFile(temporary);
    return false;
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
    // The data file must be closed before it can be renamed to its backup on every platform.
    Close();
    return finishOutput(dataPath_);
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
        removeFile(replaceEnding(targetPath, ".tmp"));
        return false;
    }
    Walk(contents_, nullptr, WalkMode::MergeMissing, nullptr);
    Close();
    return finishOutput(targetPath);
}

bool ExportFile::WriteBack(const Settings& settings) {
    otherAppointments_.sortByEmployeeSubjectDate();
    if (!startOutput(dataPath_)) {
        return false;
    }
    writeBackAppointments(settings);
    Close();
    return finishOutput(dataPath_);
}

void ExportFile::writeBackAppointments(const Settings& settings) {
    const YearlyRepeatIndex yearly(otherAppointments_);
    const Appointment* previous = nullptr;
    std::int64_t recordNumber = 1;
    for (std::size_t i = 0; i < otherAppointments_.size(); ++i) {
        Appointment& a = *otherAppointments_.get(i);
        const bool repeatsYearly = yearly.isYearlyRepeat(i, a);
        // The settings for the handheld calendar choose which of the handheld user's entries go
        // back. The other employees' entries came from the workgroup calendar and go back as they
        // came: renamed or dropped, they would be lost there.
        const bool filtered = !userShortName_.empty() && a.texts().shortName == userShortName_;
        const bool isPrivate = filtered && (a.flags & kPrivateFlag) != 0;
        if (isPrivate && settings.showPrivate == "1") {
            a.editTexts().subject = settings.privateName.substr(0, kMaxPrivateNameLength);
        }
        if ((previous != nullptr && isSameEntry(a.texts(), previous->texts())) ||
            (isPrivate && settings.showPrivate == "0") ||
            (filtered && repeatsYearly && settings.yearlyExport == "0")) {
            continue;
        }
        a.flags &= static_cast<std::uint16_t>(~(kPrivateFlag | kAllDayFlag));
        const ExportRow row =
            rowForWriteBack(a, categoryText(allEmployees_.findByShortName(a.texts().shortName)));
        WriteRecord(row.format(recordNumber++));
        previous = &a;
    }
}

}  // namespace tambrell
