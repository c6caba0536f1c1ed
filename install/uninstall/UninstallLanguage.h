#pragma once

namespace tambrell {

// The language the conduit was installed in, as the conduit program reads it: 0 German,
// 1 English, 2 Dutch; a missing or unknown value gives German.
[[nodiscard]] int storedUninstallLanguage();

}  // namespace tambrell
