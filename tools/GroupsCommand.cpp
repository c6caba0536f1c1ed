#include <iostream>
#include <string>

#include "conduit/data/Settings.h"
#include "conduit/groups/GroupFiles.h"
#include "conduit/groups/GroupRewrites.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "tools/Commands.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

const CommandSyntax kGroupsSyntax{
    "groups",
    "",
    "Lists the groups: the *.db files of the group directory (the import directory when it\n"
    "holds any, else the working directory), one a line; the current group is marked \"* \".\n"
    "The forms below change the group files as the group administration does; each change\n"
    "is followed by copying the import directory's group files into the working directory.\n"
    "A rewritten group file keeps its old content as its .bak file.\n",
    0,
    {},
    {},
    std::nullopt,
};

const CommandSyntax kGroupsCreateSyntax{
    "groups create",
    "NAME",
    "Creates the empty group file NAME.db in the import directory (a typed \".db\" is left out)\n"
    "and makes it the current group.\n",
    1,
    {},
    {},
    std::nullopt,
};

const CommandSyntax kGroupsDeleteSyntax{
    "groups delete",
    "NAME",
    "Deletes NAME.db from the working and the import directory and the group's stored\n"
    "selection; no group is current afterwards. Backup files stay.\n",
    1,
    {},
    {},
    std::nullopt,
};

const CommandSyntax kGroupsMergeSyntax{
    "groups merge",
    "A B TARGET",
    "Writes into TARGET (which may be A or B, or a new group) the whole of group A followed by\n"
    "the records of B's employees that A lacks.\n",
    3,
    {},
    {},
    std::nullopt,
};

const CommandSyntax kGroupsRemoveEmployeeSyntax{
    "groups remove-employee",
    "GROUP SHORT",
    "Drops every record of the employee with the short name SHORT from the group file.\n",
    2,
    {},
    {},
    std::nullopt,
};

namespace {

// The names of the command line as the store keeps them; false after a usage message.
bool storedNames(const CommandSyntax& syntax, const CommandLine& line,
                 std::vector<std::string>& names) {
    for (const std::string& typed : line.positional) {
        const std::optional<std::string> name = storedName(syntax, typed);
        if (!name) {
            return false;
        }
        names.push_back(*name);
    }
    return true;
}

int report(const CommandSyntax& syntax, const GroupOutcome& outcome) {
    const std::string path = forTerminal(outcome.path);
    switch (outcome.change) {
        case GroupChange::Done:
            std::cout << syntax.name.substr(std::string("groups ").size()) << ": " << path << '\n';
            return kSuccess;
        case GroupChange::EmptyName:
            return usageError(syntax, "the group name is empty");
        case GroupChange::UnusableName:
            return usageError(syntax,
                              "a group name is one file name: not blank, without \"/\", \"\\\", "
                              "\"..\" or control characters, and not too long");
        case GroupChange::NameInUse:
            return fail(path + ": the group exists already; nothing was changed");
        case GroupChange::NoSuchGroup:
            return fail(path + ": no such group file; nothing was changed");
        case GroupChange::NoSuchEmployee:
            return fail(path +
                        ": the group has no employee of that short name; nothing was changed");
        case GroupChange::NoGroupDirectory:
            return fail(
                "no import directory is set (Notes_TAMBRELL_Exportverzeichnis); nothing "
                "was changed");
        case GroupChange::FileFailed:
            return fail(path + ": cannot read or write: " + describeFileError(outcome.error) +
                        "; the group files are as they were");
    }
    return kFailure;
}

// Runs `change` with the command line's names once they could all be stored.
template <typename Change>
int changeGroups(const CommandSyntax& syntax, const CommandLine& line, Change change) {
    std::vector<std::string> names;
    if (!storedNames(syntax, line, names)) {
        return kUsageError;
    }
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    return report(syntax, change(names));
}

}  // namespace

int runGroups(const CommandLine&) {
    if (RegCheckStore() != kRegistrySuccess) {
        return fail(registryLastError());
    }
    Settings settings;
    settings.LoadAll();
    settings.ResolveGroupDirectory(false);
    for (const std::string& name : GroupFiles::ListGroups(settings.groupDirectory)) {
        std::cout << (name == settings.group ? "* " : "  ") << forTerminal(name) << '\n';
    }
    std::cout << std::flush;
    return std::cout ? kSuccess : fail("standard output: cannot write");
}

int runGroupsCreate(const CommandLine& line) {
    return changeGroups(kGroupsCreateSyntax, line, [](const std::vector<std::string>& names) {
        return GroupFiles::CreateGroup(names[0]);
    });
}

int runGroupsDelete(const CommandLine& line) {
    return changeGroups(kGroupsDeleteSyntax, line, [](const std::vector<std::string>& names) {
        return GroupFiles::DeleteGroup(names[0]);
    });
}

int runGroupsMerge(const CommandLine& line) {
    return changeGroups(kGroupsMergeSyntax, line, [](const std::vector<std::string>& names) {
        return GroupRewrites::MergeGroups(names[0], names[1], names[2]);
    });
}

int runGroupsRemoveEmployee(const CommandLine& line) {
    return changeGroups(kGroupsRemoveEmployeeSyntax, line,
                        [](const std::vector<std::string>& names) {
                            return GroupRewrites::RemoveEmployee(names[0], names[1]);
                        });
}

}  // namespace tambrell::tool
