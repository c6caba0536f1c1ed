#pragma once

#include <cstdint>

namespace tambrell {

class Settings;

// The message of the export settings dialog and the group dialogs when no group file is found:
// where it was looked for (the import and working directories), in the user's language.
void showNoGroupFiles(const Settings& settings, std::uint16_t languageOffset);

}  // namespace tambrell
