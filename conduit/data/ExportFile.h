#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "conduit/data/AppointmentBudget.h"
#include "conduit/data/AppointmentList.h"
#include "conduit/data/CategoryList.h"
#include "conduit/data/DateWindow.h"
#include "conduit/data/EmployeeList.h"
#include "platform/File.h"

namespace tambrell {

class RewriteOutput;
class Settings;
class TraceLog;
struct ExportRow;
class RecordRow;

// What a walk does with each record of an export file.
enum class WalkMode {
    Build = 0,         // into the model, only the group's employees
    Scan = 1,          // register each employee once, without category
    BuildAll = 2,      // into the model, every employee
    RewriteSkip = 3,   // copy every record but those of the reference employee
    MergeMissing = 4,  // copy the records of employees not yet in the all-employees list
};

// Whether a build parses the records on a thread of its own, a batch ahead of its walk, or in turn
// as the walk comes to them: ahead pays when a processor is free for it.
enum class Parsing { Ahead, InTurn };

// Reader and writer of one export file: records framed by "[Anfang]" and "[Ende]", each scrambled
// with a fixed key, read into the calendar model and written back. Files are rewritten through a
// temporary file; the previous content stays as the ".bak" file.
class ExportFile {
public:
    // An empty log path writes no trace; any other is created or emptied now.
    ExportFile(std::string dataPath, const std::string& logPath);
    ExportFile(std::string dataPath, std::shared_ptr<TraceLog> log);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Opens the file (an empty path means the data file) and reads it whole.
    [[nodiscard]] bool Open(std::string_view mode, ShareMode share, const std::string& path = {});
    // Tries the last `Open` again, as a wait for a file in use does.
    [[nodiscard]] bool Reopen();
    void Close();
    [[nodiscard]] bool isOpen() const { return stream_ != nullptr; }
    // The errno of the last failed `Open`: EBUSY when another program held the file.
    [[nodiscard]] int openError() const { return openError_; }

    // Walks the open file into the model; `group` limits it to the group's employees unless every
    // employee is to be exported. False when no file is open, or when a record would take the
    // model past its budget: the load stops there, budget() says why, and the model is
    // incomplete and must not be written anywhere.
    bool Load(const Settings& settings, const EmployeeList* group);
    // The two halves of Load. Only a load of the group's employees needs the group during the
    // walk; a load of every employee needs it only to order them.
    bool LoadRecords(const Settings& settings, const EmployeeList* group,
                     Parsing parsing = Parsing::Ahead);
    void arrangeLoaded(const Settings& settings, const EmployeeList* group);
    // True when Load takes every employee, whatever the group.
    [[nodiscard]] static bool loadsEveryEmployee(const Settings& settings);
    // The dumps a pass writes after a load: categories, employees and appointments, each as its
    // header and then one short line per record.
    void dumpModel();
    // Registers the file's employees, once each, in the employee and all-employees lists.
    bool ScanEmployees();
    // The two halves of ScanEmployees: opening and reading the file, then walking and closing it.
    bool openToScan();
    void scanOpened();
    void Walk(std::string_view contents, const EmployeeList* group, WalkMode mode,
              const Employee* reference, Parsing parsing = Parsing::Ahead);

    // XORs `length` bytes of `source` with the key into `target` (the same operation scrambles
    // and unscrambles) and echoes the plain text into the log. Returns the length.
    std::size_t Scramble(const char* source, char* target, std::string_view key,
                         std::size_t length);
    // Scrambles one plain record and frames it onto the output of a rewrite.
    void WriteRecord(std::string_view plainText);

    // The rewrites of the group administration; false when nothing was changed.
    bool RewriteWithout(const Employee& employee);
    bool Merge(const std::string& firstPath, const std::string& secondPath,
               const std::string& targetPath);
    // Rewrites the open data file with what came from the handheld: every record that did not
    // stays as it is, in its order (the other employees' records, and the user's records that lie
    // wholly outside `window`, the days the handheld was asked about); the user's entries of the
    // other-appointments list, which the read-back adds, follow. The user short name must be set
    // before the load, which then leaves the user's own records out of that list. False,
    // changing nothing, when the file is not open or no user short name is set.
    bool WriteBack(const Settings& settings, const DateWindow& window);

    [[nodiscard]] const std::string& userShortName() const { return userShortName_; }
    void setUserShortName(std::string shortName) { userShortName_ = std::move(shortName); }
    [[nodiscard]] const std::string& dataPath() const { return dataPath_; }
    [[nodiscard]] const std::string& contents() const { return contents_; }
    [[nodiscard]] std::size_t appointmentCount() const { return appointmentCount_; }

    // The day appointments of both appointment lists count against the budget: each list holds
    // its own appointments in memory.
    [[nodiscard]] AppointmentBudget& budget() { return budget_; }
    [[nodiscard]] const AppointmentBudget& budget() const { return budget_; }
    // Whether the model may take `adding` more day appointments for the record numbered `record`
    // (from 1); once it may not, the budget has stopped and every later request is refused.
    [[nodiscard]] bool admitAppointments(std::size_t record, std::uint64_t adding);

    AppointmentList& otherAppointments() { return otherAppointments_; }
    AppointmentList& appointments() { return appointments_; }
    CategoryList& categories() { return categories_; }
    EmployeeList& allEmployees() { return allEmployees_; }
    EmployeeList& employees() { return employees_; }

private:
    // The record's row, the plain text up to its first zero byte, the whole plain text and the
    // position (from 1) of each record; false ends the walk.
    using RecordVisitor = std::function<bool(RecordRow&, std::string_view text,
                                             std::string_view whole, std::size_t record)>;

    void forEachRecord(std::string_view contents, const RecordVisitor& visit);
    // The same, with the records parsed ahead on a thread of their own.
    void forEachParsedRecord(std::string_view contents, const RecordVisitor& visit);
    void actOnRow(RecordRow& record, std::string_view plainText, const EmployeeList* group,
                  WalkMode mode, const Employee* reference, std::size_t position);
    void registerIfUnknown(RecordRow& record);
    void build(const ExportRow& row, const EmployeeList* group, WalkMode mode, std::size_t record);
    [[nodiscard]] bool openForRewrite(const std::string& path);
    // Echoes the plain side of a scramble into the log as "[Anfang]%s[Ende]\n".
    void echoScrambled(const char* source, const char* target, std::size_t length);
    void echoPlainText(std::string_view text);
    [[nodiscard]] bool startOutput(const std::string& targetPath);
    [[nodiscard]] bool finishOutput(const std::string& targetPath);
    [[nodiscard]] bool finishHoldingSource(const std::string& targetPath);
    [[nodiscard]] std::int64_t writeKeptRecords(const Settings& settings, const DateWindow& window);
    void writeHandheldEntries(const Settings& settings, std::int64_t recordNumber);
    [[nodiscard]] bool writeHandheldRecord(const ExportRow& row, std::int64_t recordNumber);

    struct OpenRequest {
        std::string mode = "rb";
        ShareMode share = ShareMode::DenyNone;
        std::string path;
    };

    std::string userShortName_;
    std::unique_ptr<File> stream_;
    OpenRequest lastOpen_;
    int openError_ = 0;
    std::unique_ptr<RewriteOutput> output_;
    std::shared_ptr<TraceLog> log_;
    AppointmentList otherAppointments_;
    AppointmentList appointments_;
    CategoryList categories_;
    EmployeeList allEmployees_;
    EmployeeList employees_;
    std::string dataPath_;
    std::string contents_;
    std::size_t appointmentCount_ = 0;
    AppointmentBudget budget_;
};

}  // namespace tambrell
