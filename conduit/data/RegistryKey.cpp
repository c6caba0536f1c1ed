#include "conduit/data/RegistryKey.h"

#include <algorithm>
#include <cassert>

namespace tambrell {

namespace {

RegistryHive hiveOf(HKEY root) {
    if (root == HKEY_CURRENT_USER) {
        return RegistryHive::CurrentUser;
    }
    return root == HKEY_CLASSES_ROOT ? RegistryHive::ClassesRoot : RegistryHive::LocalMachine;
}

}  // namespace

RegistryKey::~RegistryKey() {
    Close();
}

void RegistryKey::Close() {
    if (key_ != nullptr) {
        RegCloseKey(key_);
        key_ = nullptr;
    }
}

bool RegistryKey::Create(HKEY parent, std::string_view subKey) {
    assert(parent != nullptr && "a registry key needs a parent");
    return RegCreateKey(parent, subKey, &key_) == kRegistrySuccess;
}

bool RegistryKey::Open(HKEY parent, std::string_view subKey) {
    assert(parent != nullptr && "a registry key needs a parent");
    return RegOpenKey(parent, subKey, &key_) == kRegistrySuccess;
}

bool RegistryKey::SetString(std::string_view text, std::string_view valueName) {
    assert(key_ != nullptr && "SetString needs an open key");
    // Windows counts the text to its first zero byte and stores the terminator with it; the
    // stand-in keeps texts without the terminator, so that exports show them as written.
    return RegSetValueEx(key_, valueName, REG_SZ, text.substr(0, text.find('\0'))) ==
           kRegistrySuccess;
}

bool RegistryKey::QueryString(std::string& text, std::string_view valueName) {
    assert(key_ != nullptr && "QueryString needs an open key");
    text.clear();
    std::uint32_t type = 0;
    std::size_t size = 0;
    if (RegQueryValueEx(key_, valueName, &type, nullptr, &size) != kRegistrySuccess) {
        return false;
    }
    // A value of another type, or one that vanished since its size was asked, is data from
    // outside, not a fault of the caller: it reads as its bytes, or as empty.
    if (RegQueryValueEx(key_, valueName, &type, &text, &size) != kRegistrySuccess) {
        text.clear();
    }
    text.resize(std::min(text.size(), text.find('\0')));
    return true;
}

bool RegistryKey::DeleteValue(std::string_view valueName) {
    assert(key_ != nullptr && "DeleteValue needs an open key");
    return RegDeleteValue(key_, valueName) == kRegistrySuccess;
}

bool RegistryKey::SetDword(const void* data, std::size_t size, std::string_view valueName) {
    assert(key_ != nullptr && "SetDword needs an open key");
    const std::string_view bytes(static_cast<const char*>(data), size);
    return RegSetValueEx(key_, valueName, REG_DWORD, bytes) == kRegistrySuccess;
}

bool RegistryKey::ReadString(HKEY root, std::string_view subKey, std::string_view valueName,
                             std::string& text) {
    if (!Open(root, subKey)) {
        return false;
    }
    const bool found = QueryString(text, valueName);
    Close();
    return found;
}

bool RegistryKey::openOrCreate(HKEY root, std::string_view subKey) {
    return Open(root, subKey) || Create(root, subKey);
}

bool RegistryKey::WriteString(HKEY root, std::string_view subKey, std::string_view valueName,
                              std::string_view text) {
    RegistryKey key;
    return key.openOrCreate(root, subKey) && key.SetString(text, valueName);
}

bool RegistryKey::ValueNames(HKEY root, std::string_view subKey, std::vector<std::string>& names) {
    assert((root == HKEY_LOCAL_MACHINE || root == HKEY_CURRENT_USER || root == HKEY_CLASSES_ROOT) &&
           "values are listed below a hive");
    names.clear();
    std::vector<RegistryKeyContents> tree;
    // The key itself comes first, before the keys below it.
    if (RegListTree(hiveOf(root), subKey, tree) != kRegistrySuccess || tree.empty()) {
        return false;
    }
    for (const RegistryValue& value : tree.front().values) {
        names.push_back(value.name);
    }
    return true;
}

bool RegistryKey::WriteDword(HKEY root, std::string_view subKey, std::string_view valueName,
                             const void* data, std::size_t size) {
    RegistryKey key;
    return key.openOrCreate(root, subKey) && key.SetDword(data, size, valueName);
}

}  // namespace tambrell
