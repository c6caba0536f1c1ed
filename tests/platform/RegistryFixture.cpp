#include "platform/RegistryFixture.h"

#include <cstdlib>

#include "conduit/data/RegistryKey.h"

namespace tambrell::test {

namespace {

std::optional<std::string> environmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return value;
}

void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(environmentValue(name_)) {
    setEnvironment(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    setEnvironment(name_, previous_);
}

ScopedRegistry::ScopedRegistry()
    : path_(dir_.file("registry.sqlite")), variable_("TAMBRELL_REGISTRY", path_) {}

bool keyExists(HKEY hive, std::string_view path) {
    HKEY key = nullptr;
    if (RegOpenKey(hive, path, &key) != kRegistrySuccess) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

std::optional<std::string> valueText(HKEY hive, std::string_view path, std::string_view name) {
    std::string text;
    RegistryKey key;
    if (!key.ReadString(hive, path, name, text)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace tambrell::test
