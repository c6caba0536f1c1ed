#include "conduit/registration/ConduitReg.h"

#include "conduit/data/RegistryKey.h"

namespace tambrell {

namespace {

constexpr const char* kFallbackAction = "Sync";

}  // namespace

ConduitReg::ConduitReg() : root("SOFTWARE\\U.S. Robotics\\Pilot Desktop\\") {
    ReadValue(kSubKey, "Action", action);
    ReadValue(kSubKey, "Default", defaultAction);
    if (action.empty()) {
        action = kFallbackAction;
    }
    if (defaultAction.empty()) {
        defaultAction = kFallbackAction;
    }
}

void ConduitReg::Save() {
    WriteValue(kSubKey, "Action", action);
    WriteValue(kSubKey, "Default", defaultAction);
}

void ConduitReg::RevertToDefault() {
    if (defaultAction != action) {
        action = defaultAction;
        Save();
    }
}

bool ConduitReg::ReadValue(std::string_view subKey, std::string_view valueName, std::string& text) {
    RegistryKey key;
    return key.ReadString(HKEY_CURRENT_USER, root + std::string(subKey), valueName, text);
}

bool ConduitReg::WriteValue(std::string_view subKey, std::string_view valueName,
                            std::string_view text) {
    return RegistryKey::WriteString(HKEY_CURRENT_USER, root + std::string(subKey), valueName, text);
}

}  // namespace tambrell
