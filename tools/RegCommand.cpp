#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/File.h"
#include "platform/RegeditParser.h"
#include "platform/RegeditWriter.h"
#include "platform/Registry.h"
#include "platform/RegistryDword.h"
#include "platform/RegistryKeyName.h"
#include "tools/Commands.h"

namespace tambrell::tool {

const CommandSyntax kRegSyntax{
    "reg",
    "COMMAND [ARGUMENTS]",
    "Reads and changes the settings store, the stand-in of the Windows registry, and moves\n"
    "settings from and to a Windows machine as REGEDIT4 files.\n\n"
    "KEY is a hive and a key path, as in HKEY_LOCAL_MACHINE\\SOFTWARE\\KESTRANE\\TAMBRELL; the\n"
    "hives are HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and HKEY_CLASSES_ROOT, or HKLM, HKCU and\n"
    "HKCR. VALUE is a value name; \"\" names the key's unnamed value. Names compare without\n"
    "regard to case. Texts are Windows-1252 bytes, read and printed unconverted. The store is\n"
    "the file $TAMBRELL_REGISTRY, else $XDG_CONFIG_HOME/tambrell/registry.sqlite.\n\n"
    "`tambrell reg COMMAND --help` describes each command.\n",
    0,
    {},
    {},
    std::nullopt,
};

const CommandSyntax kRegImportSyntax{
    "reg import",
    "FILE",
    "Applies the REGEDIT4 file FILE to the store. [KEY] creates a key, [-KEY] deletes a key with\n"
    "its sub-keys; below a [KEY] line, \"NAME\"=\"TEXT\", \"NAME\"=dword:0000000a and\n"
    "\"NAME\"=hex(TYPE):BYTES set values and \"NAME\"=- deletes one; @ in place of \"NAME\" is "
    "the\n"
    "unnamed value. In a text, \\\\ stands for \\ and \\\" for \". Lines end with CR LF or LF;\n"
    "blank lines and lines starting with ; are ignored. All of the file is applied in one\n"
    "transaction: when a line is malformed or the store fails, nothing of it is applied.\n",
    1,
    {},
    {},
    std::nullopt,
};

const CommandSyntax kRegExportSyntax{
    "reg export",
    "[KEY]",
    "Prints KEY and every key below it, or without KEY the whole store, as a REGEDIT4 file with\n"
    "CR LF line ends, keys in the order of their paths. Texts are written \"TEXT\", 4-byte\n"
    "REG_DWORD values dword:, any other value hex(TYPE):BYTES, so that `tambrell reg import`\n"
    "reads the file back to the same keys and values.\n",
    1,
    {},
    {},
    0,
};

const CommandSyntax kRegGetSyntax{
    "reg get",
    "KEY [VALUE]",
    "Prints the value VALUE of KEY: a text as its bytes, a 4-byte REG_DWORD as a decimal number,\n"
    "any other value as its REGEDIT4 form hex(TYPE):BYTES. Without VALUE, prints every value of\n"
    "KEY as a REGEDIT4 line, as `tambrell reg export` writes it.\n",
    2,
    {},
    {},
    1,
};

const CommandSyntax kRegSetSyntax{
    "reg set",
    "KEY VALUE (TEXT | --dword N)",
    "Sets the value VALUE of KEY, creating the key and the keys above it where they are missing:\n"
    "to the text TEXT (REG_SZ), or with --dword to the number N (REG_DWORD).\n\n"
    "  --dword N   a number from 0 to 4294967295, decimal or hex after 0x\n",
    3,
    {"dword"},
    {},
    2,
};

const CommandSyntax kRegDeleteSyntax{
    "reg delete",
    "KEY [VALUE]",
    "Deletes the value VALUE of KEY; without VALUE, deletes KEY with all its sub-keys and values.\n"
    "A whole hive cannot be deleted.\n",
    2,
    {},
    {},
    1,
};

namespace {

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using OpenKey = std::unique_ptr<RegistryKeyHandle, KeyCloser>;

std::string keyText(const RegistryKeyName& key) {
    return registryKeyName(key.hive, key.path);
}

std::string valueText(const RegistryKeyName& key, std::string_view name) {
    return (name.empty() ? std::string("the unnamed value")
                         : "value \"" + std::string(name) + '"') +
           " of " + keyText(key);
}

// The store's reason names its file and, for a missing key or value, what is missing, so that
// needs no more words; other failures say first what could not be done. A store that cannot be
// read at all fails a read as "not found" too, with its reason.
int storeFailure(RegistryStatus status, const std::string& action) {
    std::string reason = registryLastError();
    if (reason.empty()) {
        reason = registryStorePath() + ": status " + std::to_string(status);
    }
    return fail(status == kRegistryNotFound ? reason : action + ": " + reason);
}

// Reads the KEY positional; on failure the usage error is already printed and its code given.
std::optional<int> readKey(const CommandSyntax& syntax, const std::string& text,
                           RegistryKeyName& key) {
    std::string reason;
    if (!parseRegistryKeyName(text, key, reason)) {
        return usageError(syntax, text + ": " + reason);
    }
    return std::nullopt;
}

int print(std::string_view text) {
    std::cout << text << std::flush;
    return std::cout ? kSuccess : fail("standard output: cannot write");
}

// Decimal, or hex after 0x; no sign, no blanks, nothing after the number, no overflow.
std::optional<std::uint32_t> parseDword(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

std::string valueOutput(const RegistryValue& value) {
    if (value.type == REG_SZ) {
        return value.data + '\n';
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        return std::to_string(dwordNumber(value.data)) + '\n';
    }
    return formatRegeditData(value.type, value.data) + '\n';
}

int getValue(const RegistryKeyName& key, const std::string& name) {
    HKEY opened = nullptr;
    const RegistryStatus openStatus = RegOpenKey(RegHiveKey(key.hive), key.path, &opened);
    if (openStatus != kRegistrySuccess) {
        return storeFailure(openStatus, "cannot open " + keyText(key));
    }
    const OpenKey open(opened);
    RegistryValue value{name, REG_SZ, {}};
    std::size_t size = 0;
    const RegistryStatus status = RegQueryValueEx(opened, name, &value.type, &value.data, &size);
    if (status != kRegistrySuccess) {
        return storeFailure(status, "cannot read " + valueText(key, name));
    }
    return print(valueOutput(value));
}

// The key and every key below it; on a failure the message is printed and the exit code given.
std::optional<int> listTree(const RegistryKeyName& key, std::vector<RegistryKeyContents>& tree) {
    const RegistryStatus status = RegListTree(key.hive, key.path, tree);
    if (status != kRegistrySuccess) {
        return storeFailure(status, "cannot list " + keyText(key));
    }
    // The registry may also answer a missing key with an empty listing.
    if (tree.empty()) {
        return fail(registryStorePath() + ": " + keyText(key) + " not found");
    }
    return std::nullopt;
}

// The key's own entry comes first in its tree, before the keys below it.
int listValues(const RegistryKeyName& key) {
    std::vector<RegistryKeyContents> tree;
    if (const auto failed = listTree(key, tree)) {
        return *failed;
    }
    std::string out;
    for (const RegistryValue& value : tree.front().values) {
        const std::optional<std::string> line = formatRegeditValue(value);
        if (!line) {
            return fail(keyText(key) + ": a value name holds a line break");
        }
        out += *line + '\n';
    }
    return print(out);
}

int deleteValue(const RegistryKeyName& key, const std::string& name) {
    HKEY opened = nullptr;
    const RegistryStatus openStatus = RegOpenKey(RegHiveKey(key.hive), key.path, &opened);
    if (openStatus != kRegistrySuccess) {
        return storeFailure(openStatus, "cannot open " + keyText(key));
    }
    const OpenKey open(opened);
    const RegistryStatus status = RegDeleteValue(opened, name);
    if (status != kRegistrySuccess) {
        return storeFailure(status, "cannot delete " + valueText(key, name));
    }
    return kSuccess;
}

int deleteKey(const RegistryKeyName& key) {
    if (key.path.empty()) {
        return fail(keyText(key) + ": a whole hive cannot be deleted");
    }
    const RegistryStatus status = RegDeleteTree(RegHiveKey(key.hive), key.path);
    if (status != kRegistrySuccess) {
        return storeFailure(status, "cannot delete " + keyText(key));
    }
    return kSuccess;
}

}  // namespace

int runRegImport(const CommandLine& line) {
    const std::string& path = line.positional[0];
    const auto file = File::open(path, "rb");
    std::string text;
    if (file == nullptr || !file->readAll(text)) {
        return fail(path + ": cannot read: " + systemReason());
    }
    std::vector<RegistryChange> changes;
    RegeditError error;
    if (!parseRegedit(text, changes, error)) {
        return fail(path + ": line " + std::to_string(error.line) + ": " + error.reason);
    }
    const RegistryStatus status = RegApplyChanges(changes);
    if (status != kRegistrySuccess) {
        return storeFailure(status, path + ": cannot apply");
    }
    return kSuccess;
}

int runRegExport(const CommandLine& line) {
    std::vector<RegistryKeyContents> tree;
    if (line.positional.empty()) {
        const RegistryStatus status = RegListTree(std::nullopt, std::string_view(), tree);
        if (status != kRegistrySuccess) {
            return storeFailure(status, "cannot list the store");
        }
    } else {
        RegistryKeyName key;
        if (const auto usage = readKey(kRegExportSyntax, line.positional[0], key)) {
            return *usage;
        }
        if (const auto failed = listTree(key, tree)) {
            return *failed;
        }
    }
    std::string text;
    std::string reason;
    if (!formatRegedit(tree, text, reason)) {
        return fail(reason);
    }
    return print(text);
}

int runRegGet(const CommandLine& line) {
    RegistryKeyName key;
    if (const auto usage = readKey(kRegGetSyntax, line.positional[0], key)) {
        return *usage;
    }
    return line.positional.size() > 1 ? getValue(key, line.positional[1]) : listValues(key);
}

int runRegSet(const CommandLine& line) {
    const std::optional<std::string> dword = line.value("dword");
    if (line.positional.size() != (dword ? 2u : 3u)) {
        return usageError(kRegSetSyntax, dword ? "--dword N takes the place of TEXT"
                                               : "expected TEXT or --dword N");
    }
    RegistryKeyName key;
    if (const auto usage = readKey(kRegSetSyntax, line.positional[0], key)) {
        return *usage;
    }
    const std::string& name = line.positional[1];
    if (!isValidRegistryName(name)) {
        return usageError(kRegSetSyntax, "a value name may not hold a line break");
    }
    RegistryChange set{RegistryChange::Kind::SetValue, key.hive, key.path, name, REG_SZ, {}};
    if (dword) {
        const std::optional<std::uint32_t> number = parseDword(*dword);
        if (!number) {
            return usageError(kRegSetSyntax,
                              "--dword must be a number from 0 to 4294967295, "
                              "decimal or hex after 0x: " +
                                  *dword);
        }
        set.type = REG_DWORD;
        set.data = dwordBytes(*number);
    } else {
        set.data = line.positional[2];
    }
    const RegistryChange create{
        RegistryChange::Kind::CreateKey, key.hive, key.path, {}, REG_SZ, {}};
    const RegistryStatus status = RegApplyChanges({create, set});
    if (status != kRegistrySuccess) {
        return storeFailure(status, "cannot set " + valueText(key, name));
    }
    return kSuccess;
}

int runRegDelete(const CommandLine& line) {
    RegistryKeyName key;
    if (const auto usage = readKey(kRegDeleteSyntax, line.positional[0], key)) {
        return *usage;
    }
    return line.positional.size() > 1 ? deleteValue(key, line.positional[1]) : deleteKey(key);
}

}  // namespace tambrell::tool
