#include "platform/Windows1252.h"

#include <algorithm>
#include <iterator>

namespace tambrell {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr char16_t kFrom0x80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  //
};

char toWindows1252(char16_t codePoint, char replacement) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    const auto* found = std::find(std::begin(kFrom0x80), std::end(kFrom0x80), codePoint);
    return found == std::end(kFrom0x80) ? replacement
                                        : static_cast<char>(0x80 + (found - std::begin(kFrom0x80)));
}

}  // namespace

char16_t windows1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kFrom0x80[byte - 0x80] : char16_t{byte};
}

std::u16string windows1252ToUtf16(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text += windows1252CodePoint(static_cast<unsigned char>(byte));
    }
    return text;
}

std::string utf16ToWindows1252(std::u16string_view text, char replacement) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t codePoint : text) {
        bytes += toWindows1252(codePoint, replacement);
    }
    return bytes;
}

}  // namespace tambrell
