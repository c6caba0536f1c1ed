#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TestFiles.h"
#include "platform/Registry.h"

namespace tambrell::test {

// Sets an environment variable (or unsets it, for none) for the object's lifetime and puts the
// earlier value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Points TAMBRELL_REGISTRY at a store file in a fresh temporary folder for the object's lifetime.
// The file does not exist yet; the first write makes it.
class ScopedRegistry {
public:
    ScopedRegistry();

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    TempDir dir_;
    std::string path_;
    ScopedEnvironment variable_;
};

[[nodiscard]] bool keyExists(HKEY hive, std::string_view path);
// A value's text, or none when it is missing.
[[nodiscard]] std::optional<std::string> valueText(HKEY hive, std::string_view path,
                                                   std::string_view name);

}  // namespace tambrell::test
