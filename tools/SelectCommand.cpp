#include <iostream>
#include <string>
#include <vector>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "platform/Registry.h"
#include "tools/Commands.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

const CommandSyntax kSelectSyntax{
    "select",
    "GROUP [SHORT...]",
    "Makes GROUP the current group and stores the employees of the short names, in this order,\n"
    "as its export selection, as the export settings dialog's Save does: the group's stored\n"
    "selection is cleared first. Without a short name the selection is empty. A short name\n"
    "that the group file does not name changes nothing. A pass can then run without a\n"
    "display.\n",
    1000,
    {},
    {},
    std::size_t{1},
};

int runSelect(const CommandLine& line) {
    std::vector<std::string> names;
    for (const std::string& typed : line.positional) {
        const std::optional<std::string> name = storedName(kSelectSyntax, typed);
        if (!name) {
            return kUsageError;
        }
        names.push_back(*name);
    }
    if (!Settings::isUsableGroupName(names[0])) {
        return usageError(kSelectSyntax, "\"" + line.positional[0] + "\" is no group name");
    }
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    Settings settings;
    settings.LoadAll();
    settings.group = names[0];
    settings.ResolveGroupDirectory(false);
    ExportFile file(settings.groupFilePath, std::string());
    if (!file.ScanEmployees()) {
        return fail(forTerminal(settings.groupFilePath) + ": cannot read: " +
                    describeFileError(file.openError()) + "; nothing was changed");
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (file.employees().findByShortName(names[i]) == nullptr) {
            return fail(forTerminal(settings.groupFilePath) + ": names no employee " +
                        line.positional[i] + "; nothing was changed");
        }
    }
    settings.ClearGroup();
    for (std::size_t i = 1; i < names.size(); ++i) {
        settings.AddGroupMember(names[i], static_cast<int>(i), file.employees());
    }
    if (!settings.WriteValue("Export\\PalmPilot", "Zuletzt_exportierte_Gruppe", settings.group)) {
        return fail(registryLastError());
    }
    std::cout << "Group: " << forTerminal(settings.group) << "\nEmployees: " << names.size() - 1
              << '\n';
    return kSuccess;
}

}  // namespace tambrell::tool
