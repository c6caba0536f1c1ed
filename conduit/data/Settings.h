#pragma once

#include <cstdint>
#include <string>

#include "conduit/data/EmployeeList.h"

namespace tambrell {

// All user settings of the conduit in one record, loaded and saved as a whole. The texts keep the
// form of their registry values ("0", "1", ...), which is how every caller compares them.
class Settings {
public:
    Settings();

    // Fills in the defaults and the values derived from the others.
    void LoadAll();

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
};

}  // namespace tambrell
