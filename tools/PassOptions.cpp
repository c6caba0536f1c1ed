#include "tools/PassOptions.h"

#include <filesystem>

#include "conduit/data/DecimalText.h"

namespace tambrell::tool {

std::optional<int> waitSeconds(const CommandLine& line) {
    const std::optional<std::string> wait = line.value("wait");
    if (!wait) {
        return kDefaultWaitSeconds;
    }
    if (wait->empty() || wait->find_first_not_of("0123456789") != std::string::npos ||
        parseDecimal(*wait) > 86400) {
        return std::nullopt;
    }
    return static_cast<int>(parseDecimal(*wait));
}

bool makeFolder(const std::string& folder, std::string& reason) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        reason = error ? error.message() : "not a folder";
        return false;
    }
    return true;
}

std::optional<std::string> traceFolder(const CommandLine& line) {
    const std::string folder = line.value("traces").value_or("");
    std::string reason;
    if (!folder.empty() && !makeFolder(folder, reason)) {
        fail(folder + ": cannot use as the trace folder: " + reason);
        return std::nullopt;
    }
    return folder;
}

}  // namespace tambrell::tool
