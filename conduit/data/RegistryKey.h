#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace tambrell {

// The conduit's one wrapper around an open registry key: an object holds at most one open key
// for several operations, and the one-shot operations open, act and close in one call. Every
// result is whether the registry call succeeded; nothing is reported.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    void Close();
    // Opens the sub-key below `parent`, creating the missing parts of its path.
    bool Create(HKEY parent, std::string_view subKey);
    // Opens an existing sub-key below `parent`.
    bool Open(HKEY parent, std::string_view subKey);
    bool SetString(std::string_view text, std::string_view valueName);
    // Empties `text`, then reads the value into it up to its first zero byte. True once the
    // value's size could be asked, even if reading it then fails.
    bool QueryString(std::string& text, std::string_view valueName);
    bool DeleteValue(std::string_view valueName);
    bool SetDword(const void* data, std::size_t size, std::string_view valueName);

    // Opens the sub-key (never creating it), queries the value and closes again. A missing
    // sub-key leaves `text` unchanged.
    bool ReadString(HKEY root, std::string_view subKey, std::string_view valueName,
                    std::string& text);
    // Opens the sub-key, creating its whole path when missing, writes the value and closes.
    static bool WriteString(HKEY root, std::string_view subKey, std::string_view valueName,
                            std::string_view text);
    // The names of every value of the sub-key, as the registry lists them; false for a missing
    // sub-key.
    static bool ValueNames(HKEY root, std::string_view subKey, std::vector<std::string>& names);
    static bool WriteDword(HKEY root, std::string_view subKey, std::string_view valueName,
                           const void* data, std::size_t size);

private:
    // A store that cannot even create the key gets no write at all.
    bool openOrCreate(HKEY root, std::string_view subKey);

    HKEY key_ = nullptr;
};

}  // namespace tambrell
