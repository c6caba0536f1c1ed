#include "groups/GroupFixture.h"

#include <gtest/gtest.h>

#include "conduit/data/RecordReader.h"
#include "conduit/data/RegistryKey.h"

namespace tambrell::test {

namespace {

const std::string kRoot = "SOFTWARE\\KESTRANE\\TAMBRELL\\";
const std::string kExport = kRoot + "Export\\PalmPilot";

}  // namespace

GroupFixture::GroupFixture() {
    const std::string importKey = kRoot + "Import";
    EXPECT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, importKey,
                                         "Notes_TAMBRELL_Exportverzeichnis", import.path()));
    EXPECT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, importKey,
                                         "TAMBRELL_Arbeitsverzeichnis", working.path()));
    EXPECT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kExport, "ExportAllUsers", "0"));
}

std::string GroupFixture::recordOf(const std::string& shortName, const std::string& subject) {
    return frameRecord("\"1\";\"Full " + shortName + "\";\"Name " + shortName +
                       "\";\"0\";\"Termin\";\"0\";\"" + subject +
                       "\";\"01.01.2000\";\"01.01.2000\";\"\";\"K\";\"0\";\"\";\"E\";"
                       "\"01.01.2000\";\"01.01.2000\";\"\";\"\";\"" +
                       shortName + "\";\"\";\"0\"");
}

void GroupFixture::writeGroup(const std::string& name,
                              std::initializer_list<const char*> shortNames) {
    std::string contents;
    for (const char* shortName : shortNames) {
        contents += recordOf(shortName);
    }
    writeBytes(import.file(name + ".db"), contents);
}

std::string GroupFixture::currentGroup() const {
    std::string group;
    RegistryKey key;
    return key.ReadString(HKEY_LOCAL_MACHINE, kExport, "Zuletzt_exportierte_Gruppe", group)
               ? group
               : "<missing>";
}

void GroupFixture::setCurrentGroup(const std::string& name) const {
    EXPECT_TRUE(
        RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kExport, "Zuletzt_exportierte_Gruppe", name));
}

std::string GroupFixture::storedMember(const std::string& group, const char* position) const {
    std::string text;
    RegistryKey key;
    return key.ReadString(HKEY_LOCAL_MACHINE, kExport + "\\" + group, position, text) ? text
                                                                                      : "<missing>";
}

void GroupFixture::storeMember(const std::string& group, const char* position,
                               const std::string& text) const {
    EXPECT_TRUE(
        RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kExport + "\\" + group, position, text));
}

}  // namespace tambrell::test
