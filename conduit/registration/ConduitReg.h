#pragma once

#include <string>
#include <string_view>

namespace tambrell {

// The conduit's HotSync registration as far as the conduit uses it: the action for the next
// HotSync and the default it falls back to, under HKEY_CURRENT_USER
// "SOFTWARE\U.S. Robotics\Pilot Desktop\ApplicationTAMBRELL". Loads both when made.
class ConduitReg {
public:
    static constexpr std::string_view kSubKey = "ApplicationTAMBRELL";

    ConduitReg();
    virtual ~ConduitReg() = default;

    void Save();
    // Makes the action the default again when they differ (compared case-sensitively).
    void RevertToDefault();
    bool ReadValue(std::string_view subKey, std::string_view valueName, std::string& text);
    bool WriteValue(std::string_view subKey, std::string_view valueName, std::string_view text);

    std::string root;
    std::string defaultAction;
    std::string action;
};

}  // namespace tambrell
