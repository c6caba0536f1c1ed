#include <iostream>
#include <memory>
#include <string>

#include "conduit/app/ConduitPass.h"
#include "platform/PdbFolderSyncService.h"
#include "platform/Registry.h"
#include "tools/Commands.h"
#include "tools/PassOptions.h"
#include "tools/TerminalPassDialogs.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

const CommandSyntax kPassSyntax{
    "pass",
    "[--handheld DIR] [--traces DIR] [--wait SECONDS] [--quiet]",
    "Runs one conduit pass with the settings from the store: reads the group file into the\n"
    "calendar model and writes the handheld databases tambrellini and tambrelldat. The trace\n"
    "files tmb.txt, tambrell.txt, tambrellini.txt and tambrelldat.txt go into the current\n"
    "directory, readable by their owner only: they hold every entry, private ones too. Ends with a "
    "summary; exit code 1 when the group file could not be read or a\n"
    "database could not be written.\n\n"
    "  --handheld DIR   a folder that stands for the handheld (made when missing): the databases\n"
    "                   are written there as tambrellini.pdb and tambrelldat.pdb. Without it\n"
    "                   nothing is sent anywhere; the traces show what would be.\n"
    "  --traces DIR     the folder for the trace files (made when missing) in place of the\n"
    "                   current directory\n"
    "  --wait SECONDS   how long to wait for a group file that another program holds, trying\n"
    "                   once a second (default 120)\n"
    "  --quiet          no progress bar (there is none either when standard error is no\n"
    "                   terminal)\n",
    0,
    {"handheld", "traces", "wait"},
    {"quiet"},
    std::nullopt,
};

namespace {

void printSummary(const PassResult& result, const std::optional<std::string>& handheld) {
    std::cout << "Group: " << forTerminal(result.group)
              << "\nGroup file: " << forTerminal(result.groupFile)
              << "\nEmployees: " << result.employees
              << "\nAppointments written: " << result.appointmentsWritten << '\n';
    if (!result.loaded) {
        std::cout << "Databases: not written\n";
    } else if (handheld) {
        const PdbFolderSyncService folder(*handheld, {});
        std::cout << "Databases: " << folder.databasePath("tambrellini") << ", "
                  << folder.databasePath("tambrelldat")
                  << (result.databasesWritten ? "" : " (failed)") << '\n';
    } else {
        std::cout << "Databases: traced only, no handheld bound\n";
    }
}

}  // namespace

int runPass(const CommandLine& line) {
    const std::optional<int> wait = waitSeconds(line);
    if (!wait) {
        return usageError(kPassSyntax, "--wait needs a number of seconds from 0 to 86400");
    }
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    const std::optional<std::string> handheld = line.value("handheld");
    std::unique_ptr<SyncService> service = std::make_unique<NoSyncService>();
    if (handheld) {
        std::string reason;
        if (!makeFolder(*handheld, reason)) {
            return fail(*handheld + ": cannot use as the handheld folder: " + reason);
        }
        service = std::make_unique<PdbFolderSyncService>(*handheld,
                                                         std::string(NoSyncService::kTestUserName));
    }
    const std::optional<std::string> traces = traceFolder(line);
    if (!traces) {
        return kFailure;
    }
    TerminalPassDialogs dialogs("pass", *wait, !line.has("quiet"));
    const PassResult result = RunPass(dialogs, *service, *traces);
    printSummary(result, handheld);
    return result.loaded && result.databasesWritten ? kSuccess : kFailure;
}

}  // namespace tambrell::tool
