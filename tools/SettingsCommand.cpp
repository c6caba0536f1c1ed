#include <iostream>
#include <string>

#include "conduit/data/Settings.h"
#include "platform/Registry.h"
#include "tools/Commands.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

const CommandSyntax kSettingsSyntax{
    "settings",
    "[--resolve]",
    "Loads the conduit's settings from the store as a conduit pass does, with their defaults and\n"
    "derived paths, and prints every one, a `name: value` line each. Loading saves every value\n"
    "once when \"ExportAllUsers\" is not stored yet, as the conduit does. The store is\n"
    "$TAMBRELL_REGISTRY, else $XDG_CONFIG_HOME/tambrell/registry.sqlite.\n\n"
    "  --resolve   also choose the group directory: the import directory's *.db files are\n"
    "              copied into the working directory, as before a pass\n",
    0,
    {},
    {"resolve"},
    std::nullopt,
};

namespace {

std::string groupMembers(const EmployeeList& members) {
    std::string text;
    for (std::size_t i = 0; i < members.size(); ++i) {
        text +=
            (i == 0 ? "" : ", ") + members.get(i)->displayName + ";" + members.get(i)->shortName;
    }
    return text;
}

void printSettings(const Settings& s) {
    const std::pair<const char*, std::string> lines[] = {
        {"Notes_TAMBRELL_Exportverzeichnis", s.importDirectory},
        {"NotesUser", s.calendarUser},
        {"TAMBRELL_Arbeitsverzeichnis", s.workingDirectory},
        {"Zuletzt_exportierte_Gruppe", s.group},
        {"LastPalmUser", s.lastHandheldUser},
        {"LastPalmUser_ID", s.lastHandheldUserId},
        {"LastPalmUserKurz", s.lastHandheldUserShort},
        {"ShowPrivateTermine", s.showPrivate},
        {"PrivateTermineName", s.privateName},
        {"ShowAlteEintage", s.showOldEntries},
        {"AlteEintage", s.oldEntryDays},
        {"ExportDBFile", s.exportDataFile},
        {"NeueEintage", s.newEntryDays},
        {"JahrTermineExport", s.yearlyExport},
        {"PrivateTermineExport", s.privateExport},
        {"ExportAllUsers", s.exportAllUsers},
        {"Gewaehlte_Sprache", s.languageText},
        {"language offset", std::to_string(s.languageOffset)},
        {"registry root", s.registryRoot},
        {"group directory", s.groupDirectory},
        {"group file", s.groupFilePath},
        {"log file", s.logPath},
        {"group members", groupMembers(s.groupEmployees)},
    };
    for (const auto& [name, value] : lines) {
        std::cout << name << ": " << forTerminal(value) << '\n';
    }
}

}  // namespace

int runSettings(const CommandLine& line) {
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    Settings settings;
    settings.LoadAll();
    if (line.has("resolve")) {
        settings.ResolveGroupDirectory(true);
    }
    settings.LoadGroup(nullptr);
    printSettings(settings);
    return kSuccess;
}

}  // namespace tambrell::tool
