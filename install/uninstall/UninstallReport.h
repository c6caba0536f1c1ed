#pragma once

#include <string>
#include <vector>

namespace tambrell {

// What became of one thing the uninstaller looked after: a registry key or an installed file.
struct UninstallItem {
    enum class Kind { Key, File };
    enum class Outcome {
        Removed,
        Absent,    // not there to begin with: an earlier uninstall or a partial installation
        NotAFile,  // something other than a file or link bears the name; it is left alone
        Failed,
    };

    Kind kind = Kind::Key;
    std::string name;  // the key with its hive, or the file's path
    Outcome outcome = Outcome::Absent;
    std::string reason;  // why it failed or was left
};

// The whole account of one uninstall, in the order the steps ran.
struct UninstallReport {
    enum class Files {
        LookedFor,
        NoFolder,          // HotSync Manager's folder is not known, so no file was looked for
        KeptWithRegistry,  // the registration could not be removed, so the files stay for it
    };

    std::vector<UninstallItem> items;
    Files files = Files::LookedFor;

    // True when nothing failed; a missing key or file is no failure.
    [[nodiscard]] bool succeeded() const {
        for (const UninstallItem& item : items) {
            if (item.outcome == UninstallItem::Outcome::Failed) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace tambrell
