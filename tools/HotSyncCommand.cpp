#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "conduit/data/CalendarDate.h"
#include "conduit/registration/HotSyncRegistry.h"
#include "platform/HotSyncManagerLink.h"
#include "platform/PdbFolderSyncService.h"
#include "platform/Registry.h"
#include "tools/Commands.h"
#include "tools/HotSyncHost.h"
#include "tools/PassOptions.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

const CommandSyntax kHotSyncSyntax{
    "hotsync",
    "--handheld DIR --user NAME [--today DD.MM.YYYY] [--attended] | --serve",
    "Stands in for HotSync Manager.\n\n"
    "With --handheld and --user it runs one HotSync: it reads HotSync Manager's folder\n"
    "(HKEY_CURRENT_USER\\SOFTWARE\\U.S. Robotics\\Pilot Desktop\\Core, value Path) and every\n"
    "conduit key below Pilot Desktop, loads each conduit's library (its value Conduit) from that\n"
    "folder, and runs it against the folder that stands for the handheld. It prints\n"
    "a HotSync log: each conduit's name, its messages and its outcome. A conduit that cannot be\n"
    "loaded is skipped and the HotSync goes on. Trace files go into the current directory. Exit\n"
    "code 1 when a conduit failed or was skipped.\n\n"
    "With --serve it runs as the desktop's HotSync Manager until it is asked to end: it answers\n"
    "the messages of the local socket \"KittyHawk\" in the user's runtime folder, and ends after\n"
    "answering the installer's message 0xBEC5 (1, 0), so that the HotSync Manager started\n"
    "after it loads the newly installed conduit.\n\n"
    "  --handheld DIR      the folder that stands for the handheld (made when missing)\n"
    "  --user NAME         the handheld's user name\n"
    "  --today DD.MM.YYYY  the day the conduits' read-back starts from (default: today)\n"
    "  --attended          someone watches: the conduits may show their windows (messages, the\n"
    "                      question for a new handheld user's short name) where a display is;\n"
    "                      without it they run unattended and write only into the log\n"
    "  --serve             run as the running HotSync Manager\n",
    0,
    {"handheld", "user", "today"},
    {"serve", "attended"},
    std::nullopt,
};

namespace {

std::string messageText(const ManagerMessage& message) {
    char text[64];
    std::snprintf(text, sizeof text, "0x%X (%u, %u)", message.id, message.wParam, message.lParam);
    return text;
}

bool isRestart(const ManagerMessage& message) {
    return message.id == kHotSyncRestartMessage.id &&
           message.wParam == kHotSyncRestartMessage.wParam &&
           message.lParam == kHotSyncRestartMessage.lParam;
}

int serve() {
    HotSyncManagerListener listener;
    std::string error;
    if (!listener.Listen(error)) {
        return fail("cannot run as HotSync Manager: " + error);
    }
    std::cout << "HotSync Manager listens on " << HotSyncManagerSocketPath() << std::endl;
    ManagerMessage received;
    while (listener.AnswerNext([](const ManagerMessage&) { return 0; }, received, error)) {
        std::cout << "Message " << messageText(received) << " answered" << std::endl;
        if (isRestart(received)) {
            std::cout << "HotSync Manager ends, as asked" << std::endl;
            return kSuccess;
        }
    }
    return fail("HotSync Manager can take no more messages: " + error);
}

int runOneHotSync(const std::string& handheld, const std::string& userName,
                  const std::string& today, bool attended) {
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    const std::optional<std::string> folder = hotsync::HotSyncFolder();
    if (!folder) {
        return fail("HotSync Manager is not installed: HKEY_CURRENT_USER\\" +
                    std::string(hotsync::kCoreKey) + " has no Path");
    }
    std::string reason;
    if (!makeFolder(handheld, reason)) {
        return fail(handheld + ": cannot use as the handheld folder: " + reason);
    }
    PdbFolderSyncService service(handheld, userName);
    std::cout << "HotSync of " << forTerminal(userName) << " with " << handheld << '\n';
    HotSyncHost host(*folder, service, today, attended);
    const HotSyncHost::Counts counts = host.run(std::cout);
    std::cout << "HotSync ended: conduits run " << counts.run << ", failed " << counts.failed
              << ", skipped " << counts.skipped << '\n';
    return counts.failed == 0 && counts.skipped == 0 ? kSuccess : kFailure;
}

}  // namespace

int runHotSync(const CommandLine& line) {
    const std::optional<std::string> handheld = line.value("handheld");
    const std::optional<std::string> user = line.value("user");
    if (line.has("serve")) {
        if (handheld || user || line.has("today") || line.has("attended")) {
            return usageError(kHotSyncSyntax, "--serve takes no other option");
        }
        return serve();
    }
    if (!handheld || !user) {
        return usageError(kHotSyncSyntax, "--handheld and --user are needed, or --serve");
    }
    const std::string today = line.value("today").value_or("");
    if (line.has("today") && !parseExactDate(today)) {
        return usageError(kHotSyncSyntax, "--today needs a date DD.MM.YYYY");
    }
    const std::optional<std::string> userName = storedName(kHotSyncSyntax, *user);
    if (!userName) {
        return kUsageError;
    }
    return runOneHotSync(*handheld, *userName, today, line.has("attended"));
}

}  // namespace tambrell::tool
