/*
 * Writes the day appointments into the handheld's appointment database and counts how many would
 * go. writeAppointmentRecords fills the inherited record buffer, starts the write loop, and for
 * each appointment in list order asks EmployeeProgress to move the bars, filters by the yearly
 * setting, packs the record and writes it. Both functions judge yearly repeats through a
 * YearlyRepeatIndex built over the same list. The write stops at the first record the service
 * refuses.
 */
#include "conduit/handheld/RemoteDataDatabase.h"

#include "conduit/data/AppointmentList.h"
#include "conduit/data/DumpText.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/data/YearlyRepeatIndex.h"
#include "conduit/handheld/ProgressDisplay.h"
#include "conduit/handheld/RecordLayouts.h"

namespace tambrell {

namespace {

// Caption id handed to the progress display; the display is opened with two bars, indexed by the
// two constants below.
constexpr int kProgressCaption = 501;
constexpr int kEmployeeBar = 0;
constexpr int kTotalBar = 1;

// Follows the appointments employee by employee on the first bar: each employee's share of the
// bar is its part of all appointments counted for the employees.
class EmployeeProgress {
public:
    // Sums the appointment counts of all employees once, so each employee's share can be scaled to
    // `total`.
    EmployeeProgress(ProgressDisplay* display, const EmployeeList& employees, std::size_t total)
        : display_(display), employees_(employees), total_(total) {
        for (std::size_t i = 0; i < employees.size(); ++i) {
            countedAppointments_ += employees.get(i)->appointmentCount;
        }
    }

    // Does nothing while the current employee's share still has steps left. Otherwise moves to the
    // next employee with appointments and sizes the first bar for it: with counts 30 and 10 and 20
    // appointments in all, the shares are 30*20/40 = 15 and 10*20/40 = 5. A share that rounds down
    // to 0 leaves `remaining_` at 0, so the next call moves on again.
    void beforeAppointment() {
        if (display_ == nullptr || remaining_ != 0 || countedAppointments_ == 0) {
            return;
        }
        for (; nextEmployee_ < employees_.size(); ++nextEmployee_) {
            const Employee& employee = *employees_.get(nextEmployee_);
            if (employee.appointmentCount != 0) {
                remaining_ = employee.appointmentCount * total_ / countedAppointments_;
                display_->setStatus(employee.shortName);
                // With a single employee the first bar spans all appointments rather than the
                // computed share.
                display_->setRange(kEmployeeBar, 0, employees_.size() == 1 ? total_ : remaining_);
                display_->setPosition(kEmployeeBar, 0);
                ++nextEmployee_;
                return;
            }
        }
    }

    // Steps the second bar for every appointment, selected or not, so it reaches the range set
    // from the full list size.
    void afterAppointment() {
        if (display_ == nullptr) {
            return;
        }
        if (remaining_ != 0) {
            display_->step(kEmployeeBar);
            --remaining_;
        }
        display_->step(kTotalBar);
    }

private:
    ProgressDisplay* display_;
    const EmployeeList& employees_;
    std::size_t total_;
    std::size_t countedAppointments_ = 0;
    std::size_t remaining_ = 0;
    std::size_t nextEmployee_ = 0;
};

// One trace line per written record; `recordNumber()` is read before writeRecord advances it, so
// it shows the number this record is about to get.
void traceAppointment(RemoteDatabase& database, const Appointment& a, std::string_view subject) {
    const EntryTexts& t = a.texts();
    DumpLine line;
    line.raw("[WriteRecord] Data[").number(database.recordNumber(), "]= ");
    line.text(t.startTime(), " ").text(t.endTime(), " ").text(a.dateText(), " ");
    line.text(t.firstDate(), " ").text(t.lastDate(), " ").text(t.fullName(), " ");
    line.text(t.shortName(), " ").text(t.typeText(), " ").text(subject, " ");
    line.text(a.categoryName(), " ").number(a.categoryId, "");
    database.trace(line.str());
}

// The subject as the record carries it, up to its first zero byte and with the suffix of a
// tentative appointment.
std::string_view packedSubject(const PackedRecord& record) {
    // Drops the last byte, then keeps what follows the last zero byte left; with no zero byte,
    // `rfind` gives npos and the +1 turns it into 0, keeping everything.
    std::string_view bytes = record.bytes;
    bytes.remove_suffix(1);
    return bytes.substr(bytes.rfind('\0') + 1);
}

// "JahrTermineExport" "1" sends every appointment, "0" all but those repeated a year later, any
// other value none.
bool isSelected(const Settings& settings, bool repeatsYearly) {
    return settings.yearlyExport == "1" || (settings.yearlyExport == "0" && !repeatsYearly);
}

}  // namespace

// Uses `repeatsYearly(i)` from the index alone to apply the same yearly filter as the write loop.
std::size_t RemoteDataDatabase::countSelectedAppointments(const AppointmentList& appointments,
                                                          const Settings& settings) {
    const YearlyRepeatIndex yearly(appointments);
    std::size_t count = 0;
    for (std::size_t i = 0; i < appointments.size(); ++i) {
        count += isSelected(settings, yearly.repeatsYearly(i)) ? 1 : 0;
    }
    return count;
}

bool RemoteDataDatabase::writeAppointmentRecords(AppointmentList& appointments, ExportFile& file,
                                                 const Settings& settings) {
    // The buffer is released again at the end, whether or not every record was written.
    prepareRecordBuffer(kRecordBufferSize);
    startWriteLoop();
    const std::size_t count = appointments.size();
    ProgressDisplay* display = progress();
    if (display != nullptr) {
        display->open(kProgressCaption,
                      settings.languageOffset == 0xFFFF ? 0 : settings.languageOffset, 2);
        display->setRange(kTotalBar, 0, count);
    }
    EmployeeProgress employeeProgress(display, file.employees(), count);
    const YearlyRepeatIndex yearly(appointments);
    // Held to the end of the function, so every trace line of the loop, including the closing one,
    // goes out in batched writes.
    const TraceLog::Batch batch = traceBatch();
    bool allWritten = true;
    // Leaves the loop after the first refused write; the bars then stop short of their ends.
    for (std::size_t i = 0; i < count && allWritten; ++i) {
        employeeProgress.beforeAppointment();
        Appointment& appointment = *appointments.get(i);
        const bool repeatsYearly = yearly.isYearlyRepeat(i, appointment);
        if (isSelected(settings, repeatsYearly)) {
            // Keeps only the low four bits of the flags before packing.
            appointment.flags &= 0x0F;
            const std::optional<PackedRecord> record = packAppointmentRecord(appointment);
            if (record.has_value()) {
                traceAppointment(*this, appointment, packedSubject(*record));
                allWritten = writeRecord(record->bytes, record->category);
            } else {
                // An appointment that does not fit the record buffer is traced and passed over;
                // `allWritten` stays as it was.
                skipOversizedRecord();
            }
        }
        employeeProgress.afterAppointment();
    }
    trace("[WriteRecord] Records written");
    if (display != nullptr) {
        display->close();
    }
    releaseRecordBuffer();
    return allWritten;
}

}  // namespace tambrell
