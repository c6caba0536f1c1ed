/*
 * Prints an uninstall report for the unattended uninstall. First comes one line per item, in the
 * report's order: removed, absent and left-in-place items go on out, and failures on err. A
 * closing line then says whether files were looked for and why not.
 */
#include "install/uninstall/ReportPrinter.h"

#include <ostream>
#include <string>

#include "conduit/registration/HotSyncRegistry.h"
#include "install/uninstall/UninstallOptions.h"
#include "platform/RegistryKeyName.h"

namespace tambrell {

namespace {

// The trailing space lets the item's name follow at once, as in "removed file " followed by the
// path.
std::string kindName(const UninstallItem& item) {
    return item.kind == UninstallItem::Kind::Key ? "key " : "file ";
}

void printItem(const UninstallItem& item, std::ostream& out, std::ostream& err) {
    switch (item.outcome) {
        case UninstallItem::Outcome::Removed:
            out << "removed " << kindName(item) << item.name << '\n';
            return;
        case UninstallItem::Outcome::Absent:
            out << "already absent: " << kindName(item) << item.name << '\n';
            return;
        case UninstallItem::Outcome::NotAFile:
            // Something that is not a regular file is left in place; its reason goes on out,
            // because leaving it is no failure of the uninstall.
            out << "left in place: " << item.name << " (" << item.reason << ")\n";
            return;
        case UninstallItem::Outcome::Failed:
            err << kUninstallProgramName << ": cannot remove " << kindName(item) << item.name
                << ": " << item.reason << '\n';
            return;
    }
}

}  // namespace

void printUninstallReport(const UninstallReport& report, std::ostream& out, std::ostream& err) {
    for (const UninstallItem& item : report.items) {
        printItem(item, out, err);
    }
    // LookedFor adds nothing, since each file already has its own line. NoFolder names the
    // registry value whose absence kept files from being searched. KeptWithRegistry is the only
    // case that goes on err.
    switch (report.files) {
        case UninstallReport::Files::LookedFor:
            return;
        case UninstallReport::Files::NoFolder:
            out << "HotSync Manager's folder is not known (no value \"" << hotsync::kCorePathValue
                << "\" under " << registryKeyName(RegistryHive::CurrentUser, hotsync::kCoreKey)
                << "), so no files were looked for\n";
            return;
        case UninstallReport::Files::KeptWithRegistry:
            err << kUninstallProgramName
                << ": the conduit's files stay as long as its registration does\n";
            return;
    }
}

}  // namespace tambrell
