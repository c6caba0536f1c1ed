#include "install/uninstall/UninstallLanguage.h"

#include "conduit/data/Settings.h"
#include "conduit/ui/InterfaceTexts.h"

namespace tambrell {

int storedUninstallLanguage() {
    // The conduit program's own reading of the stored language, so both speak the same one.
    return Settings().LanguageOffset() / kEnglishOffset;
}

}  // namespace tambrell
