#pragma once

#include <initializer_list>
#include <string>

#include "TestFiles.h"
#include "platform/RegistryFixture.h"

namespace tambrell::test {

// A store of its own with an import and a working directory set, for the group operations.
class GroupFixture {
public:
    GroupFixture();

    // A group file in the import directory with one record per short name, in order.
    void writeGroup(const std::string& name, std::initializer_list<const char*> shortNames);
    // The framed, scrambled record of one employee's appointment.
    [[nodiscard]] static std::string recordOf(const std::string& shortName,
                                              const std::string& subject = "Termin");
    [[nodiscard]] std::string currentGroup() const;
    void setCurrentGroup(const std::string& name) const;
    // A value of the group's member key, or "<missing>".
    [[nodiscard]] std::string storedMember(const std::string& group, const char* position) const;
    void storeMember(const std::string& group, const char* position, const std::string& text) const;

    ScopedRegistry registry;
    TempDir import;
    TempDir working;
};

}  // namespace tambrell::test
