/*
 * Checks the installer's text table, where a language is chosen by adding 0, 1000 or 2000 to a
 * text id, as the German, English and Dutch cases for id 3 show.
 */
#include "install/InstallerTexts.h"

#include <gtest/gtest.h>

namespace tambrell::install {
namespace {

TEST(InstallerTextsTest, EveryTextExistsInAllThreeLanguages) {
    // Each of these ids must have text in all three languages.
    for (const int id : {0, 1, 2, 3, 100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 111}) {
        for (const std::uint16_t offset : {0, 1000, 2000}) {
            EXPECT_FALSE(installerText(id, offset).empty()) << id + offset;
        }
    }
}

struct TextCase {
    int id;
    std::uint16_t offset;
    std::string_view text;
};

TEST(InstallerTextsTest, TextsByIdAndLanguage) {
    // Ids outside the table, negative ids, and an id that already includes an offset (1003) passed
    // with offset 0 all yield empty text rather than a failure.
    const TextCase cases[] = {
        {3, 0, "Fertig"},
        {3, 1000, "Finish"},
        {3, 2000, "Klaar"},
        {1, 2000, "Installeren"},
        {106, 2000, "Setup is nu klaar om het Conduit te installeren."},
        {107, 1000,
         "Setup is not complete. If you quit now, the program will not be installed.\n\nExit "
         "Setup?"},
        {109, 0, ""},
        {1003, 0, ""},
        {-1, 1000, ""},
        {42, 0, ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(installerText(c.id, c.offset), c.text) << c.id << " + " << c.offset;
    }
    // With one argument, these ids in the 10000 range give file names.
    EXPECT_EQ(installerText(10047), "Instaide.dll");
    EXPECT_EQ(installerText(10034), "TMBCN20.DLL");
}

}  // namespace
}  // namespace tambrell::install
