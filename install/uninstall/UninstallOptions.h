#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

inline constexpr std::string_view kUninstallProgramName = "TMBRL_UN.EXE";

// The uninstaller's command line: TMBRL_UN.EXE [--all] [--unattended].
struct UninstallOptions {
    enum class Parse { Run, Help, UsageError };

    Parse parse = Parse::Run;
    bool removeSettings = false;  // --all
    bool unattended = false;      // --unattended: no question, no dialog, a report on the terminal
    std::string error;            // for a usage error: what was wrong

    [[nodiscard]] static UninstallOptions fromArguments(const std::vector<std::string>& arguments);
    [[nodiscard]] static std::string usage();
};

}  // namespace tambrell
