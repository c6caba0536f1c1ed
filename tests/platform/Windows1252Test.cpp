#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace tambrell {
namespace {

TEST(Windows1252Test, EveryByteGoesToUnicodeAndBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(utf16ToWindows1252(windows1252ToUtf16(all)), all);
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(all)), all);
}

TEST(Windows1252Test, TheCharactersThatDifferFromLatin1) {
    EXPECT_EQ(windows1252ToUtf16("\x80\x8A\x9F\xE4\xDF"), u"\u20AC\u0160\u0178\u00E4\u00DF");
    EXPECT_EQ(utf16ToWindows1252(u"K\u00FCrzel \u20AC \u4E2D"), "K\xFCrzel \x80 ?");
    EXPECT_EQ(windows1252ToUtf8("M\xFCller \x80"), "M\u00fcller \u20ac");
}

TEST(Windows1252Test, TerminalTextThatTheCodePageCannotHold) {
    EXPECT_EQ(utf8ToWindows1252("Hans M\u00fcller \u4E2D \U0001F600"), "Hans M\xFCller ? ?");
    EXPECT_EQ(utf8ToWindows1252("a\xC3"), "a?") << "cut inside a character";
    EXPECT_EQ(utf8ToWindows1252("\x80x\xE2\x82y"), "?x?y") << "stray and broken sequences";
}

TEST(Windows1252Test, NamesConvertExactlyOrNotAtAll) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Gesch\u00e4ftsf\u00fchrung",
         "Gesch\xE4"
         "ftsf\xFChrung"},
        {"\u20ac?", "\x80?"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"Stra\u00dfe \u4E2D", std::nullopt},
        {"\U0001F600", std::nullopt},
        {"a\xC3", std::nullopt},
        {"\xE4", std::nullopt},
    };
    for (const auto& [utf8, expected] : cases) {
        EXPECT_EQ(utf8ToWindows1252Exactly(utf8), expected) << utf8;
    }
}

}  // namespace
}  // namespace tambrell
