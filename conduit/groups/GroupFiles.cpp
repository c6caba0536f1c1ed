#include "conduit/groups/GroupFiles.h"

#include <cerrno>

#include "conduit/data/Settings.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace tambrell {

namespace {

constexpr std::string_view kEnding = ".db";

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Only the exact, lower-case ending that the file will get; "Vorstand" keeps its letters.
std::string_view withoutTypedEnding(std::string_view name) {
    if (name.size() >= kEnding.size() && name.substr(name.size() - kEnding.size()) == kEnding) {
        name.remove_suffix(kEnding.size());
    }
    return name;
}

std::string groupFileIn(const std::string& directory, std::string_view name) {
    return joinPath(directory, std::string(name) + std::string(kEnding));
}

// False, with errno, when the file was there and could not be deleted.
bool deleteIfPresent(const std::string& path) {
    errno = 0;
    return removeFile(path) || errno == ENOENT;
}

}  // namespace

std::vector<std::string> GroupFiles::ListGroups(const std::string& groupDirectory) {
    std::vector<std::string> names;
    // An unset directory would list the current directory.
    if (groupDirectory.empty()) {
        return names;
    }
    for (const DirectoryEntry& file : findFiles(groupDirectory, "*.db")) {
        std::string name = file.name.substr(0, file.name.size() - kEnding.size());
        if (Settings::isUsableGroupName(name)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

GroupOutcome GroupFiles::CreateGroup(std::string_view typedName) {
    const std::string_view name = withoutTypedEnding(trimBlanks(typedName));
    if (name.empty()) {
        return {GroupChange::EmptyName, {}, 0};
    }
    if (!Settings::isUsableGroupName(name)) {
        return {GroupChange::UnusableName, {}, 0};
    }
    Settings settings;
    settings.LoadAll();
    if (settings.importDirectory.empty()) {
        return {GroupChange::NoGroupDirectory, {}, 0};
    }
    const std::string path = groupFileIn(settings.importDirectory, name);
    if (fileExists(path)) {
        return {GroupChange::NameInUse, path, 0};
    }
    // Created new, never through a name that appeared meanwhile or a link planted at it.
    if (File::createNew(path) == nullptr) {
        const int error = errno;
        return {error == EEXIST ? GroupChange::NameInUse : GroupChange::FileFailed, path, error};
    }
    settings.group = std::string(name);
    settings.SaveAll();
    settings.ResolveGroupDirectory(true);
    return {GroupChange::Done, path, 0};
}

GroupOutcome GroupFiles::DeleteGroup(std::string_view name) {
    if (!Settings::isUsableGroupName(name)) {
        return {GroupChange::UnusableName, {}, 0};
    }
    Settings settings;
    settings.LoadAll();
    bool found = false;
    for (const std::string* directory : {&settings.workingDirectory, &settings.importDirectory}) {
        // An unset folder would make the path name a file of the current directory.
        if (directory->empty()) {
            continue;
        }
        const std::string path = groupFileIn(*directory, name);
        found = found || fileExists(path);
        if (!deleteIfPresent(path)) {
            return {GroupChange::FileFailed, path, errno};
        }
    }
    if (!found) {
        return {GroupChange::NoSuchGroup, groupFileIn(settings.importDirectory, name), ENOENT};
    }
    // A group of the same name made later starts without the deleted group's selection.
    settings.group = std::string(name);
    settings.ClearGroup();
    settings.group.clear();
    settings.WriteValue("Export\\PalmPilot", "Zuletzt_exportierte_Gruppe", settings.group);
    settings.ResolveGroupDirectory(true);
    return {GroupChange::Done, groupFileIn(settings.importDirectory, name), 0};
}

}  // namespace tambrell
