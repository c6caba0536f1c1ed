#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conduit/groups/GroupOutcome.h"

namespace tambrell {

// The groups as files: each group is the export file NAME.db of the group directory. Every
// operation loads the settings from the registry itself, and every change of a group file is
// followed by resolving the group directory with copying, so the working directory mirrors it.
class GroupFiles {
public:
    // The names of the "*.db" files of `groupDirectory` without that ending, in the order of the
    // search; files whose names could not be a group's are left out. No directory, no groups.
    [[nodiscard]] static std::vector<std::string> ListGroups(const std::string& groupDirectory);
    // Creates the empty group file in the import directory and makes it the current group. Blanks
    // around the typed name and a typed ".db" ending are left out. Nothing changes unless the file
    // was created.
    [[nodiscard]] static GroupOutcome CreateGroup(std::string_view typedName);
    // Deletes the group's file from the working and the import directory, clears the group's
    // stored selection and leaves no current group. NoSuchGroup when neither file was there.
    [[nodiscard]] static GroupOutcome DeleteGroup(std::string_view name);
};

}  // namespace tambrell
