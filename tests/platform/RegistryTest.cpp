#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "TestFiles.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

using test::ScopedEnvironment;
using test::ScopedRegistry;
using test::TempDir;
using Lines = std::vector<std::string>;

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<RegistryKeyHandle, KeyCloser>;

Key createKey(HKEY parent, std::string_view path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKey(parent, path, &key), kRegistrySuccess) << registryLastError();
    return Key(key);
}

RegistryStatus openStatus(HKEY parent, std::string_view path) {
    HKEY key = nullptr;
    const RegistryStatus status = RegOpenKey(parent, path, &key);
    if (key != nullptr) {
        RegCloseKey(key);
    }
    return status;
}

void setText(HKEY key, std::string_view name, std::string_view data) {
    EXPECT_EQ(RegSetValueEx(key, name, REG_SZ, data), kRegistrySuccess) << registryLastError();
}

// The value's data, or the status of the failed query.
std::string valueData(HKEY key, std::string_view name) {
    std::string data;
    const RegistryStatus status = RegQueryValueEx(key, name, nullptr, &data, nullptr);
    return status == kRegistrySuccess ? data : "<status " + std::to_string(status) + ">";
}

std::string hexBytes(std::string_view bytes) {
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    return hex;
}

// Each key as a line: "CU Software\Kestrane: name=text other=hex(4):0a000000".
Lines describe(const std::vector<RegistryKeyContents>& keys) {
    const std::map<RegistryHive, std::string> hives = {{RegistryHive::LocalMachine, "LM"},
                                                       {RegistryHive::CurrentUser, "CU"},
                                                       {RegistryHive::ClassesRoot, "CR"}};
    Lines lines;
    for (const RegistryKeyContents& key : keys) {
        std::string line = hives.at(key.hive) + (key.path.empty() ? "" : " " + key.path);
        line += key.values.empty() ? "" : ":";
        for (const RegistryValue& value : key.values) {
            line += " " + value.name + "=";
            line += value.type == REG_SZ
                        ? value.data
                        : "hex(" + std::to_string(value.type) + "):" + hexBytes(value.data);
        }
        lines.push_back(line);
    }
    return lines;
}

Lines listing(std::optional<RegistryHive> hive, std::string_view path) {
    std::vector<RegistryKeyContents> keys;
    EXPECT_EQ(RegListTree(hive, path, keys), kRegistrySuccess) << registryLastError();
    return describe(keys);
}

bool exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

mode_t permissions(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

void expectError(std::initializer_list<std::string_view> parts) {
    const std::string error = registryLastError();
    for (const std::string_view part : parts) {
        EXPECT_NE(error.find(part), std::string::npos) << "\"" << error << "\" lacks " << part;
    }
}

RegistryChange change(RegistryChange::Kind kind, RegistryHive hive, std::string keyPath,
                      std::string valueName = {}, std::string data = {},
                      std::uint32_t type = REG_SZ) {
    return RegistryChange{kind, hive,           std::move(keyPath), std::move(valueName),
                          type, std::move(data)};
}

constexpr auto kSet = RegistryChange::Kind::SetValue;
constexpr auto kCreate = RegistryChange::Kind::CreateKey;
constexpr auto kDeleteTree = RegistryChange::Kind::DeleteTree;
constexpr auto kDeleteValue = RegistryChange::Kind::DeleteValue;
constexpr auto kLM = RegistryHive::LocalMachine;
constexpr auto kCU = RegistryHive::CurrentUser;
constexpr auto kCR = RegistryHive::ClassesRoot;

TEST(RegistryTest, CreateKeyMakesEveryPartAndTheFirstSpellingStays) {
    ScopedRegistry registry;
    createKey(HKEY_CURRENT_USER, "Software\\Kestrane");
    createKey(HKEY_CURRENT_USER, "SOFTWARE\\kestrane\\Tambrell");
    EXPECT_EQ(listing(kCU, ""), (Lines{"CU", "CU Software", "CU Software\\Kestrane",
                                       "CU Software\\Kestrane\\Tambrell"}));
    for (const char* spelling :
         {"software", "SOFTWARE\\KESTRANE", "Software\\Kestrane\\tAMBRELL"}) {
        EXPECT_EQ(openStatus(HKEY_CURRENT_USER, spelling), kRegistrySuccess) << spelling;
    }
    EXPECT_EQ(openStatus(HKEY_LOCAL_MACHINE, "Software"), kRegistryNotFound);

    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "software\\KESTRANE", &opened), kRegistrySuccess);
    const Key kestrane(opened);
    createKey(kestrane.get(), "New");
    EXPECT_EQ(listing(kCU, "Software\\Kestrane\\New"), Lines{"CU Software\\Kestrane\\New"});
}

TEST(RegistryTest, KeyPathsLoseOuterBackslashesAndRefuseEmptyParts) {
    struct Row {
        std::string_view subKey;
        RegistryStatus status;
        std::string_view listed;  // the key's line; "CU" for the hive's root
    };
    const Row rows[] = {
        {"A\\B", kRegistrySuccess, "CU A\\B"},
        {"\\A\\B\\", kRegistrySuccess, "CU A\\B"},
        {"\\\\A\\B\\\\", kRegistrySuccess, "CU A\\B"},
        {"", kRegistrySuccess, "CU"},
        {"\\", kRegistrySuccess, "CU"},
        {"A\\\\B", kRegistryInvalidArgument, ""},
        {"\\A\\\\\\B\\", kRegistryInvalidArgument, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.subKey);
        ScopedRegistry registry;
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, row.subKey, &key), row.status);
        const Key created(key);
        EXPECT_EQ(openStatus(HKEY_CURRENT_USER, row.subKey), row.status);
        if (row.status != kRegistrySuccess) {
            EXPECT_EQ(key, nullptr);
            expectError({row.subKey});
            EXPECT_FALSE(exists(registry.path())) << "a refused call makes no store";
            continue;
        }
        if (row.listed == "CU") {
            EXPECT_EQ(key, HKEY_CURRENT_USER) << "a hive's root is always its predefined key";
        }
        EXPECT_EQ(listing(kCU, "").back(), row.listed);
    }
}

TEST(RegistryTest, ValueNamesIgnoreTheCaseOfAsciiLettersOnly) {
    ScopedRegistry registry;
    const Key key = createKey(HKEY_CURRENT_USER, "Names");
    setText(key.get(), "Colour", "red");
    setText(key.get(), "COLOUR", "blue");
    setText(key.get(), "\xE4", "small");    // Windows-1252 a umlaut
    setText(key.get(), "\xC4", "capital");  // and its capital
    EXPECT_EQ(valueData(key.get(), "colour"), "blue");
    EXPECT_EQ(valueData(key.get(), "\xE4"), "small");
    EXPECT_EQ(valueData(key.get(), "\xC4"), "capital");
    EXPECT_EQ(listing(kCU, "names"), Lines{"CU Names: Colour=blue \xC4=capital \xE4=small"});
}

TEST(RegistryTest, ValuesComeBackByteForByte) {
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    struct Row {
        std::string name;
        std::uint32_t type;
        std::string data;
    };
    const Row rows[] = {
        {"", REG_SZ, "the unnamed value"},
        {"Text", REG_SZ, " (vorl\xE4ufig)"},
        {"Zeros", REG_SZ, std::string("\0a\0", 3)},
        {"Empty", REG_SZ, ""},
        {"Number", REG_DWORD, std::string("\x0a\0\0\x80", 4)},
        {"Binary", 3, everyByte},
        {"Large", REG_SZ, std::string(1 << 20, 'x')},
    };
    ScopedRegistry registry;
    const Key key = createKey(HKEY_CURRENT_USER, "Values");
    // Each value is written twice, so the second write must replace type and data.
    for (const Row& row : rows) {
        setText(key.get(), row.name, "earlier text");
        EXPECT_EQ(RegSetValueEx(key.get(), row.name, row.type, row.data), kRegistrySuccess);
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::uint32_t type = 0;
        std::size_t size = 0;
        ASSERT_EQ(RegQueryValueEx(key.get(), row.name, &type, nullptr, &size), kRegistrySuccess);
        EXPECT_EQ(type, row.type);
        EXPECT_EQ(size, row.data.size());
        EXPECT_EQ(valueData(key.get(), row.name), row.data);
    }
    EXPECT_EQ(RegQueryValueEx(key.get(), "Missing", nullptr, nullptr, nullptr), kRegistryNotFound);
    expectError({registry.path(), "\"Missing\"", "HKEY_CURRENT_USER\\Values"});
}

TEST(RegistryTest, DwordDataMustBeFourBytes) {
    ScopedRegistry registry;
    for (const std::size_t size : {0, 1, 3, 5, 8}) {
        EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "Number", REG_DWORD, std::string(size, '\1')),
                  kRegistryInvalidArgument)
            << size;
    }
    EXPECT_FALSE(exists(registry.path())) << "a refused write makes no store";
}

TEST(RegistryTest, DeleteValueRemovesOnlyThatValue) {
    ScopedRegistry registry;
    const Key key = createKey(HKEY_CURRENT_USER, "K");
    setText(key.get(), "Keep", "1");
    setText(key.get(), "Gone", "2");
    EXPECT_EQ(RegDeleteValue(key.get(), "GONE"), kRegistrySuccess);
    EXPECT_EQ(RegDeleteValue(key.get(), "Gone"), kRegistryNotFound);
    EXPECT_EQ(listing(kCU, "K"), Lines{"CU K: Keep=1"});
}

TEST(RegistryTest, DeleteTreeRemovesTheKeyAndWhatIsBelowItOnly) {
    // In listing order; '%' and '_' would be wildcards to LIKE.
    const std::string_view keys[] = {"A",     "A\\B", "A\\B\\C", "A\\B%", "A\\B_",
                                     "A\\BC", "A%",   "A_",      "AB"};
    struct Row {
        std::string_view deleted;
        std::vector<std::string_view> removed;
    };
    const Row rows[] = {
        {"a\\b", {"A\\B", "A\\B\\C"}},
        {"A\\B%", {"A\\B%"}},
        {"A\\B_", {"A\\B_"}},
        {"A%", {"A%"}},
        {"a_", {"A_"}},
        {"A", {"A", "A\\B", "A\\B\\C", "A\\B%", "A\\B_", "A\\BC"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.deleted);
        ScopedRegistry registry;
        Lines expected = {"CU"};
        for (const std::string_view path : keys) {
            for (const HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
                setText(createKey(hive, path).get(), "v", path);
            }
            if (std::find(row.removed.begin(), row.removed.end(), path) == row.removed.end()) {
                expected.push_back("CU " + std::string(path) + ": v=" + std::string(path));
            }
        }
        EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, row.deleted), kRegistrySuccess);
        EXPECT_EQ(listing(kCU, ""), expected);
        EXPECT_EQ(listing(kLM, "").size(), 1 + std::size(keys)) << "another hive keeps its keys";
        EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, row.deleted), kRegistryNotFound);
    }
}

TEST(RegistryTest, DeleteTreeOfTheEmptySubKeyEmptiesTheKey) {
    ScopedRegistry registry;
    const Key key = createKey(HKEY_CURRENT_USER, "A");
    setText(key.get(), "v", "1");
    setText(createKey(key.get(), "B\\C").get(), "w", "2");
    createKey(HKEY_CURRENT_USER, "AB");
    EXPECT_EQ(RegDeleteTree(key.get(), ""), kRegistrySuccess);
    EXPECT_EQ(listing(kCU, ""), (Lines{"CU", "CU A", "CU AB"}));
}

TEST(RegistryTest, CallsOnADeletedKeyFindNothingAndMakeNothing) {
    ScopedRegistry registry;
    const Key key = createKey(HKEY_CURRENT_USER, "Gone\\Child");
    setText(key.get(), "v", "1");
    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "GONE"), kRegistrySuccess);

    const std::pair<std::string_view, std::function<RegistryStatus(HKEY)>> calls[] = {
        {"query", [](HKEY k) { return RegQueryValueEx(k, "v", nullptr, nullptr, nullptr); }},
        {"set", [](HKEY k) { return RegSetValueEx(k, "v", REG_SZ, "2"); }},
        {"delete value", [](HKEY k) { return RegDeleteValue(k, "v"); }},
        {"delete tree", [](HKEY k) { return RegDeleteTree(k, ""); }},
        {"open", [](HKEY k) { return openStatus(k, ""); }},
        {"create below",
         [](HKEY k) {
             HKEY below = nullptr;
             const RegistryStatus status = RegCreateKey(k, "Below", &below);
             return below == nullptr ? status : -1;
         }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(key.get()), kRegistryNotFound) << name;
    }
    EXPECT_EQ(listing(kCU, ""), Lines{"CU"});
}

TEST(RegistryTest, ReadsAndDeletesOnAMissingStoreMakeNothing) {
    TempDir dir;
    const ScopedEnvironment variable("TAMBRELL_REGISTRY",
                                     dir.file("config/tambrell/registry.sqlite"));
    const std::pair<std::string_view, std::function<RegistryStatus()>> calls[] = {
        {"open", [] { return openStatus(HKEY_CURRENT_USER, "Software"); }},
        {"query",
         [] { return RegQueryValueEx(HKEY_CURRENT_USER, "v", nullptr, nullptr, nullptr); }},
        {"list",
         [] {
             std::vector<RegistryKeyContents> keys;
             return RegListTree(std::nullopt, "Software", keys);
         }},
        {"delete value", [] { return RegDeleteValue(HKEY_CURRENT_USER, "v"); }},
        {"delete tree", [] { return RegDeleteTree(HKEY_CURRENT_USER, "Software"); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), kRegistryNotFound) << name;
    }
    EXPECT_EQ(listing(std::nullopt, ""), (Lines{"LM", "CU", "CR"})) << "the hives' roots exist";
    EXPECT_FALSE(exists(dir.file("config")));
}

TEST(RegistryTest, TheFirstWriteMakesAPrivateStoreInWalMode) {
    for (const mode_t mask : {0000, 0022, 0277}) {
        SCOPED_TRACE(mask);
        TempDir dir;
        const std::string path = dir.file("config/tambrell/registry.sqlite");
        const ScopedEnvironment variable("TAMBRELL_REGISTRY", path);
        const mode_t previous = umask(mask);
        const RegistryStatus status = RegSetValueEx(HKEY_CURRENT_USER, "v", REG_SZ, "1");
        umask(previous);
        ASSERT_EQ(status, kRegistrySuccess) << registryLastError();
        EXPECT_EQ(permissions(path), 0600u);
        EXPECT_EQ(permissions(dir.file("config/tambrell")), 0700u);
        EXPECT_EQ(permissions(dir.file("config")), 0700u);
        const std::string header = test::readBytes(path).substr(0, 20);
        EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
        // The file format's read and write versions: 2 means WAL.
        EXPECT_EQ(header.substr(18), "\2\2");
    }
}

// Makes a store, then gives it another schema version as a newer program or another program would.
void makeStoreOfVersion(const std::string& path, char version) {
    ASSERT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "v", REG_SZ, "1"), kRegistrySuccess);
    std::string bytes = test::readBytes(path);
    bytes.replace(60, 4, std::string("\0\0\0", 3) + version);  // user_version, big-endian
    test::writeBytes(path, bytes);
}

// Every name in the folder with the bytes of each file.
std::map<std::string, std::string> folderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        contents[entry.path().filename()] =
            entry.is_regular_file() ? test::readBytes(entry.path()) : "<not a file>";
    }
    return contents;
}

TEST(RegistryTest, ABadStoreIsReportedAndLeftAsItIs) {
    struct Row {
        std::string_view name;
        std::function<void(const std::string&)> make;
        std::string_view reason;
    };
    const Row rows[] = {
        {"text", [](const std::string& path) { test::writeBytes(path, "REGEDIT4\r\n\r\n"); },
         "file is not a database"},
        {"garbage",
         [](const std::string& path) { test::writeBytes(path, std::string(4096, '\xA5')); },
         "file is not a database"},
        {"newer store", [](const std::string& path) { makeStoreOfVersion(path, 99); },
         "schema version 99"},
        {"another program's database", [](const std::string& path) { makeStoreOfVersion(path, 0); },
         "not a registry store"},
        {"folder", [](const std::string& path) { mkdir(path.c_str(), 0700); }, "Is a directory"},
    };
    const std::pair<std::string_view, std::function<RegistryStatus()>> reads[] = {
        {"open", [] { return openStatus(HKEY_CURRENT_USER, "Software"); }},
        {"query",
         [] { return RegQueryValueEx(HKEY_CURRENT_USER, "v", nullptr, nullptr, nullptr); }},
        {"list",
         [] {
             std::vector<RegistryKeyContents> keys;
             return RegListTree(std::nullopt, "", keys);
         }},
    };
    const std::pair<std::string_view, std::function<RegistryStatus()>> writes[] = {
        {"create",
         [] {
             HKEY key = nullptr;
             const RegistryStatus status = RegCreateKey(HKEY_CURRENT_USER, "Software", &key);
             return key == nullptr ? status : -1;
         }},
        {"set", [] { return RegSetValueEx(HKEY_CURRENT_USER, "v", REG_SZ, "2"); }},
        {"apply", [] { return RegApplyChanges({change(kCreate, kCU, "Software")}); }},
        {"delete value", [] { return RegDeleteValue(HKEY_CURRENT_USER, "v"); }},
        {"delete tree", [] { return RegDeleteTree(HKEY_CURRENT_USER, "Software"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedRegistry registry;
        row.make(registry.path());
        const std::string folder = std::filesystem::path(registry.path()).parent_path();
        const auto before = folderContents(folder);
        for (const auto& [name, call] : reads) {
            EXPECT_EQ(call(), kRegistryNotFound) << name;
            expectError({registry.path(), row.reason});
        }
        for (const auto& [name, call] : writes) {
            EXPECT_EQ(call(), kRegistryStoreFailure) << name;
            expectError({registry.path(), row.reason});
        }
        EXPECT_EQ(folderContents(folder), before);
    }
}

TEST(RegistryTest, ApplyChangesIsAllOrNothing) {
    struct Row {
        std::string_view name;
        RegistryChange failing;
    };
    const Row rows[] = {
        {"empty path part", change(kSet, kCU, "New\\\\Key", "v", "x")},
        {"short REG_DWORD", change(kSet, kCU, "New", "n", "\1\2\3", REG_DWORD)},
        {"deleting a hive", change(kDeleteTree, kCU, "")},
        {"unknown hive", change(kCreate, static_cast<RegistryHive>(7), "New")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedRegistry registry;
        setText(createKey(HKEY_CURRENT_USER, "Keep").get(), "v", "old");
        const Lines before = listing(std::nullopt, "");
        const std::vector<RegistryChange> changes = {
            change(kSet, kCU, "Keep", "v", "new"),   change(kCreate, kLM, "New\\Key"),
            change(kDeleteTree, kCU, "Keep"),        row.failing,
            change(kSet, kCU, "After", "v", "late"),
        };
        EXPECT_EQ(RegApplyChanges(changes), kRegistryInvalidArgument);
        EXPECT_FALSE(registryLastError().empty());
        EXPECT_EQ(listing(std::nullopt, ""), before);
    }
}

TEST(RegistryTest, ApplyChangesWorksInOrderAndDeletingWhatIsMissingIsNoFailure) {
    ScopedRegistry registry;
    const std::vector<RegistryChange> changes = {
        change(kDeleteTree, kCU, "Missing"),
        change(kDeleteValue, kCU, "Missing\\Key", "v"),
        change(kSet, kCU, "Software\\Kestrane", "A", "1"),
        change(kSet, kCU, "software\\KESTRANE", "b", "2"),
        change(kDeleteValue, kCU, "SOFTWARE\\Kestrane", "a"),
        change(kSet, kCU, "Software\\Kestrane", "B", "3"),
        change(kCreate, kCR, "Empty\\Key"),
        change(kSet, kLM, "", "Root", std::string("\x0a\0\0\0", 4), REG_DWORD),
    };
    ASSERT_EQ(RegApplyChanges(changes), kRegistrySuccess) << registryLastError();
    EXPECT_EQ(listing(std::nullopt, ""),
              (Lines{"LM: Root=hex(4):0a000000", "CU", "CU Software", "CU Software\\Kestrane: b=3",
                     "CR", "CR Empty", "CR Empty\\Key"}));
}

TEST(RegistryTest, ListTreeSortsWithoutRegardToCaseAndKeepsToItsScope) {
    ScopedRegistry registry;
    const Key a = createKey(HKEY_CURRENT_USER, "A");
    for (const char* path : {"b", "A-B", "a\\c", "a\\B\\x"}) {
        createKey(HKEY_CURRENT_USER, path);
    }
    for (const char* name : {"b", "A", "", "C"}) {
        setText(a.get(), name, name);
    }
    createKey(HKEY_LOCAL_MACHINE, "a");
    createKey(HKEY_CLASSES_ROOT, "A\\Z");
    const std::string keyA = "CU A: = A=A b=b C=C";

    struct Row {
        std::optional<RegistryHive> hive;
        std::string_view path;
        Lines expected;
    };
    const Row rows[] = {
        {kCU, "", {"CU", keyA, "CU A\\B", "CU A\\B\\x", "CU A\\c", "CU A-B", "CU b"}},
        {kCU, "a\\b", {"CU A\\B", "CU A\\B\\x"}},
        {std::nullopt, "A", {"LM a", keyA, "CU A\\B", "CU A\\B\\x", "CU A\\c", "CR A", "CR A\\Z"}},
        {std::nullopt, "\\A\\B\\", {"CU A\\B", "CU A\\B\\x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(listing(row.hive, row.path), row.expected);
    }

    std::vector<RegistryKeyContents> keys(1);
    EXPECT_EQ(RegListTree(kLM, "A\\B", keys), kRegistryNotFound);
    EXPECT_TRUE(keys.empty());
    expectError({registry.path(), "A\\B"});
}

std::string processValue(int process, int index) {
    return std::string(700, "LR"[process]) + std::to_string(index);
}

bool writeValues(int process, int count) {
    HKEY key = nullptr;
    if (RegCreateKey(HKEY_CURRENT_USER, "Shared\\Process" + std::to_string(process), &key) !=
        kRegistrySuccess) {
        return false;
    }
    bool written = true;
    for (int index = 0; index < count && written; ++index) {
        written = RegSetValueEx(key, "Value" + std::to_string(index), REG_SZ,
                                processValue(process, index)) == kRegistrySuccess;
    }
    RegCloseKey(key);
    return written;
}

TEST(RegistryTest, TwoProcessesWritingAtOnceBothSucceed) {
    // No store yet: the two processes also race to make it.
    ScopedRegistry registry;
    constexpr int kValues = 200;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            char byte = 0;
            // The read ends when every writing end is closed, so both processes start together.
            const bool released = read(gate[0], &byte, 1) == 0;
            _exit(released && writeValues(process, kValues) ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_GT(child, 0);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    for (int process = 0; process < 2; ++process) {
        HKEY opened = nullptr;
        ASSERT_EQ(
            RegOpenKey(HKEY_CURRENT_USER, "Shared\\Process" + std::to_string(process), &opened),
            kRegistrySuccess);
        const Key key(opened);
        for (int index = 0; index < kValues; ++index) {
            ASSERT_EQ(valueData(key.get(), "Value" + std::to_string(index)),
                      processValue(process, index));
        }
    }
}

TEST(RegistryTest, NullArgumentsAreRefused) {
    ScopedRegistry registry;
    HKEY key = nullptr;
    const std::pair<std::string_view, std::function<RegistryStatus()>> calls[] = {
        {"open from null", [&] { return RegOpenKey(nullptr, "A", &key); }},
        {"open into null", [] { return RegOpenKey(HKEY_CURRENT_USER, "A", nullptr); }},
        {"create from null", [&] { return RegCreateKey(nullptr, "A", &key); }},
        {"create into null", [] { return RegCreateKey(HKEY_CURRENT_USER, "A", nullptr); }},
        {"close", [] { return RegCloseKey(nullptr); }},
        {"query", [] { return RegQueryValueEx(nullptr, "v", nullptr, nullptr, nullptr); }},
        {"set", [] { return RegSetValueEx(nullptr, "v", REG_SZ, "x"); }},
        {"delete value", [] { return RegDeleteValue(nullptr, "v"); }},
        {"delete tree", [] { return RegDeleteTree(nullptr, "A"); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), kRegistryInvalidArgument) << name;
        EXPECT_FALSE(registryLastError().empty()) << name;
        EXPECT_EQ(key, nullptr) << name;
    }
    EXPECT_FALSE(exists(registry.path()));
}

TEST(RegistryTest, TheLastErrorBelongsToItsThreadAndASuccessClearsIt) {
    ScopedRegistry registry;
    EXPECT_EQ(openStatus(HKEY_CURRENT_USER, "Missing"), kRegistryNotFound);
    const std::string error = registryLastError();
    expectError({registry.path(), "HKEY_CURRENT_USER\\Missing"});
    std::string otherThread = "not read";
    std::thread([&] { otherThread = registryLastError(); }).join();
    EXPECT_EQ(otherThread, "");
    EXPECT_EQ(registryLastError(), error);
    createKey(HKEY_CURRENT_USER, "Missing");
    EXPECT_EQ(registryLastError(), "");
}

TEST(RegistryTest, TheStorePathFollowsTheEnvironment) {
    struct Row {
        std::optional<std::string> registry;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Row rows[] = {
        {"/r/store.sqlite", "/x", "/r/store.sqlite"},
        {"", "/x", "/x/tambrell/registry.sqlite"},
        {std::nullopt, "/x", "/x/tambrell/registry.sqlite"},
        {std::nullopt, "", "/h/.config/tambrell/registry.sqlite"},
        {std::nullopt, std::nullopt, "/h/.config/tambrell/registry.sqlite"},
        {std::nullopt, "relative", "/h/.config/tambrell/registry.sqlite"},
    };
    const ScopedEnvironment home("HOME", "/h");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        const ScopedEnvironment registry("TAMBRELL_REGISTRY", row.registry);
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", row.xdg);
        EXPECT_EQ(registryStorePath(), row.expected);
    }
}

TEST(RegistryTest, EveryCallUsesTheStoreThePathNamesNow) {
    ScopedRegistry first;
    setText(HKEY_CURRENT_USER, "Where", "first");
    {
        ScopedRegistry second;
        EXPECT_EQ(valueData(HKEY_CURRENT_USER, "Where"), "<status 2>");
        setText(HKEY_CURRENT_USER, "Where", "second");
        EXPECT_EQ(valueData(HKEY_CURRENT_USER, "Where"), "second");
    }
    EXPECT_EQ(valueData(HKEY_CURRENT_USER, "Where"), "first");
}

}  // namespace
}  // namespace tambrell
