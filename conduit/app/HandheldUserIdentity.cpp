#include "conduit/app/HandheldUserIdentity.h"

#include "conduit/data/EmployeeList.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"

namespace tambrell {

namespace {

constexpr std::size_t kTypedShortNameLength = 8;
constexpr std::string_view kExportKey = "Export\\PalmPilot";

struct Identity {
    std::string userName;
    std::string shortName;
    std::string alias;
};

Identity decide(const std::string& userName, ExportFile& file, const Settings& settings,
                ShortNameAsker& asker) {
    if (const Employee* employee = file.allEmployees().findByFullName(userName)) {
        return {employee->fullName, employee->shortName, employee->displayName};
    }
    const std::string alias = aliasFromUserName(userName);
    if (userName == settings.lastHandheldUser) {
        return {userName, settings.lastHandheldUserShort, alias};
    }
    std::string shortName = asker.askShortName(userName, alias, file.allEmployees());
    // A declined question leaves nobody identified, not even by name.
    return shortName.empty() ? Identity{} : Identity{userName, std::move(shortName), alias};
}

}  // namespace

ShortNameCheck checkShortName(std::string_view typed, const EmployeeList& employees) {
    typed = typed.substr(0, kTypedShortNameLength);
    if (typed.size() < 2 || typed.size() > 3) {
        return ShortNameCheck::WrongLength;
    }
    return employees.findByShortName(typed) != nullptr ? ShortNameCheck::InUse
                                                       : ShortNameCheck::Accepted;
}

std::string aliasFromUserName(std::string_view userName) {
    const std::size_t blank = userName.find(' ');
    if (blank == std::string_view::npos) {
        return std::string(userName) + ", ";
    }
    return std::string(userName.substr(blank + 1)) + ", " + std::string(userName.substr(0, blank));
}

bool knowsHandheldUser(const std::string& userName, ExportFile& file, const Settings& settings) {
    return file.allEmployees().findByFullName(userName) != nullptr ||
           userName == settings.lastHandheldUser;
}

std::string identifyHandheldUser(const std::string& userName, ExportFile& file, Settings& settings,
                                 ShortNameAsker& asker) {
    const Identity identity = decide(userName, file, settings, asker);
    settings.lastHandheldUser = identity.userName;
    settings.lastHandheldUserShort = identity.shortName;
    settings.WriteValue(kExportKey, "LastPalmUser", identity.userName);
    settings.WriteValue(kExportKey, "LastPalmUserKurz", identity.shortName);
    if (!identity.shortName.empty()) {
        Employee member;
        member.fullName = identity.userName;
        member.shortName = identity.shortName;
        member.displayName = identity.alias;
        settings.groupEmployees.add(std::move(member), true);
        settings.SaveGroup();
    }
    return identity.shortName;
}

}  // namespace tambrell
