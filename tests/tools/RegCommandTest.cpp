#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/RegistryFixture.h"
#include "tools/ToolRun.h"

namespace tambrell {
namespace {

using test::runTool;
using test::ToolResult;

// The store as `reg export` writes it: keys in the order of their paths part by part, each
// key's values by name without regard to case, the keys above a key listed too.
const std::string kTambrellTree =
    "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE\\TAMBRELL]\r\n"
    "@=\"unnamed\"\r\n"
    "\"AlteEintage\"=dword:0000000a\r\n"
    "\"Bytes\"=hex:00,ff\r\n"
    "\"ExportDBFile\"=\"C:\\\\Daten\\\\\\\"gruppe\\\".db\"\r\n"
    "\"PrivateTermineName\"=\"Privat (vorl\xE4ufig)\"\r\n"
    "\"With zero\"=hex(1):61,00,62\r\n"
    "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE\\TAMBRELL\\Gruppen]\r\n"
    "\"Labor\"=\"COD,ABE\"\r\n";
const std::string kExported =
    "REGEDIT4\r\n"
    "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
    "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE]\r\n" +
    kTambrellTree +
    "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE\\TAMBRELL 2]\r\n"
    "\r\n[HKEY_CURRENT_USER]\r\n"
    "\"At the root\"=dword:ffffffff\r\n"
    "\r\n[HKEY_CURRENT_USER\\Software]\r\n"
    "\"Leer\"=\"\"\r\n";

std::string exported() {
    const ToolResult result = runTool({"reg", "export"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

ToolResult importText(const test::TempDir& dir, const std::string& text) {
    const std::string path = dir.file("import.reg");
    test::writeBytes(path, text);
    return runTool({"reg", "import", path});
}

TEST(RegCommandTest, ImportThenExportGivesTheSameText) {
    test::ScopedRegistry registry;
    test::TempDir dir;
    const ToolResult imported = importText(dir, kExported);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out + imported.err, "");
    EXPECT_EQ(exported(), kExported);

    const ToolResult subtree = runTool({"reg", "export", "hklm\\software\\kestrane\\tambrell"});
    EXPECT_EQ(subtree.exitCode, 0) << subtree.err;
    EXPECT_EQ(subtree.out, "REGEDIT4\r\n" + kTambrellTree);
}

// Another spelling of the same store: LF line ends, comments, other cases, short hive names,
// values set twice or deleted, a tree deleted; the export is the same.
TEST(RegCommandTest, ImportAppliesTheLinesInOrder) {
    test::ScopedRegistry registry;
    test::TempDir dir;
    const std::string text =
        "REGEDIT4\n"
        "; written by hand\n"
        "[HKCU\\Software\\Old\\Deep]\n"
        "\"x\"=\"y\"\n"
        "[hkey_local_machine\\SOFTWARE\\KESTRANE\\TAMBRELL\\Gruppen]\n"
        "\"Labor\"=\"first\"\n"
        "\"LABOR\"=\"COD,ABE\"\n"
        "[HKLM\\software\\kestrane\\tambrell]   \n"
        "\"PrivateTermineName\"=\"Privat (vorl\xE4ufig)\"\n"
        "\"ExportDBFile\"=\"C:\\\\Daten\\\\\\\"gruppe\\\".db\"\n"
        "\"AlteEintage\"=dword:A\n"
        "\"Gone\"=\"soon\"\n"
        "\"With zero\"=hex(1):61,00,62\n"
        "\"Bytes\"=hex:00,FF\n"
        "\"GONE\"=-\n"
        "@=\"unnamed\"\n"
        "[HKLM\\SOFTWARE\\KESTRANE\\TAMBRELL 2]\n"
        "[HKEY_CURRENT_USER]\n"
        "\"At the root\"=dword:ffffffff\n"
        "[-HKCU\\software\\old]\n"
        "[HKCU\\Software]\n"
        "\"Leer\"=\"\"\n";
    const ToolResult imported = importText(dir, text);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(exported(), kExported);
}

TEST(RegCommandTest, AFaultyImportAppliesNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* inErrors;
    };
    const Case cases[] = {
        {"malformed line",
         "REGEDIT4\r\n[HKLM\\New]\r\n\"a\"=\"b\"\r\n[-HKCU\\Software]\r\n[HKCU\\x]\r\n\"c\"=d\r\n",
         "import.reg: line 6: unknown value data"},
        {"line without key", "REGEDIT4\n[-HKLM\\SOFTWARE]\n\"c\"=\"d\"\n", "import.reg: line 3: "},
        {"no header", "[HKLM\\New]\n", "import.reg: line 1: expected REGEDIT4"},
        // Parsed, but the store keeps a REG_DWORD as 4 bytes only.
        {"refused by the store", "REGEDIT4\n[-HKLM\\SOFTWARE]\n[HKLM\\New]\n\"d\"=hex(4):01,02\n",
         "import.reg: cannot apply: "},
    };
    test::ScopedRegistry registry;
    test::TempDir dir;
    ASSERT_EQ(importText(dir, kExported).exitCode, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = importText(dir, c.text);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.inErrors), std::string::npos) << result.err;
        EXPECT_EQ(exported(), kExported);
    }
}

TEST(RegCommandTest, GetSetAndDeleteWorkOnOneValueOrKey) {
    struct Step {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
    };
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE\\TAMBRELL";
    const Step steps[] = {
        {{"reg", "set", key, "Name", "J\xFCrgen \"\\\" x"}, 0, ""},
        {{"reg", "get", key, "name"}, 0, "J\xFCrgen \"\\\" x\n"},
        {{"reg", "set", key, "NAME", "second"}, 0, ""},
        {{"reg", "set", key, "Count", "--dword", "4294967295"}, 0, ""},
        {{"reg", "get", key, "Count"}, 0, "4294967295\n"},
        {{"reg", "set", key, "Hex", "--dword=0X1F"}, 0, ""},
        {{"reg", "set", key + "\\Sub", "", "--dword", "0"}, 0, ""},
        {{"reg", "set", key, "", ""}, 0, ""},
        {{"reg", "get", key, ""}, 0, "\n"},
        {{"reg", "get", key},
         0,
         "@=\"\"\n\"Count\"=dword:ffffffff\n\"Hex\"=dword:0000001f\n\"Name\"=\"second\"\n"},
        {{"reg", "get", "HKLM\\software"}, 0, ""},
        {{"reg", "get", key + "\\sub", ""}, 0, "0\n"},
        {{"reg", "delete", key, "hex"}, 0, ""},
        {{"reg", "get", key, "Hex"}, 1, ""},
        {{"reg", "delete", key + "\\SUB", ""}, 0, ""},
        {{"reg", "get", key + "\\Sub"}, 0, ""},
        {{"reg", "delete", "HKLM\\Software\\Kestrane"}, 0, ""},
        {{"reg", "get", key}, 1, ""},
        {{"reg", "get", "HKLM\\SOFTWARE"}, 0, ""},
        {{"reg", "export"}, 0, "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"},
    };
    test::ScopedRegistry registry;
    for (const Step& step : steps) {
        std::string shown;
        for (const std::string& argument : step.arguments) {
            shown += argument + ' ';
        }
        SCOPED_TRACE(shown);
        const ToolResult result = runTool(step.arguments);
        EXPECT_EQ(result.exitCode, step.exitCode) << result.err;
        EXPECT_EQ(result.out, step.out);
    }
}

TEST(RegCommandTest, ExitCodesAndMessages) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::vector<std::string> inErrors;
    };
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE\\TAMBRELL";
    const Case cases[] = {
        {{"reg"}, 2, {"tambrell reg: expected a command", "tambrell reg get KEY [VALUE]"}},
        {{"reg", "bogus"}, 2, {"tambrell reg: unknown command 'bogus'", "reg delete KEY [VALUE]"}},
        {{"reg", "import"}, 2, {"expected 1 argument", "usage: tambrell reg import FILE"}},
        {{"reg", "export", "HKLM", "x"},
         2,
         {"expected 0 or 1 arguments", "usage: tambrell reg export [KEY]"}},
        {{"reg", "get"}, 2, {"expected 1 or 2 arguments", "usage: tambrell reg get KEY [VALUE]"}},
        {{"reg", "delete", "a", "b", "c"}, 2, {"expected 1 or 2 arguments"}},
        {{"reg", "get", "--bogus", "HKLM"}, 2, {"tambrell reg get: unknown option --bogus"}},
        {{"reg", "get", "HKEY_USERS\\x"},
         2,
         {"HKEY_USERS\\x: unknown hive 'HKEY_USERS'", "usage: tambrell reg get"}},
        {{"reg", "export", "SOFTWARE"}, 2, {"unknown hive 'SOFTWARE'"}},
        {{"reg", "delete", "HKLM\\a\\\\b"}, 2, {"the key path has an empty part"}},
        {{"reg", "set", "HKLM\\k", "v"},
         2,
         {"expected TEXT or --dword N", "usage: tambrell reg set KEY VALUE (TEXT | --dword N)"}},
        {{"reg", "set", "HKLM\\k", "v", "t", "--dword", "1"},
         2,
         {"--dword N takes the place of TEXT"}},
        {{"reg", "set", "HKLM\\k", "v", "--dword"}, 2, {"--dword needs a value"}},
        {{"reg", "set", "HKLM\\k", "v", "--dword", "4294967296"},
         2,
         {"--dword must be a number from 0 to 4294967295"}},
        {{"reg", "set", "HKLM\\k", "v", "--dword", "0x100000000"}, 2, {"--dword must be a number"}},
        {{"reg", "set", "HKLM\\k", "v", "--dword", "-1"}, 2, {"--dword must be a number"}},
        {{"reg", "set", "HKLM\\k", "v", "--dword", "0x"}, 2, {"--dword must be a number"}},
        {{"reg", "set", "HKLM\\k", "v", "--dword", "12 "}, 2, {"--dword must be a number"}},
        {{"reg", "set", "HKLM\\k", "a\nb", "t"}, 2, {"a value name may not hold a line break"}},
        {{"reg", "get", key + "\\Missing"}, 1, {"not found"}},
        {{"reg", "get", key, "Missing"}, 1, {"value \"Missing\"", "not found"}},
        {{"reg", "get", key + "\\Missing", "x"}, 1, {"not found"}},
        {{"reg", "export", "HKCU\\Missing"}, 1, {"Missing", "not found"}},
        {{"reg", "delete", key + "\\Missing"}, 1, {"Missing", "not found"}},
        {{"reg", "delete", key, "Missing"}, 1, {"value \"Missing\"", "not found"}},
        {{"reg", "delete", "HKLM"},
         1,
         {"tambrell: HKEY_LOCAL_MACHINE: a whole hive cannot be deleted"}},
        {{"reg", "import", "/nonexistent/x.reg"},
         1,
         {"/nonexistent/x.reg: cannot read: No such file"}},
    };
    test::ScopedRegistry registry;
    test::TempDir dir;
    ASSERT_EQ(importText(dir, kExported).exitCode, 0);
    for (const Case& c : cases) {
        const ToolResult result = runTool(c.arguments);
        const std::string shown = c.arguments.size() > 1 ? c.arguments[1] : c.arguments[0];
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << ": " << result.err;
        for (const std::string& part : c.inErrors) {
            EXPECT_NE(result.err.find(part), std::string::npos) << shown << ": " << result.err;
        }
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(exported(), kExported);
}

// Every command that reaches an unusable store fails and names the store file.
TEST(RegCommandTest, StoreProblemsNameTheStoreFile) {
    test::TempDir dir;
    test::writeBytes(dir.file("import.reg"), "REGEDIT4\n[HKLM\\k]\n");
    const std::string garbage = dir.file("garbage.sqlite");
    test::writeBytes(garbage, std::string(4096, 'x'));
    // A store below a plain file can never be made; reading it finds an empty store.
    const std::string unmakeable = dir.file("import.reg") + "/registry.sqlite";
    struct Case {
        std::vector<std::string> arguments;
        bool reads;
    };
    const Case cases[] = {
        {{"reg", "import", dir.file("import.reg")}, false},
        {{"reg", "set", "HKLM\\k", "v", "t"}, false},
        {{"reg", "set", "HKLM\\k", "v", "--dword", "1"}, false},
        {{"reg", "delete", "HKLM\\k"}, false},
        {{"reg", "delete", "HKLM\\k", "v"}, false},
        {{"reg", "export"}, true},
        {{"reg", "export", "HKLM\\k"}, true},
        {{"reg", "get", "HKLM\\k"}, true},
        {{"reg", "get", "HKLM\\k", "v"}, true},
    };
    for (const std::string& store : {garbage, unmakeable}) {
        const test::ScopedEnvironment variable("TAMBRELL_REGISTRY", store);
        for (const Case& c : cases) {
            if (c.reads && store == unmakeable) {
                continue;
            }
            SCOPED_TRACE(c.arguments[1] + " on " + store);
            const ToolResult result = runTool(c.arguments);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.err.find(store), std::string::npos) << result.err;
        }
    }
}

TEST(RegCommandTest, HelpShowsEveryForm) {
    const std::pair<const char*, std::string> forms[] = {
        {"import", "tambrell reg import FILE"},
        {"export", "tambrell reg export [KEY]"},
        {"get", "tambrell reg get KEY [VALUE]"},
        {"set", "tambrell reg set KEY VALUE (TEXT | --dword N)"},
        {"delete", "tambrell reg delete KEY [VALUE]"},
    };
    const ToolResult overview = runTool({"--help"});
    const ToolResult help = runTool({"reg", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const auto& [name, form] : forms) {
        EXPECT_NE(overview.out.find("  " + form + "\n"), std::string::npos) << form;
        EXPECT_NE(help.out.find("  " + form + "\n"), std::string::npos) << form;
        const ToolResult formHelp = runTool({"reg", name, "--help"});
        EXPECT_EQ(formHelp.exitCode, 0) << name;
        EXPECT_EQ(formHelp.out.find("usage: " + form + "\n\n"), 0u) << formHelp.out;
    }
}

}  // namespace
}  // namespace tambrell
