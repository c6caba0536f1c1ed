#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/RegeditParser.h"
#include "platform/RegeditWriter.h"
#include "platform/Registry.h"
#include "platform/RegistryFixture.h"
#include "platform/RegistryKeyName.h"

namespace tambrell {
namespace {

using Kind = RegistryChange::Kind;

constexpr RegistryHive kLM = RegistryHive::LocalMachine;
constexpr RegistryHive kCU = RegistryHive::CurrentUser;
constexpr RegistryHive kCR = RegistryHive::ClassesRoot;

// One change as a line that shows every byte, so that a failing comparison says what differs.
std::string describe(const RegistryChange& change) {
    static const char* const kKinds[] = {"create", "delete-tree", "set", "delete-value"};
    std::string text = kKinds[static_cast<int>(change.kind)];
    text += ' ' + registryKeyName(change.hive, change.keyPath);
    if (change.kind == Kind::SetValue || change.kind == Kind::DeleteValue) {
        text += " [" + change.valueName + "]";
    }
    if (change.kind == Kind::SetValue) {
        text += " type " + std::to_string(change.type) + ':';
        for (const char c : change.data) {
            const auto byte = static_cast<unsigned char>(c);
            char shown[8];
            std::snprintf(shown, sizeof shown, byte < 0x20 || byte >= 0x7F ? "<%02x>" : "%c", byte);
            text += shown;
        }
    }
    return text;
}

std::vector<std::string> describe(const std::vector<RegistryChange>& changes) {
    std::vector<std::string> lines;
    for (const RegistryChange& change : changes) {
        lines.push_back(describe(change));
    }
    return lines;
}

std::vector<std::string> parsed(std::string_view text) {
    std::vector<RegistryChange> changes;
    RegeditError error;
    EXPECT_TRUE(parseRegedit(text, changes, error))
        << "line " << error.line << ": " << error.reason;
    return describe(changes);
}

RegistryChange setValue(RegistryHive hive, std::string path, std::string name, std::uint32_t type,
                        std::string data) {
    return {Kind::SetValue, hive, std::move(path), std::move(name), type, std::move(data)};
}

TEST(RegeditFileTest, ReadsEveryKindOfLine) {
    const std::string text =
        "\r\n"
        "REGEDIT4 \t\r\n"
        "; a comment, and blank lines of blanks\n"
        "  \t\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE]  \n"
        "\"Plain\"=\"Arbeitsverzeichnis C:\\\\Daten\\\\\"\r\n"
        "\"Quote \\\"q\\\" \\\\\"=\"say \\\"hi\\\"; \xE4\xFF\x01 [x] = @\"\n"
        "@=\"unnamed\"\n"
        "\"Empty\"=\"\"\n"
        "\"Small\"=dword:a\n"
        "\"Big\"=DWORD:FFFFFFFE\r\n"
        "\"Gone\"=-\n"
        "@=-\n"
        "[hkcu\\Software\\x]\n"
        "\"Bin\"=hex:00,ff,7F\n"
        "\"Short dword\"=hex(4):01,02,03\n"
        "\"None\"=hex(0):\n"
        "\"Wide type\"=HEX(FfFfFfFf):0a\n"
        "[-HKEY_CLASSES_ROOT\\Old\\Tree]\n"
        "[Hkey_Classes_Root]\n"
        "\"Root\"=\"r\"";
    const std::vector<RegistryChange> expected = {
        {Kind::CreateKey, kLM, "SOFTWARE\\KESTRANE", "", REG_SZ, ""},
        setValue(kLM, "SOFTWARE\\KESTRANE", "Plain", REG_SZ, "Arbeitsverzeichnis C:\\Daten\\"),
        setValue(kLM, "SOFTWARE\\KESTRANE", "Quote \"q\" \\", REG_SZ,
                 "say \"hi\"; \xE4\xFF\x01 [x] = @"),
        setValue(kLM, "SOFTWARE\\KESTRANE", "", REG_SZ, "unnamed"),
        setValue(kLM, "SOFTWARE\\KESTRANE", "Empty", REG_SZ, ""),
        setValue(kLM, "SOFTWARE\\KESTRANE", "Small", REG_DWORD, std::string("\x0a\0\0\0", 4)),
        setValue(kLM, "SOFTWARE\\KESTRANE", "Big", REG_DWORD, "\xFE\xFF\xFF\xFF"),
        {Kind::DeleteValue, kLM, "SOFTWARE\\KESTRANE", "Gone", REG_SZ, ""},
        {Kind::DeleteValue, kLM, "SOFTWARE\\KESTRANE", "", REG_SZ, ""},
        {Kind::CreateKey, kCU, "Software\\x", "", REG_SZ, ""},
        setValue(kCU, "Software\\x", "Bin", 3, std::string("\0\xFF\x7F", 3)),
        setValue(kCU, "Software\\x", "Short dword", REG_DWORD, "\x01\x02\x03"),
        setValue(kCU, "Software\\x", "None", 0, ""),
        setValue(kCU, "Software\\x", "Wide type", 0xFFFFFFFF, "\n"),
        {Kind::DeleteTree, kCR, "Old\\Tree", "", REG_SZ, ""},
        {Kind::CreateKey, kCR, "", "", REG_SZ, ""},
        setValue(kCR, "", "Root", REG_SZ, "r"),
    };
    EXPECT_EQ(parsed(text), describe(expected));
}

TEST(RegeditFileTest, MalformedLinesNameTheLineAndTheReason) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        const char* reason;
    };
    const std::string key = "REGEDIT4\n[HKLM\\K]\n";
    const Case cases[] = {
        {"empty file", "", 1, "expected REGEDIT4 as the first line, found none"},
        {"only blanks", "\n \r\n\t\n", 1, "expected REGEDIT4 as the first line, found none"},
        {"other header", "\nWindows Registry Editor Version 5.00\n", 2, "expected REGEDIT4"},
        {"header in lower case", "regedit4\n", 1, "expected REGEDIT4"},
        {"byte order mark", "\xEF\xBB\xBFREGEDIT4\n", 1, "expected REGEDIT4"},
        {"comment before header", "; x\nREGEDIT4\n", 1, "expected REGEDIT4"},
        {"second header", "REGEDIT4\nREGEDIT4\n", 2, "expected [KEY], [-KEY]"},
        {"leading blank", key + " \"a\"=\"b\"\n", 3, "expected [KEY], [-KEY]"},
        {"value before key", "REGEDIT4\n\n\"a\"=\"b\"\n", 3, "needs a [KEY] line before it"},
        {"value after deletion", key + "[-HKLM\\K]\n@=\"b\"\n", 4, "after [-KEY] needs a [KEY]"},
        {"unclosed key", key + "[HKLM\\K\n", 3, "a key line must end with ']'"},
        {"text after key", key + "[HKLM\\K] x\n", 3, "a key line must end with ']'"},
        {"lone bracket", key + "[\n", 3, "a key line must end with ']'"},
        {"no hive", key + "[]\n", 3, "unknown hive ''"},
        {"unknown hive", key + "[HKEY_USERS\\S]\n", 3, "unknown hive 'HKEY_USERS'"},
        {"trailing backslash", key + "[HKLM\\K\\]\n", 3, "the key path has an empty part"},
        {"double backslash", key + "[HKLM\\a\\\\b]\n", 3, "the key path has an empty part"},
        {"hive and backslash", key + "[HKLM\\]\n", 3, "the key path has an empty part"},
        {"CR in key path", key + "[HKLM\\a\rb]\n", 3, "the key path holds a line break"},
        {"deleting a hive", key + "[-HKCU]\n", 3, "a whole hive cannot be deleted"},
        {"no equals", key + "\"a\" =\"b\"\n", 3, "expected '=' after the value name"},
        {"bare at", key + "@\n", 3, "expected '=' after the value name"},
        {"unclosed name", key + "\"a=\"b\n", 3, "expected '=' after the value name"},
        {"name never closed", key + "\"abc\n", 3, "the quoted text has no closing quote"},
        {"CR in value name", key + "\"a\rb\"=\"c\"\n", 3, "the value name holds a line break"},
        {"nothing after equals", key + "\"a\"=\n", 3, "unknown value data"},
        {"unquoted text", key + "\"a\"=b\n", 3, "unknown value data"},
        {"unclosed text", key + "\"a\"=\"b\n", 3, "the quoted text has no closing quote"},
        {"escaped closing quote", key + "\"a\"=\"b\\\"\n", 3, "no closing quote"},
        {"text ends in backslash", key + "\"a\"=\"b\\\n", 3, "no closing quote"},
        {"unknown escape", key + "\"a\"=\"C:\\Temp\"\n", 3, "unknown escape \\T"},
        {"escape in name", key + "\"\\n\"=\"\"\n", 3, "unknown escape \\n"},
        {"text after text", key + "\"a\"=\"b\" \"c\"\n", 3, "nothing may follow the closing quote"},
        {"empty dword", key + "\"a\"=dword:\n", 3, "dword: needs 1 to 8 hex digits"},
        {"nine digits", key + "\"a\"=dword:000000001\n", 3, "dword: needs 1 to 8 hex digits"},
        {"not hex", key + "\"a\"=dword:0000000g\n", 3, "dword: needs 1 to 8 hex digits"},
        {"blank in dword", key + "\"a\"=dword: 1\n", 3, "dword: needs 1 to 8 hex digits"},
        {"negative dword", key + "\"a\"=dword:-1\n", 3, "dword: needs 1 to 8 hex digits"},
        {"minus and more", key + "\"a\"=-x\n", 3, "unknown value data"},
        {"continued hex", key + "\"a\"=hex:01,02,\\\n  03\n", 3, "continued on the next line"},
        {"hex without colon", key + "\"a\"=hex01\n", 3, "expected ':' after hex"},
        {"one digit byte", key + "\"a\"=hex:1\n", 3, "pairs of hex digits"},
        {"three digit byte", key + "\"a\"=hex:012\n", 3, "pairs of hex digits"},
        {"trailing comma", key + "\"a\"=hex:01,\n", 3, "pairs of hex digits"},
        {"double comma", key + "\"a\"=hex:01,,02\n", 3, "pairs of hex digits"},
        {"blank between bytes", key + "\"a\"=hex:01, 02\n", 3, "pairs of hex digits"},
        {"empty hex type", key + "\"a\"=hex():01\n", 3, "hex( needs a type"},
        {"long hex type", key + "\"a\"=hex(100000000):\n", 3, "hex( needs a type"},
        {"unclosed hex type", key + "\"a\"=hex(4:01\n", 3, "hex( needs a type"},
        {"late fault", key + "\"a\"=\"b\"\r\n; c\r\n\r\n[HKLM\\L]\r\n\"x\r\n", 7,
         "no closing quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RegistryChange> changes(1, setValue(kLM, "kept", "kept", REG_SZ, "kept"));
        RegeditError error;
        EXPECT_FALSE(parseRegedit(c.text, changes, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        EXPECT_EQ(describe(changes),
                  std::vector<std::string>{"set HKEY_LOCAL_MACHINE\\kept [kept] type 1:kept"});
    }
}

// A file cut anywhere reads as the changes before the cut, or fails on the line that was cut.
TEST(RegeditFileTest, TruncatedFilesFailOnlyOnTheCutLine) {
    const std::string text =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\KESTRANE\\TAMBRELL]\r\n"
        "\"ExportDBFile\"=\"C:\\\\Daten\\\\gruppe.db\"\r\n\"AlteEintage\"=dword:0000000a\r\n"
        "\"Bin\"=hex(4):01,02\r\n@=-\r\n[-HKEY_CURRENT_USER\\Software\\Old]\r\n";
    const std::vector<std::string> full = parsed(text);
    ASSERT_EQ(full.size(), 6u);
    for (std::size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut after " << length << " bytes");
        const std::string_view cut = std::string_view(text).substr(0, length);
        std::vector<RegistryChange> changes;
        RegeditError error;
        if (!parseRegedit(cut, changes, error)) {
            EXPECT_EQ(error.line,
                      static_cast<std::size_t>(std::count(cut.begin(), cut.end(), '\n')) + 1);
            continue;
        }
        const std::vector<std::string> got = describe(changes);
        ASSERT_LE(got.size(), full.size());
        // The last change read may be cut short (fewer dword digits, fewer hex bytes).
        for (std::size_t i = 0; i + 1 < got.size(); ++i) {
            EXPECT_EQ(got[i], full[i]);
        }
    }
}

TEST(RegeditFileTest, WritesEachValueInTheFormThatKeepsItsBytes) {
    struct Case {
        RegistryValue value;
        const char* line;
    };
    const Case cases[] = {
        {{"Name", REG_SZ, "text"}, "\"Name\"=\"text\""},
        {{"", REG_SZ, "unnamed"}, "@=\"unnamed\""},
        {{"@", REG_SZ, ""}, "\"@\"=\"\""},
        {{"a\\\"b", REG_SZ, "C:\\\"x\"\\"}, "\"a\\\\\\\"b\"=\"C:\\\\\\\"x\\\"\\\\\""},
        {{"\xC4rger", REG_SZ, "M\xFCller\x01\x7F"}, "\"\xC4rger\"=\"M\xFCller\x01\x7F\""},
        {{"n", REG_DWORD, std::string("\x0a\0\0\0", 4)}, "\"n\"=dword:0000000a"},
        {{"n", REG_DWORD, "\xEF\xBE\xAD\xDE"}, "\"n\"=dword:deadbeef"},
        {{"n", REG_DWORD, "\x01\x02\x03"}, "\"n\"=hex(4):01,02,03"},
        {{"n", REG_DWORD, "12345"}, "\"n\"=hex(4):31,32,33,34,35"},
        {{"n", REG_DWORD, ""}, "\"n\"=hex(4):"},
        {{"z", REG_SZ, std::string("a\0", 2)}, "\"z\"=hex(1):61,00"},
        {{"z", REG_SZ, "a\r\nb"}, "\"z\"=hex(1):61,0d,0a,62"},
        {{"z", REG_SZ, "\r"}, "\"z\"=hex(1):0d"},
        {{"b", 3, "\xAB\xCD"}, "\"b\"=hex:ab,cd"},
        {{"b", 0, ""}, "\"b\"=hex(0):"},
        {{"b", 0x2000B, "\x10"}, "\"b\"=hex(2000b):10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatRegeditValue(c.value), std::optional<std::string>(c.line)) << c.line;
        // The one line reads back to the same value.
        const std::string text = "REGEDIT4\n[HKCU\\k]\n" + std::string(c.line) + "\n";
        EXPECT_EQ(parsed(text),
                  describe({{Kind::CreateKey, kCU, "k", "", REG_SZ, ""},
                            setValue(kCU, "k", c.value.name, c.value.type, c.value.data)}));
    }
    EXPECT_FALSE(formatRegeditValue({"a\nb", REG_SZ, "x"}).has_value());
    EXPECT_FALSE(formatRegeditValue({"a\r", REG_SZ, "x"}).has_value());
}

// A hive's root always exists, so without values it is left out.
TEST(RegeditFileTest, WritesKeysInOrderWithABlankLineBeforeEach) {
    const std::vector<RegistryKeyContents> keys = {
        {kLM, "", {{"Root", REG_SZ, "r"}}},
        {kLM, "SOFTWARE\\KESTRANE", {}},
        {kLM,
         "SOFTWARE\\KESTRANE\\TAMBRELL",
         {{"", REG_SZ, "u"}, {"AlteEintage", REG_DWORD, std::string("\x0a\0\0\0", 4)}}},
        {kCU, "", {}},
        {kCR, "x", {{"y", REG_SZ, "z"}}},
    };
    std::string text;
    std::string reason;
    ASSERT_TRUE(formatRegedit(keys, text, reason)) << reason;
    EXPECT_EQ(text,
              "REGEDIT4\r\n"
              "\r\n[HKEY_LOCAL_MACHINE]\r\n\"Root\"=\"r\"\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE]\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE\\TAMBRELL]\r\n@=\"u\"\r\n"
              "\"AlteEintage\"=dword:0000000a\r\n"
              "\r\n[HKEY_CLASSES_ROOT\\x]\r\n\"y\"=\"z\"\r\n");
    std::string empty;
    ASSERT_TRUE(formatRegedit({}, empty, reason));
    EXPECT_EQ(empty, "REGEDIT4\r\n");
}

TEST(RegeditFileTest, RefusesNamesThatNoLineCanCarry) {
    struct Case {
        RegistryKeyContents key;
        const char* reason;
    };
    const Case cases[] = {
        {{kCU, "a\nb", {}}, "HKEY_CURRENT_USER\\a\nb: the key path holds a line break"},
        {{kCU, "a\\\\b", {}}, "HKEY_CURRENT_USER\\a\\\\b: the key path has an empty part"},
        {{kCU, "a\\", {}}, "HKEY_CURRENT_USER\\a\\: the key path has an empty part"},
        {{kCU, "k", {{"ok", REG_SZ, ""}, {"v\r", REG_SZ, ""}}},
         "HKEY_CURRENT_USER\\k: a value name holds a line break"},
    };
    for (const Case& c : cases) {
        std::string text = "untouched";
        std::string reason;
        EXPECT_FALSE(formatRegedit({{kLM, "fine", {}}, c.key}, text, reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(text, "untouched");
    }
}

TEST(RegeditFileTest, KeyNamesTakeEveryHiveSpelling) {
    struct Case {
        const char* text;
        bool valid;
        RegistryHive hive;
        const char* pathOrReason;
    };
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE", true, kLM, "SOFTWARE\\KESTRANE"},
        {"hkey_current_user\\Software", true, kCU, "Software"},
        {"HKCR\\.db", true, kCR, ".db"},
        {"hklm", true, kLM, ""},
        {"HKEY_CLASSES_ROOT", true, kCR, ""},
        {"HKLM\\a b\\\xE4]", true, kLM, "a b\\\xE4]"},
        {"HKEY_LOCAL_MACHINEX\\a", false, kLM, "unknown hive 'HKEY_LOCAL_MACHINEX'"},
        {"SOFTWARE\\KESTRANE", false, kLM, "unknown hive 'SOFTWARE'"},
        {"\\HKLM", false, kLM, "unknown hive ''"},
        {"HKLM\\", false, kLM, "the key path has an empty part"},
        {"HKLM\\\\a", false, kLM, "the key path has an empty part"},
        {"HKLM\\a\\\\b", false, kLM, "the key path has an empty part"},
        {"HKLM\\a\n", false, kLM, "the key path holds a line break"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RegistryKeyName key{kCU, "before"};
        std::string reason;
        ASSERT_EQ(parseRegistryKeyName(c.text, key, reason), c.valid);
        if (c.valid) {
            EXPECT_EQ(key.hive, c.hive);
            EXPECT_EQ(key.path, c.pathOrReason);
        } else {
            EXPECT_EQ(reason.find(c.pathOrReason), 0u) << reason;
        }
    }
    EXPECT_EQ(registryKeyName(kCU, "Software\\x"), "HKEY_CURRENT_USER\\Software\\x");
    EXPECT_EQ(registryKeyName(kCR, ""), "HKEY_CLASSES_ROOT");
}

std::vector<RegistryKeyContents> wholeStore() {
    std::vector<RegistryKeyContents> keys;
    EXPECT_EQ(RegListTree(std::nullopt, "", keys), kRegistrySuccess) << registryLastError();
    return keys;
}

std::string asRegedit(const std::vector<RegistryKeyContents>& keys) {
    std::string text;
    std::string reason;
    EXPECT_TRUE(formatRegedit(keys, text, reason)) << reason;
    return text;
}

// Whatever values a store holds, its text applied to an empty store gives the same store.
TEST(RegeditFileTest, AStoreWrittenAndReadBackIsTheSameStore) {
    std::string text;
    {
        const test::ScopedRegistry registry;
        const std::vector<RegistryChange> changes = {
            setValue(kCU, "Software\\KESTRANE\\TAMBRELL", "ExportDBFile", REG_SZ,
                     "C:\\x\\\"y\".db"),
            setValue(kCU, "Software\\KESTRANE\\TAMBRELL", "lines", REG_SZ, "a\r\nb\n"),
            setValue(kCU, "Software\\KESTRANE\\TAMBRELL", "zero", REG_SZ, std::string("a\0b", 3)),
            setValue(kCU, "Software\\KESTRANE\\TAMBRELL", "", REG_DWORD, "\x01\x02\x03\x04"),
            setValue(kCU, "Software\\KESTRANE\\TAMBRELL\\\xC4nderungen", "\xE4", 7,
                     std::string("a\0\0", 3)),
            setValue(kCU, "", "root", 0x2000B, ""),
            setValue(kLM, "SOFTWARE\\Classes\\.db", "", 3, "\xFF"),
            {Kind::CreateKey, kCR, "Empty key", "", REG_SZ, ""},
        };
        ASSERT_EQ(RegApplyChanges(changes), kRegistrySuccess) << registryLastError();
        text = asRegedit(wholeStore());
    }
    const test::ScopedRegistry registry;
    std::vector<RegistryChange> changes;
    RegeditError error;
    ASSERT_TRUE(parseRegedit(text, changes, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(RegApplyChanges(changes), kRegistrySuccess) << registryLastError();
    EXPECT_EQ(asRegedit(wholeStore()), text);
    EXPECT_NE(text.find("\r\n[HKEY_CURRENT_USER]\r\n\"root\"=hex(2000b):\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n\"\xE4\"=hex(7):61,00,00\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tambrell
