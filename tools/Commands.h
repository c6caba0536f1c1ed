#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tools/CommandLine.h"

namespace tambrell::tool {

// One form of a command whose first argument names the form, as in `reg get KEY [VALUE]`; its
// syntax is named "reg get".
struct SubCommand {
    const CommandSyntax& syntax;
    int (*run)(const CommandLine& line);
};

// A command runs itself, has sub-commands, or both: then it runs itself when no form is named.
struct Command {
    const CommandSyntax& syntax;
    int (*run)(const CommandLine& line);
    std::span<const SubCommand> subCommands;
};

extern const CommandSyntax kDumpSyntax;
extern const CommandSyntax kScrambleSyntax;
extern const CommandSyntax kModelSyntax;
extern const CommandSyntax kGenerateSyntax;
extern const CommandSyntax kPassSyntax;
extern const CommandSyntax kSyncSyntax;
extern const CommandSyntax kHotSyncSyntax;
extern const CommandSyntax kShowSyntax;
extern const CommandSyntax kLockSyntax;
extern const CommandSyntax kSettingsSyntax;
extern const CommandSyntax kActionSyntax;
extern const CommandSyntax kGroupsSyntax;
extern const CommandSyntax kGroupsCreateSyntax;
extern const CommandSyntax kGroupsDeleteSyntax;
extern const CommandSyntax kGroupsMergeSyntax;
extern const CommandSyntax kGroupsRemoveEmployeeSyntax;
extern const CommandSyntax kSelectSyntax;
extern const CommandSyntax kRegSyntax;
extern const CommandSyntax kRegImportSyntax;
extern const CommandSyntax kRegExportSyntax;
extern const CommandSyntax kRegGetSyntax;
extern const CommandSyntax kRegSetSyntax;
extern const CommandSyntax kRegDeleteSyntax;

int runDump(const CommandLine& line);
int runScramble(const CommandLine& line);
int runModel(const CommandLine& line);
int runGenerate(const CommandLine& line);
int runPass(const CommandLine& line);
int runSync(const CommandLine& line);
int runHotSync(const CommandLine& line);
int runShow(const CommandLine& line);
int runLock(const CommandLine& line);
int runSettings(const CommandLine& line);
int runAction(const CommandLine& line);
int runGroups(const CommandLine& line);
int runGroupsCreate(const CommandLine& line);
int runGroupsDelete(const CommandLine& line);
int runGroupsMerge(const CommandLine& line);
int runGroupsRemoveEmployee(const CommandLine& line);
int runSelect(const CommandLine& line);
int runRegImport(const CommandLine& line);
int runRegExport(const CommandLine& line);
int runRegGet(const CommandLine& line);
int runRegSet(const CommandLine& line);
int runRegDelete(const CommandLine& line);

}  // namespace tambrell::tool
