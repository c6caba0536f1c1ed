#include "tools/JsonText.h"

#include <cstdio>

#include "platform/Windows1252.h"

namespace tambrell::tool {

namespace {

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
        appendEscaped(out, windows1252CodePoint(static_cast<unsigned char>(byte)));
    }
    return out + '"';
}

}  // namespace tambrell::tool
