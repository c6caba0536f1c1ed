#include "platform/RegeditWriter.h"

#include <cstdint>
#include <string_view>

#include "platform/RegeditParser.h"
#include "platform/RegistryDword.h"
#include "platform/RegistryKeyName.h"

namespace tambrell {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

// Lower-case hex digits as Windows writes them, without leading zeros beyond `fewestDigits`.
std::string hexDigits(std::uint32_t number, int fewestDigits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    for (int shift = 28; shift >= 0; shift -= 4) {
        if (!digits.empty() || number >> shift != 0 || shift < 4 * fewestDigits) {
            digits += kDigits[number >> shift & 0xF];
        }
    }
    return digits;
}

std::string hexData(std::uint32_t type, std::string_view data) {
    std::string text = type == kRegeditBinaryType ? "hex:" : "hex(" + hexDigits(type, 1) + "):";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += hexDigits(static_cast<unsigned char>(data[i]), 2);
    }
    return text;
}

}  // namespace

std::string formatRegeditData(std::uint32_t type, std::string_view data) {
    // A Windows string ends at its first zero byte and a line break would end the line, so such
    // texts keep their bytes only in the hex form.
    if (type == REG_SZ && data.find_first_of(std::string_view("\0\r\n", 3)) == data.npos) {
        return quoted(data);
    }
    if (type == REG_DWORD && data.size() == 4) {
        return "dword:" + hexDigits(dwordNumber(data), 8);
    }
    return hexData(type, data);
}

std::optional<std::string> formatRegeditValue(const RegistryValue& value) {
    if (!isValidRegistryName(value.name)) {
        return std::nullopt;
    }
    return (value.name.empty() ? std::string("@") : quoted(value.name)) + '=' +
           formatRegeditData(value.type, value.data);
}

bool formatRegedit(const std::vector<RegistryKeyContents>& keys, std::string& text,
                   std::string& reason) {
    std::string out = "REGEDIT4";
    out += kLineEnd;
    for (const RegistryKeyContents& key : keys) {
        // A hive always exists, so its root's line would say nothing without values below it.
        if (key.path.empty() && key.values.empty()) {
            continue;
        }
        const std::string name = registryKeyName(key.hive, key.path);
        if (!checkRegistryKeyPath(key.path, reason)) {
            reason = name + ": " + reason;
            return false;
        }
        out.append(kLineEnd).append("[").append(name).append("]").append(kLineEnd);
        for (const RegistryValue& value : key.values) {
            const std::optional<std::string> line = formatRegeditValue(value);
            if (!line) {
                reason = name + ": a value name holds a line break";
                return false;
            }
            out.append(*line).append(kLineEnd);
        }
    }
    text = std::move(out);
    return true;
}

}  // namespace tambrell
