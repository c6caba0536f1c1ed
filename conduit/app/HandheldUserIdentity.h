#pragma once

#include <string>
#include <string_view>

namespace tambrell {

class EmployeeList;
class ExportFile;
class Settings;

// Asks for the short name of a handheld user whom neither the group file nor the settings know:
// the new user dialog asks with a window, a headless synchronisation from its command line.
class ShortNameAsker {
public:
    virtual ~ShortNameAsker() = default;
    // The short name given, or empty when the question was declined or timed out.
    virtual std::string askShortName(const std::string& userName, const std::string& alias,
                                     const EmployeeList& employees) = 0;
    // False for one that has no way to answer; then nothing is asked and nothing is stored.
    [[nodiscard]] virtual bool canAsk() const { return true; }
};

enum class ShortNameCheck {
    Accepted,
    WrongLength,  // interface text 407: two or three characters are needed
    InUse,        // interface text 406: another employee has it
};

// A typed short name is accepted with 2 or 3 characters (of the first 8 typed) that no employee
// of `employees` has already.
[[nodiscard]] ShortNameCheck checkShortName(std::string_view typed, const EmployeeList& employees);

// "Hans Meier" gives "Meier, Hans"; a name without a blank gives itself, a comma and a blank.
[[nodiscard]] std::string aliasFromUserName(std::string_view userName);

// Whether the group file or the last handheld user names `userName` without asking.
[[nodiscard]] bool knowsHandheldUser(const std::string& userName, ExportFile& file,
                                     const Settings& settings);

// Decides who the handheld user is: the employee of the group file with that full name, else
// the last handheld user, else whoever `asker` names. Stores the result as the last handheld user
// and, when there is a short name, adds the user to the group and saves the group. Returns the
// short name, empty when nobody was identified.
std::string identifyHandheldUser(const std::string& userName, ExportFile& file, Settings& settings,
                                 ShortNameAsker& asker);

}  // namespace tambrell
