#include "conduit/groups/GroupRewrites.h"

#include <cerrno>
#include <string>

#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace tambrell {

namespace {

// The settings with the group directory chosen, as the group dialogs have them when they open.
void loadResolved(Settings& settings) {
    settings.LoadAll();
    settings.ResolveGroupDirectory(false);
}

// Why the named group cannot take part in a rewrite, if it cannot; its path in any case.
GroupOutcome checkGroup(const Settings& settings, std::string_view name, bool mustExist) {
    if (!Settings::isUsableGroupName(name)) {
        return {GroupChange::UnusableName, {}, 0};
    }
    if (settings.groupDirectory.empty()) {
        return {GroupChange::NoGroupDirectory, {}, 0};
    }
    const std::string path = joinPath(settings.groupDirectory, std::string(name) + ".db");
    if (mustExist && !fileExists(path)) {
        return {GroupChange::NoSuchGroup, path, ENOENT};
    }
    if (mustExist && File::open(path, "rb") == nullptr) {
        return {GroupChange::FileFailed, path, errno};
    }
    return {GroupChange::Done, path, 0};
}

GroupOutcome rewritten(Settings& settings, bool replaced, const std::string& path) {
    if (!replaced) {
        return {GroupChange::FileFailed, path, errno};
    }
    settings.ResolveGroupDirectory(true);
    return {GroupChange::Done, path, 0};
}

}  // namespace

GroupOutcome GroupRewrites::RemoveEmployee(std::string_view group, std::string_view shortName) {
    Settings settings;
    loadResolved(settings);
    const GroupOutcome checked = checkGroup(settings, group, true);
    if (!checked.done()) {
        return checked;
    }
    ExportFile file(checked.path, std::string());
    if (!file.ScanEmployees()) {
        return {GroupChange::FileFailed, checked.path, file.openError()};
    }
    const Employee* employee = file.employees().findByShortName(shortName);
    if (employee == nullptr) {
        return {GroupChange::NoSuchEmployee, checked.path, 0};
    }
    const Employee dropped = *employee;
    return rewritten(settings, file.RewriteWithout(dropped), checked.path);
}

GroupOutcome GroupRewrites::MergeGroups(std::string_view first, std::string_view second,
                                        std::string_view target) {
    Settings settings;
    loadResolved(settings);
    const GroupOutcome checked[] = {checkGroup(settings, first, true),
                                    checkGroup(settings, second, true),
                                    checkGroup(settings, target, false)};
    for (const GroupOutcome& outcome : checked) {
        if (!outcome.done()) {
            return outcome;
        }
    }
    const std::string& targetPath = checked[2].path;
    ExportFile merger(targetPath, std::string());
    return rewritten(settings, merger.Merge(checked[0].path, checked[1].path, targetPath),
                     targetPath);
}

}  // namespace tambrell
