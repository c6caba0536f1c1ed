#include "conduit/data/Settings.h"

#include <cctype>

#include "platform/FileSystem.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

void defaultIfEmpty(std::string& value, const char* fallback) {
    if (value.empty()) {
        value = fallback;
    }
}

// "Anna Beispiel" gives "ABE": the first letter of the name and the two after its first blank.
std::string initialsOf(const std::string& user) {
    const std::size_t blank = user.find(' ');
    const std::size_t second = blank == std::string::npos ? 0 : blank + 1;
    std::string initials;
    for (const std::size_t pos : {std::size_t{0}, second, second + 1}) {
        if (pos < user.size()) {
            initials += static_cast<char>(std::toupper(static_cast<unsigned char>(user[pos])));
        }
    }
    return initials;
}

void trimDirectory(std::string& directory) {
    while (directory.size() > 1 &&
           (directory.back() == ' ' || directory.back() == '\\' || directory.back() == '/')) {
        directory.pop_back();
    }
}

}  // namespace

Settings::Settings()
    : registryRoot("SOFTWARE\\KESTRANE\\TAMBRELL\\"), groupEmployees(TraceLog::none()) {}

void Settings::LoadAll() {
    defaultIfEmpty(showPrivate, "2");
    defaultIfEmpty(showOldEntries, "1");
    defaultIfEmpty(exportDataFile, "0");
    defaultIfEmpty(oldEntryDays, "10");
    defaultIfEmpty(newEntryDays, "365");
    defaultIfEmpty(yearlyExport, "0");
    defaultIfEmpty(privateExport, "1");
    if (lastHandheldUser.empty()) {
        lastHandheldUser = calendarUser;
    }
    if (lastHandheldUserShort.empty() && !lastHandheldUser.empty()) {
        lastHandheldUserShort = initialsOf(lastHandheldUser);
    }
    defaultIfEmpty(group, "tambrell");
    if (workingDirectory.empty()) {
        workingDirectory = importDirectory;
    }
    defaultIfEmpty(exportAllUsers, "0");
    if (languageOffset == 0xFFFF) {
        languageOffset = 0;
    }
    trimDirectory(importDirectory);
    trimDirectory(workingDirectory);
    groupDirectory = importDirectory;
    groupFilePath = joinPath(groupDirectory, group + ".db");
}

}  // namespace tambrell
