#include "platform/WindowsCommandLine.h"

#include <gtest/gtest.h>

namespace tambrell {
namespace {

TEST(WindowsCommandLineTest, SplitsAsWindowsProgramsDo) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"browser http://x", {"browser", "http://x"}},
        {"\"C:\\Program Files\\web\\run.exe\" -new  page",
         {"C:\\Program Files\\web\\run.exe", "-new", "page"}},
        {"run \"two words\" a\"b c\"d", {"run", "two words", "ab cd"}},
        {R"(run a\\b \\"quoted\\" \"literal\")", {"run", R"(a\\b)", R"(\quoted\)", "\"literal\""}},
        {"run \"unclosed text", {"run", "unclosed text"}},
        {"\"unclosed program", {"unclosed program"}},
        {"run \"\" end", {"run", "", "end"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitWindowsCommandLine(c.line), c.words) << c.line;
    }
}

}  // namespace
}  // namespace tambrell
