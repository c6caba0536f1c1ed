#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

namespace tambrell::test {

// Every dialog of the conduit program and of the installer in its initial state, made and shown one
// at a time, for the layout checks and the screenshots.
struct CataloguedDialog {
    std::string name;
    bool translated = true;  // false: the dialog has only its template's texts
    // Shows the dialog in the language of the offset and hands it to `look`; it is closed after.
    std::function<void(std::uint16_t languageOffset, const std::function<void(ui::Dialog&)>& look)>
        show;
};

[[nodiscard]] std::vector<CataloguedDialog> dialogCatalogue();

inline constexpr std::uint16_t kLanguageOffsets[] = {0, 1000, 2000};
// The offsets a dialog is shown in: all three, or German alone for one with fixed texts.
[[nodiscard]] std::vector<std::uint16_t> languagesOf(const CataloguedDialog& dialog);
[[nodiscard]] std::string languageName(std::uint16_t languageOffset);

}  // namespace tambrell::test
