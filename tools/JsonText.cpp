#include "tools/JsonText.h"

#include <cstdio>

namespace tambrell::tool {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stay the C1 controls of the same value, as Windows converts them, so no
// byte is lost.
constexpr char16_t kFrom0x80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  //
};

char16_t codePointOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kFrom0x80[byte - 0x80] : char16_t{byte};
}

// Every code point of the table lies in the Basic Multilingual Plane: at most three bytes.
void appendUtf8(std::string& out, char16_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// JSON requires escaping below 0x20; DEL and the C1 controls are escaped as well, since some
// terminals act on them (0x9B starts a control sequence).
bool isControl(char16_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

void appendEscaped(std::string& out, char16_t codePoint) {
    switch (codePoint) {
        case u'"':
            out += "\\\"";
            return;
        case u'\\':
            out += "\\\\";
            return;
        case u'\n':
            out += "\\n";
            return;
        case u'\r':
            out += "\\r";
            return;
        case u'\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (isControl(codePoint)) {
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(codePoint));
        out += escape;
        return;
    }
    appendUtf8(out, codePoint);
}

}  // namespace

std::string jsonString(std::string_view windows1252) {
    std::string out = "\"";
    for (const char byte : windows1252) {
        appendEscaped(out, codePointOf(static_cast<unsigned char>(byte)));
    }
    return out + '"';
}

}  // namespace tambrell::tool
