#include <unistd.h>
#include <string>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "platform/TraceLog.h"
#include "tools/Commands.h"

namespace tambrell::tool {

const CommandSyntax kModelSyntax{
    "model",
    "FILE [--all-users] [--group SHORT[,SHORT...]] [--log PATH]",
    "Loads the export file FILE into the calendar model as a conduit pass does, and writes the\n"
    "trace of the load: the echo of every record read, then the dumps of the categories, the\n"
    "employees and the appointments.\n\n"
    "  --all-users     export every employee of the file (ExportAllUsers \"1\"); without it only\n"
    "                  the group's employees are exported (ExportAllUsers \"0\")\n"
    "  --group LIST    the group's members by short name, in order, separated by commas; members\n"
    "                  that the file does not hold are left out. Without it there is no group.\n"
    "  --log PATH      write the trace into PATH (created or emptied) instead of standard "
    "output\n\n"
    "The model holds at most TAMBRELL_MAX_APPOINTMENTS day appointments, counting both of its\n"
    "appointment lists (default 10000000; a value that is not a whole number from 1 on counts as\n"
    "unset). A file that would take it further stops the load at the record that would, with\n"
    "exit code 1 and no dumps.\n",
    1,
    {"group", "log"},
    {"all-users"},
    std::nullopt,
};

namespace {

std::vector<std::string> splitShortNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) {
            names.push_back(list.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return names;
}

// The group's members that the file holds, in the group's order, each once.
bool loadGroup(const std::string& path, const std::string& memberList, EmployeeList& group) {
    ExportFile scan(path, std::string());
    if (!scan.ScanEmployees()) {
        return false;
    }
    for (const std::string& shortName : splitShortNames(memberList)) {
        if (const Employee* known = scan.employees().findByShortName(shortName)) {
            Employee member;
            member.shortName = known->shortName;
            member.displayName = known->displayName;
            member.fullName = known->fullName;
            group.add(std::move(member), true);
        }
    }
    return true;
}

}  // namespace

int runModel(const CommandLine& line) {
    const std::string& path = line.positional[0];
    Settings settings;
    settings.applyDefaults();
    settings.exportAllUsers = line.has("all-users") ? "1" : "0";

    const EmployeeList* group = nullptr;
    if (const auto members = line.value("group")) {
        if (!loadGroup(path, *members, settings.groupEmployees)) {
            return fail(path + ": cannot read: " + systemReason());
        }
        group = &settings.groupEmployees;
    }

    std::shared_ptr<TraceLog> log = TraceLog::onDescriptor(STDOUT_FILENO);
    if (const auto logPath = line.value("log")) {
        log = TraceLog::open(*logPath, true);
        if (!log->enabled()) {
            return fail(*logPath + ": cannot write the log: " + systemReason());
        }
    }
    ExportFile file(path, log);
    if (!file.Open("rb+", ShareMode::DenyNone)) {
        return fail(path + ": cannot open for reading and writing: " + systemReason());
    }
    const bool loaded = file.Load(settings, group);
    file.Close();
    if (!loaded) {
        return fail(path + ": " + file.budget().stopReason());
    }
    file.dumpModel();
    return kSuccess;
}

}  // namespace tambrell::tool
