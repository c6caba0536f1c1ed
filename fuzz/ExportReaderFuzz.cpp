// Reads the input as an export file the way a conduit pass does: the file is opened, walked,
// unscrambled, parsed and expanded into the calendar model, which is then sorted and dumped.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/TraceLog.h"

using namespace tambrell;

namespace {

// A record spanning many days in many categories lawfully expands into a model far beyond the
// fuzzer's memory and time limits; such inputs would be reported as out-of-memory or timeouts
// without being a fault. The model's own budget stops them, and this one still lets an
// employee's 16-bit appointment count overflow while it keeps the slowest input (three loads,
// sorted and dumped) at a few seconds. Both lists count.
constexpr std::uint64_t kMaxAppointments = 200'000;

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz target cannot run: %s\n", what);
        std::abort();
    }
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            joinPath(base != nullptr && *base != '\0' ? base : "/tmp", "tambrell-fuzz-XXXXXX");
        require(mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        removeFile(file("export.db"));
        rmdir(path_.c_str());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] std::string file(std::string_view name) const { return joinPath(path_, name); }

private:
    std::string path_;
};

// Up to two of the file's employees, as a group file would name them.
void chooseGroup(const std::string& path, EmployeeList& group) {
    ExportFile scan(path, std::string());
    if (!scan.ScanEmployees()) {
        return;
    }
    for (std::size_t i = 0; i < scan.employees().size() && group.size() < 2; ++i) {
        const Employee& known = *scan.employees().get(i);
        Employee member;
        member.shortName = known.shortName;
        member.displayName = known.displayName;
        member.fullName = known.fullName;
        group.add(std::move(member), true);
    }
}

void loadAndDump(const std::string& path, const Settings& settings, const EmployeeList* group,
                 std::shared_ptr<TraceLog> log, const std::string& userShortName) {
    ExportFile file(path, std::move(log));
    file.budget() = AppointmentBudget(kMaxAppointments);
    file.setUserShortName(userShortName);
    require(file.Open("rb", ShareMode::DenyNone), "cannot open the export file");
    file.Load(settings, group);
    file.Close();
    file.otherAppointments().sortByEmployeeSubjectDate();
    for (int mode = 0; mode <= 2; ++mode) {
        file.categories().dump(mode);
        file.employees().dump(mode);
        file.allEmployees().dump(mode);
        file.appointments().dump(mode);
        file.otherAppointments().dump(mode);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    static const TemporaryFolder folder;
    static const std::shared_ptr<TraceLog> discarding = TraceLog::open("/dev/null", false);
    require(discarding->enabled(), "cannot open /dev/null");
    const std::string path = folder.file("export.db");
    {
        const auto out = File::open(path, "wb", ShareMode::DenyNone);
        require(out != nullptr && out->write(contents), "cannot write the export file");
    }

    Settings settings;
    settings.applyDefaults();
    chooseGroup(path, settings.groupEmployees);

    settings.exportAllUsers = "0";
    loadAndDump(path, settings, &settings.groupEmployees, discarding, std::string());
    loadAndDump(path, settings, nullptr, TraceLog::none(), std::string());

    // Naming a handheld user sends that employee's records to the employee list alone, a path
    // of its own in the build of the model.
    const Employee* user = settings.groupEmployees.get(0);
    settings.exportAllUsers = "1";
    loadAndDump(path, settings, nullptr, TraceLog::none(),
                user != nullptr ? user->shortName : std::string());
    return 0;
}
