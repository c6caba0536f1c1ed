#include "platform/RegistryKeyName.h"

namespace tambrell {

namespace {

struct HiveNames {
    std::string_view longName;
    std::string_view shortName;
    RegistryHive hive;
};

constexpr HiveNames kHives[] = {
    {"HKEY_LOCAL_MACHINE", "HKLM", RegistryHive::LocalMachine},
    {"HKEY_CURRENT_USER", "HKCU", RegistryHive::CurrentUser},
    {"HKEY_CLASSES_ROOT", "HKCR", RegistryHive::ClassesRoot},
};

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

const HiveNames* findHive(std::string_view name) {
    for (const HiveNames& names : kHives) {
        if (equalsIgnoringCase(name, names.longName) || equalsIgnoringCase(name, names.shortName)) {
            return &names;
        }
    }
    return nullptr;
}

}  // namespace

bool parseRegistryKeyName(std::string_view text, RegistryKeyName& key, std::string& reason) {
    const std::size_t backslash = text.find('\\');
    const std::string_view hiveName = text.substr(0, backslash);
    const HiveNames* hive = findHive(hiveName);
    if (hive == nullptr) {
        reason = "unknown hive '" + std::string(hiveName) +
                 "': expected HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_CLASSES_ROOT";
        return false;
    }
    if (backslash == text.npos) {
        key = {hive->hive, std::string()};
        return true;
    }
    const std::string_view path = text.substr(backslash + 1);
    if (path.empty()) {
        reason = "the key path has an empty part";
        return false;
    }
    if (!checkRegistryKeyPath(path, reason)) {
        return false;
    }
    key = {hive->hive, std::string(path)};
    return true;
}

std::string registryKeyName(RegistryHive hive, std::string_view path) {
    std::string name;
    for (const HiveNames& names : kHives) {
        if (names.hive == hive) {
            name = names.longName;
        }
    }
    return path.empty() ? name : name + '\\' + std::string(path);
}

bool checkRegistryKeyPath(std::string_view path, std::string& reason) {
    if (!isValidRegistryName(path)) {
        reason = "the key path holds a line break";
        return false;
    }
    if (!path.empty() &&
        (path.front() == '\\' || path.back() == '\\' || path.find("\\\\") != path.npos)) {
        reason = "the key path has an empty part";
        return false;
    }
    return true;
}

bool isValidRegistryName(std::string_view name) {
    return name.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace tambrell
