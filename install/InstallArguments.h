#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tambrell::install {

// What the installer's command line asks for: the dialog, the installation without a window
// (for scripts and machines without a display), or the usage text.
struct InstallArguments {
    enum class Mode { Dialog, Unattended, Help };
    Mode mode = Mode::Dialog;
    // The language index for an unattended installation; none takes the stored language.
    std::optional<std::uint16_t> language;

    // None, with the reason in `error`, for arguments the installer does not know.
    [[nodiscard]] static std::optional<InstallArguments> parse(
        const std::vector<std::string>& arguments, std::string& error);
};

[[nodiscard]] std::string_view installUsage();

}  // namespace tambrell::install
