#include "platform/RegeditParser.h"

#include <algorithm>
#include <optional>

#include "platform/RegistryDword.h"
#include "platform/RegistryKeyName.h"

namespace tambrell {

namespace {

// The reason of a fault, or nothing when all is well.
using Fault = std::optional<std::string>;

constexpr std::string_view kHeader = "REGEDIT4";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = lowerAscii(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// One to eight hex digits, so the number always fits.
std::optional<std::uint32_t> parseHexNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    return number;
}

// CR counts as a blank, so CR LF line ends and stray CRs before the LF are all ignored.
std::string_view withoutTrailingBlanks(std::string_view line) {
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(0, last == line.npos ? 0 : last + 1);
}

// Reads the quoted text that starts at text[pos]; on success `pos` is just past its closing quote.
Fault readQuoted(std::string_view text, std::size_t& pos, std::string& out) {
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return std::nullopt;
        }
        if (c == '\\') {
            if (++pos == text.size()) {
                break;
            }
            c = text[pos];
            if (c != '\\' && c != '"') {
                return std::string("unknown escape \\") + c + ": only \\\\ and \\\" are escapes";
            }
        }
        out += c;
    }
    return "the quoted text has no closing quote";
}

Fault parseStringData(std::string_view data, RegistryChange& change) {
    std::size_t pos = 0;
    if (Fault fault = readQuoted(data, pos, change.data)) {
        return fault;
    }
    if (pos != data.size()) {
        return "nothing may follow the closing quote of the text";
    }
    change.type = REG_SZ;
    return std::nullopt;
}

Fault parseDwordData(std::string_view digits, RegistryChange& change) {
    const std::optional<std::uint32_t> number = parseHexNumber(digits);
    if (!number) {
        return "dword: needs 1 to 8 hex digits";
    }
    change.type = REG_DWORD;
    change.data = dwordBytes(*number);
    return std::nullopt;
}

Fault parseHexBytes(std::string_view bytes, std::string& out) {
    // Windows breaks long hex values over lines ending in a backslash; only one-line values come
    // from our own writer, and the conduit's values never need more.
    if (!bytes.empty() && bytes.back() == '\\') {
        return "hex values continued on the next line are not supported";
    }
    while (!bytes.empty()) {
        const int high = hexDigitValue(bytes[0]);
        const int low = bytes.size() < 2 ? -1 : hexDigitValue(bytes[1]);
        const bool separated = bytes.size() == 2 || (bytes.size() > 3 && bytes[2] == ',');
        if (high < 0 || low < 0 || !separated) {
            return "hex bytes must be pairs of hex digits separated by commas";
        }
        out += static_cast<char>(high << 4 | low);
        bytes.remove_prefix(std::min<std::size_t>(bytes.size(), 3));
    }
    return std::nullopt;
}

// `rest` follows "hex": either ":BYTES" for REG_BINARY or "(TYPE):BYTES".
Fault parseHexData(std::string_view rest, RegistryChange& change) {
    change.type = kRegeditBinaryType;
    if (!rest.empty() && rest.front() == '(') {
        const std::size_t close = rest.find(')');
        const std::optional<std::uint32_t> type =
            close == rest.npos ? std::nullopt : parseHexNumber(rest.substr(1, close - 1));
        if (!type) {
            return "hex( needs a type of 1 to 8 hex digits and a closing parenthesis";
        }
        change.type = *type;
        rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != ':') {
        return "expected ':' after hex or hex(TYPE)";
    }
    return parseHexBytes(rest.substr(1), change.data);
}

Fault parseData(std::string_view data, RegistryChange& change) {
    if (data == "-") {
        change.kind = RegistryChange::Kind::DeleteValue;
        return std::nullopt;
    }
    change.kind = RegistryChange::Kind::SetValue;
    if (!data.empty() && data.front() == '"') {
        return parseStringData(data, change);
    }
    if (startsWithIgnoringCase(data, "dword:")) {
        return parseDwordData(data.substr(6), change);
    }
    if (startsWithIgnoringCase(data, "hex")) {
        return parseHexData(data.substr(3), change);
    }
    return "unknown value data: expected \"TEXT\", dword:, hex: or -";
}

class RegeditParser {
public:
    bool parse(std::string_view text, std::vector<RegistryChange>& changes, RegeditError& error);

private:
    Fault parseLine(std::string_view line);
    Fault parseKeyLine(std::string_view line);
    Fault parseValueLine(std::string_view line);

    bool headerSeen_ = false;
    bool keyDeleted_ = false;
    std::optional<RegistryKeyName> section_;
    std::vector<RegistryChange> changes_;
};

bool RegeditParser::parse(std::string_view text, std::vector<RegistryChange>& changes,
                          RegeditError& error) {
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        if (Fault fault = parseLine(withoutTrailingBlanks(text.substr(start, end - start)))) {
            error = {lineNumber, std::move(*fault)};
            return false;
        }
        start = end + 1;
    }
    if (!headerSeen_) {
        error = {1, "expected REGEDIT4 as the first line, found none"};
        return false;
    }
    changes = std::move(changes_);
    return true;
}

Fault RegeditParser::parseLine(std::string_view line) {
    if (line.empty()) {
        return std::nullopt;
    }
    if (!headerSeen_) {
        if (line != kHeader) {
            return "expected REGEDIT4 as the first line";
        }
        headerSeen_ = true;
        return std::nullopt;
    }
    switch (line.front()) {
        case ';':
            return std::nullopt;
        case '[':
            return parseKeyLine(line);
        case '"':
        case '@':
            return parseValueLine(line);
        default:
            return "expected [KEY], [-KEY], \"NAME\"=DATA, @=DATA, a ; comment or a blank line";
    }
}

Fault RegeditParser::parseKeyLine(std::string_view line) {
    if (line.size() < 2 || line.back() != ']') {
        return "a key line must end with ']'";
    }
    std::string_view name = line.substr(1, line.size() - 2);
    const bool deleting = !name.empty() && name.front() == '-';
    if (deleting) {
        name.remove_prefix(1);
    }
    RegistryKeyName key;
    std::string reason;
    if (!parseRegistryKeyName(name, key, reason)) {
        return reason;
    }
    if (deleting && key.path.empty()) {
        return "a whole hive cannot be deleted";
    }
    RegistryChange change;
    change.kind = deleting ? RegistryChange::Kind::DeleteTree : RegistryChange::Kind::CreateKey;
    change.hive = key.hive;
    change.keyPath = key.path;
    changes_.push_back(std::move(change));
    keyDeleted_ = deleting;
    section_ = deleting ? std::nullopt : std::optional(std::move(key));
    return std::nullopt;
}

Fault RegeditParser::parseValueLine(std::string_view line) {
    if (!section_) {
        return keyDeleted_ ? "a value line after [-KEY] needs a [KEY] line first"
                           : "a value line needs a [KEY] line before it";
    }
    RegistryChange change;
    change.hive = section_->hive;
    change.keyPath = section_->path;
    std::size_t pos = 1;
    if (line.front() == '"') {
        pos = 0;
        if (Fault fault = readQuoted(line, pos, change.valueName)) {
            return fault;
        }
        if (!isValidRegistryName(change.valueName)) {
            return "the value name holds a line break";
        }
    }
    if (pos == line.size() || line[pos] != '=') {
        return "expected '=' after the value name";
    }
    if (Fault fault = parseData(line.substr(pos + 1), change)) {
        return fault;
    }
    changes_.push_back(std::move(change));
    return std::nullopt;
}

}  // namespace

bool parseRegedit(std::string_view text, std::vector<RegistryChange>& changes,
                  RegeditError& error) {
    return RegeditParser().parse(text, changes, error);
}

}  // namespace tambrell
