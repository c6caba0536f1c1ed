#include "tools/Commands.h"

namespace tambrell::tool {

const CommandSyntax kGenerateSyntax{"generate", "--employees N --entries M [--seed S] OUT", "", 1,
                                    {"employees", "entries", "seed"}, {}};

int runGenerate(const CommandLine&) {
    return fail("generate: not built yet");
}

}  // namespace tambrell::tool
