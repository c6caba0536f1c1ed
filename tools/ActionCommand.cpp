#include <iostream>
#include <string>

#include "conduit/app/ConduitSync.h"
#include "conduit/registration/ConduitReg.h"
#include "platform/Registry.h"
#include "tools/Commands.h"

namespace tambrell::tool {

const CommandSyntax kActionSyntax{
    "action",
    "[Sync|Read|ReadPlus|Nothing] [--default]",
    "Shows the HotSync action of the next HotSync and the default it falls back to, or sets the\n"
    "action. The texts are exact:\n"
    "  Sync       synchronise the files\n"
    "  Read       desktop overwrites handheld\n"
    "  ReadPlus   use desktop and handheld calendar\n"
    "  Nothing    do nothing\n\n"
    "  --default  with an action: make it the default action too\n",
    1,
    {},
    {"default"},
    0,
};

namespace {

void printActions(const ConduitReg& conduit) {
    std::cout << "Action: " << conduit.action << "\nDefault: " << conduit.defaultAction << '\n';
}

}  // namespace

int runAction(const CommandLine& line) {
    if (line.positional.empty() && line.has("default")) {
        return usageError(kActionSyntax, "--default needs an action");
    }
    if (!line.positional.empty() && !isHotSyncAction(line.positional[0])) {
        return usageError(kActionSyntax, "unknown action '" + line.positional[0] +
                                             "': expected Sync, Read, ReadPlus or Nothing");
    }
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    ConduitReg conduit;
    if (!line.positional.empty()) {
        conduit.action = line.positional[0];
        if (line.has("default")) {
            conduit.defaultAction = conduit.action;
        }
        conduit.Save();
        // Saving reports nothing, so a fresh load tells whether it reached the store.
        const ConduitReg saved;
        if (saved.action != conduit.action || saved.defaultAction != conduit.defaultAction) {
            return fail("cannot save the HotSync action: " + registryLastError());
        }
    }
    printActions(conduit);
    return kSuccess;
}

}  // namespace tambrell::tool
