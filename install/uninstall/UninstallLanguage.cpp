#include "install/uninstall/UninstallLanguage.h"

#include <cstdint>
#include <string>

#include "conduit/data/DecimalText.h"
#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"

namespace tambrell {

int storedUninstallLanguage() {
    std::string text;
    RegistryKey key;
    key.ReadString(HKEY_LOCAL_MACHINE, hotsync::kLanguageKey, hotsync::kLanguageValue, text);
    // Read as 16 bits like the conduit program does, so that "-1" is no language either.
    const auto language = static_cast<std::uint16_t>(parseDecimal(text));
    return language > 2 ? 0 : language;
}

}  // namespace tambrell
