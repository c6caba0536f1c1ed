/*
 * Checks InstallArguments::parse against a table of command lines, each giving the expected mode
 * and language or a usage error. The cases show that --help or -h wins over --unattended, and that
 * --language takes only 0, 1 or 2 and only together with --unattended. They also show that
 * slash-style options are rejected.
 */
#include "install/InstallArguments.h"

#include <gtest/gtest.h>

namespace tambrell::install {
namespace {

using Mode = InstallArguments::Mode;

struct ArgumentsCase {
    std::vector<std::string> arguments;
    std::optional<Mode> mode;  // none: a usage error
    std::optional<std::uint16_t> language;
};

TEST(InstallArgumentsTest, TheCommandLineChoosesTheModeAndTheLanguage) {
    const ArgumentsCase cases[] = {
        {{}, Mode::Dialog, std::nullopt},
        {{"--unattended"}, Mode::Unattended, std::nullopt},
        {{"--unattended", "--language", "2"}, Mode::Unattended, 2},
        {{"--language", "0", "--unattended"}, Mode::Unattended, 0},
        {{"--help"}, Mode::Help, std::nullopt},
        {{"--unattended", "-h"}, Mode::Help, std::nullopt},
        {{"--unattended", "--language", "3"}, std::nullopt, std::nullopt},
        {{"--unattended", "--language", "1x"}, std::nullopt, std::nullopt},
        {{"--unattended", "--language"}, std::nullopt, std::nullopt},
        {{"--language", "1"}, std::nullopt, std::nullopt},
        {{"/unattended"}, std::nullopt, std::nullopt},
    };
    for (const ArgumentsCase& c : cases) {
        // The arguments, joined with trailing spaces, label each case's failures through
        // SCOPED_TRACE; the empty command line gives an empty label.
        std::string joined;
        for (const std::string& argument : c.arguments) {
            joined += argument + " ";
        }
        SCOPED_TRACE(joined);
        std::string error;
        const std::optional<InstallArguments> parsed = InstallArguments::parse(c.arguments, error);
        // A case without a mode must fail to parse and leave a non-empty error; a case with a mode
        // must parse.
        ASSERT_EQ(parsed.has_value(), c.mode.has_value()) << error;
        if (parsed) {
            EXPECT_EQ(parsed->mode, *c.mode);
            EXPECT_EQ(parsed->language, c.language);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace tambrell::install
