#pragma once

#include <cstdint>
#include <string_view>

namespace tambrell::install {

// Text ids of the installer's own string table, before the language offset.
enum InstallerText : int {
    kTextLanguageName = 0,
    kTextInstallButton = 1,
    kTextCancelButton = 2,
    kTextFinishButton = 3,
    kTextClickInstall = 102,
    kTextClickFinish = 103,
    kTextInstalled = 104,
    kTextHotSyncMissing = 105,
    kTextReady = 106,
    kTextQuitQuestion = 107,
    kTextRunSetupNow = 108,
    // "%1" is the path of the file or the registry value that could not be written.
    kTextFileNotWritten = 110,
    kTextValueNotWritten = 111,
};

// The installer's string table, UTF-8: the texts of its dialog in German (offset 0), English
// (1000) and Dutch (2000), and the names of the files it knows (10034 to 10047, the name of a
// carried file under its resource number). An id the table does not hold gives the empty text.
[[nodiscard]] std::string_view installerText(int id);

// The text `textId` in the language of `languageOffset`; an id outside 0-999 gives the empty
// text rather than reaching into another language or the file names.
[[nodiscard]] std::string_view installerText(int textId, std::uint16_t languageOffset);

}  // namespace tambrell::install
