#include <iostream>
#include <string>

#include "conduit/data/Settings.h"
#include "conduit/ui/InterfaceTexts.h"
#include "conduit/ui/PassProblems.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Windows1252.h"
#include "tools/Commands.h"

namespace tambrell::tool {

const CommandSyntax kLockSyntax{
    "lock",
    "",
    "Holds the group file of the settings open for reading and writing, denying other writers,\n"
    "as the calendar does while it exports; a conduit pass meanwhile finds the file in use.\n"
    "Releases it when a line is read or standard input is closed.\n",
    0,
    {},
    {},
    std::nullopt,
};

int runLock(const CommandLine&) {
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    Settings settings;
    settings.LoadAll();
    if (!settings.hasUsableGroupName()) {
        return fail(windows1252ToUtf8(fillIn(interfaceText(kGroupNameUnusable, kEnglishOffset),
                                             {settings.printableGroupName()})));
    }
    const std::string& path = settings.groupFilePath;
    const auto file = File::open(path, "rb+", ShareMode::DenyWrite);
    if (file == nullptr) {
        return fail(windows1252ToUtf8(path) +
                    ": cannot open for reading and writing: " + systemReason());
    }
    std::cerr << "Locked " << windows1252ToUtf8(path)
              << "; press Enter or close standard input to release" << std::endl;
    std::string released;
    std::getline(std::cin, released);
    return kSuccess;
}

}  // namespace tambrell::tool
