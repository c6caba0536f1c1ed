#pragma once

#include <string>
#include <vector>

#include "tools/CommandLine.h"

namespace tambrell::tool {

struct Command {
    const CommandSyntax& syntax;
    int (*run)(const CommandLine& line);
};

extern const CommandSyntax kDumpSyntax;
extern const CommandSyntax kScrambleSyntax;
extern const CommandSyntax kModelSyntax;
extern const CommandSyntax kGenerateSyntax;

int runDump(const CommandLine& line);
int runScramble(const CommandLine& line);
int runModel(const CommandLine& line);
int runGenerate(const CommandLine& line);

}  // namespace tambrell::tool
