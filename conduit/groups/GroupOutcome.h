#pragma once

#include <string>

namespace tambrell {

// What a change of the group files came to.
enum class GroupChange {
    Done,
    EmptyName,         // nothing typed, or only ".db"
    UnusableName,      // not one plain file name (Settings::isUsableGroupName)
    NameInUse,         // the group file to create exists already
    NoSuchGroup,       // the group file to change is not there
    NoSuchEmployee,    // the group file names no employee of that short name
    NoGroupDirectory,  // the folder that would hold the file is not set
    FileFailed,        // the group file could not be read, written or deleted
};

struct GroupOutcome {
    GroupChange change = GroupChange::Done;
    // The group file the outcome concerns, as the directories and the name compose it.
    std::string path;
    // The errno of a file operation that failed.
    int error = 0;

    [[nodiscard]] bool done() const { return change == GroupChange::Done; }
};

}  // namespace tambrell
