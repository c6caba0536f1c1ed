/*
 * Converts between Windows-1252 bytes and Unicode, as UTF-16 or UTF-8. A byte from 0x80 to 0x9F is
 * looked up in a 32-entry table, and every other byte is its own code point. toWindows1252 goes
 * back the other way: it passes those other ranges straight through and searches the table for the
 * rest. The UTF-8 paths decode one sequence at a time with decodeUtf8 and work only within 16
 * bits, so characters beyond that cannot be mapped.
 */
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

// Table index i stands for byte 0x80 + i, so a match at index 3 gives byte 0x83. Code points
// between 0x80 and 0x9F that the table does not list, and anything above 0xFF that it does not
// list, yield `replacement`.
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

namespace {

// The code point of the UTF-8 sequence at `at`, which moves past it; 0xFFFFFFFF when malformed.
char32_t decodeUtf8(std::string_view text, std::size_t& at) {
    // The lead byte sets how many continuation bytes follow: none below 0x80, one from 0xC0, two
    // from 0xE0 and three from 0xF0. A continuation byte (0x80-0xBF) in the lead position is
    // malformed.
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int length = lead < 0x80    ? 0
                       : lead >= 0xF0 ? 3
                       : lead >= 0xE0 ? 2
                       : lead >= 0xC0 ? 1
                                      : -1;
    if (length < 0) {
        return 0xFFFFFFFF;
    }
    // The mask keeps the lead's payload bits, 0x1F, 0x0F or 0x07 for one to three continuations.
    // For C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) | (0xA9 & 0x3F) = 0xE9.
    char32_t codePoint = length == 0 ? lead : lead & (0x3F >> length);
    for (int i = 0; i < length; ++i) {
        // On a missing or wrong continuation byte, `at` stays on the offending byte, so the caller
        // decodes it afresh as the next lead instead of swallowing it.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return 0xFFFFFFFF;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return codePoint;
}

// A char16_t needs at most three bytes: 0x80-0x7FF take two, and 0x800 and up take three.
void appendUtf8(std::string& text, char16_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string utf8ToWindows1252(std::string_view utf8, char replacement) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t codePoint = decodeUtf8(utf8, at);
        // Anything above 0xFFFF, including the malformed marker 0xFFFFFFFF, cannot be narrowed to
        // char16_t and becomes the replacement.
        bytes += codePoint > 0xFFFF ? replacement
                                    : toWindows1252(static_cast<char16_t>(codePoint), replacement);
    }
    return bytes;
}

std::optional<std::string> utf8ToWindows1252Exactly(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t codePoint = decodeUtf8(utf8, at);
        // Zero is the code page's own answer for U+0000, never a replacement.
        const char byte =
            codePoint > 0xFFFF ? '\0' : toWindows1252(static_cast<char16_t>(codePoint), '\0');
        // A zero byte for any input other than U+0000 means there is no mapping, so the whole
        // conversion fails instead of storing a substitute.
        if (byte == '\0' && codePoint != 0) {
            return std::nullopt;
        }
        bytes += byte;
    }
    return bytes;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    // Twice the input size is only a guess: bytes whose code point is 0x800 or more take three
    // UTF-8 bytes, and the string then grows further.
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        appendUtf8(text, windows1252CodePoint(static_cast<unsigned char>(byte)));
    }
    return text;
}

}  // namespace tambrell
