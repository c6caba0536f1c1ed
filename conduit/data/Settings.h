#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conduit/data/EmployeeList.h"

namespace tambrell {

// All user settings of the conduit in one record, loaded from and saved to the registry as a
// whole (HKEY_LOCAL_MACHINE "SOFTWARE\KESTRANE\TAMBRELL\"). The texts keep the form of their
// registry values ("0", "1", ...), which is how every caller compares them. Nothing is read when
// the record is made.
class Settings {
public:
    Settings();

    // Reads the value into `field`; a missing key or value leaves the field as it was.
    void ReadValue(std::string_view subKey, std::string_view valueName, std::string& field);
    // Writes the value, creating its key when missing.
    bool WriteValue(std::string_view subKey, std::string_view valueName, std::string_view text);

    // Reads every value, fills in defaults and derived paths; saves everything once when
    // "ExportAllUsers" was missing.
    void LoadAll();
    void SaveAll();
    // 0 (German), 1000 (English) or 2000 (Dutch); reads the language once.
    std::uint16_t LanguageOffset();
    // Chooses the group directory and, with `copy`, copies the import directory's group files
    // into the working directory.
    void ResolveGroupDirectory(bool copy);
    // The copying half of ResolveGroupDirectory(true). It reads the directories and writes only
    // into the working directory, so it may run beside work that reads these settings.
    void CopyGroupFiles() const;
    // Fills the group list from the registry: with a reference list only its employees, in the
    // group's order; without, every stored member by its short name.
    void LoadGroup(const EmployeeList* reference);
    void AddGroupMember(std::string_view shortName, int position, const EmployeeList& reference);
    void SaveGroup();
    void ClearGroup();
    void ClearGroupList();
    void Dump(int mode);
    // The defaults that loading gives values it finds empty, without touching the registry.
    void applyDefaults();

    // A group names its file and its registry key, so its name must stay one file name and one
    // key name: not blank, no "/", "\", "..", NUL or other control character, and short enough
    // that the group's temporary and backup files still fit the file system's name limit. With
    // any other name no group file path is composed and no group key is read or written.
    [[nodiscard]] static bool isUsableGroupName(std::string_view name);
    [[nodiscard]] bool hasUsableGroupName() const { return isUsableGroupName(group); }
    // The group name as a message can show it: control characters become "?".
    [[nodiscard]] std::string printableGroupName() const;

    std::string privateExport;  // PrivateTermineExport
    std::string yearlyExport;   // JahrTermineExport: "1" sends yearly repeats
    std::string languageText;   // Gewaehlte_Sprache
    std::uint16_t languageOffset = 0xFFFF;
    std::string exportAllUsers;         // ExportAllUsers: "0" only the group's employees
    std::string exportDataFile;         // ExportDBFile
    std::string lastHandheldUserId;     // LastPalmUser_ID
    std::string lastHandheldUserShort;  // LastPalmUserKurz
    std::string groupDirectory;
    std::string logPath;
    std::string workingDirectory;  // TAMBRELL_Arbeitsverzeichnis
    std::string registryRoot;
    std::string group;             // Zuletzt_exportierte_Gruppe
    std::string importDirectory;   // Notes_TAMBRELL_Exportverzeichnis
    std::string lastHandheldUser;  // LastPalmUser
    std::string calendarUser;      // NotesUser
    std::string groupFilePath;
    std::string showPrivate;     // ShowPrivateTermine: "0" drop, "1" rename, "2" show
    std::string privateName;     // PrivateTermineName
    std::string showOldEntries;  // ShowAlteEintage
    std::string oldEntryDays;    // AlteEintage
    std::string newEntryDays;    // NeueEintage
    EmployeeList groupEmployees;

private:
    void readAllValues();
    void fallBackOnHotSyncFolder();
    [[nodiscard]] std::string groupKey() const;
    void composeGroupFilePath();
    void copyGroupFile(const std::string& name) const;
    // The import directory's group files that open for reading.
    [[nodiscard]] std::vector<std::string> readableImportFiles() const;
};

}  // namespace tambrell
