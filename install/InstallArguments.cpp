/*
 * Turns the installer's command-line words into an InstallArguments, or into no result with an
 * error text. parse walks the words in order and takes the value after --language in the same
 * turn. Only at the end does it check that a language came with --unattended. installUsage gives
 * the text that main prints with either outcome.
 */
#include "install/InstallArguments.h"

namespace tambrell::install {

namespace {

// Only the exact texts "0", "1" and "2" pass, so "02", "3" and "" give none, and a parsed index is
// always below ConduitInstaller::kLanguages.
std::optional<std::uint16_t> languageIndex(std::string_view text) {
    if (text == "0" || text == "1" || text == "2") {
        return static_cast<std::uint16_t>(text.front() - '0');
    }
    return std::nullopt;
}

}  // namespace

std::optional<InstallArguments> InstallArguments::parse(const std::vector<std::string>& arguments,
                                                        std::string& error) {
    InstallArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help returns at once, so later words are not looked at and the language check below is
        // skipped: "--language 1 --help" gives Help.
        if (argument == "--help" || argument == "-h") {
            parsed.mode = Mode::Help;
            return parsed;
        }
        if (argument == "--unattended") {
            parsed.mode = Mode::Unattended;
        } else if (argument == "--language") {
            // The ++i uses up the value, so "--language 1" is two words taken in one turn; a
            // missing value, or one languageIndex refuses, ends the parse.
            if (i + 1 == arguments.size() || !(parsed.language = languageIndex(arguments[++i]))) {
                error = "--language needs 0 (German), 1 (English) or 2 (Dutch)";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + argument + "\"";
            return std::nullopt;
        }
    }
    // This check runs after the loop, so the order of the words does not matter: "--language 2
    // --unattended" is accepted.
    if (parsed.language && parsed.mode != Mode::Unattended) {
        error = "--language goes with --unattended; the dialog offers the languages itself";
        return std::nullopt;
    }
    return parsed;
}

std::string_view installUsage() {
    return "usage: install [--unattended [--language 0|1|2]]\n"
           "Without an argument the setup dialog opens. With --unattended the conduit is\n"
           "installed into HotSync Manager's folder without a window, in the language given\n"
           "(0 German, 1 English, 2 Dutch) or else the one stored before, and what was done is\n"
           "printed. Exit codes: 0 installed, 1 not installed or not completely, 2 usage.\n";
}

}  // namespace tambrell::install
