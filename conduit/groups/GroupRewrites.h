#pragma once

#include <string_view>

#include "conduit/groups/GroupOutcome.h"

namespace tambrell {

// The group administration's rewrites of group files, in the group directory as resolving it
// without copying chooses it. A rewritten file keeps its old content as its ".bak" file.
class GroupRewrites {
public:
    // Drops every record of the employee with `shortName` from the group's file.
    [[nodiscard]] static GroupOutcome RemoveEmployee(std::string_view group,
                                                     std::string_view shortName);
    // The target (which may be either source, or a new group) afterwards holds the whole first
    // group followed by the records of the second group's employees that the first lacks.
    [[nodiscard]] static GroupOutcome MergeGroups(std::string_view first, std::string_view second,
                                                  std::string_view target);
};

}  // namespace tambrell
