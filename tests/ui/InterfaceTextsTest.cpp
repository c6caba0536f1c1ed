/*
 * Checks the interface text table and the fillIn helper that puts values into numbered
 * placeholders. The table is looked up by a text id from 0 to 999 plus a language offset of 0,
 * 1000 or 2000. Sample cases pin exact strings, including the blanks, line breaks and ampersands
 * that must survive. Out-of-table cases must give the empty text. A sweep over all 3000 full ids
 * checks that exactly the ranges in kListedIds hold text and that all of it is valid UTF-8.
 */
#include "conduit/ui/InterfaceTexts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string_view>

namespace tambrell {
namespace {

// A full id is the text id plus one of these offsets, so text 501 in English is 1501.
constexpr std::uint16_t kGerman = 0;
constexpr std::uint16_t kEnglish = 1000;
constexpr std::uint16_t kDutch = 2000;

// The text ids the interface texts list, by group; each group's label at x00 included.
struct IdRange {
    int first;
    int last;
};
constexpr IdRange kListedIds[] = {
    {0, 3},     {10, 13},   {100, 111}, {200, 230}, {300, 302}, {400, 407},
    {500, 504}, {600, 613}, {700, 702}, {800, 802}, {900, 919},
};

bool isListed(int textId) {
    for (const IdRange& range : kListedIds) {
        if (textId >= range.first && textId <= range.last) {
            return true;
        }
    }
    return false;
}

// Interface texts are UTF-8 while export data is Windows-1252: an umlaut entered as one byte would
// show as garbage, so every lead byte must be followed by the continuation bytes it announces.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: below 0x80 one byte, 110xxxxx two,
        // 1110xxxx three, 11110xxx four. A continuation byte or any other lead gives 0 and fails.
        // For example, a lead 0xE4 announces three bytes, so a following ASCII letter fails the
        // continuation check below.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        // Comparing against the bytes left, instead of adding to i, cannot overflow, and it
        // rejects a sequence cut off at the end.
        if (length == 0 || length > text.size() - i) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

TEST(InterfaceTextsTest, SampleTextsInEachLanguage) {
    struct Case {
        const char* name;
        int textId;
        std::uint16_t offset;
        std::string_view expected;
    };
    const Case cases[] = {
        {"language name, German", 0, kGerman, "Deutsch"},
        {"language name, English", 0, kEnglish, "English"},
        {"language name, Dutch", 0, kDutch, "Nederlands"},
        {"Cancel, Dutch", 2, kDutch, "Annuleren"},
        {"Close with sharp s", 3, kGerman, "Schließen"},
        {"Dutch in German", 13, kGerman, "Niederländisch"},
        {"group label", 100, kEnglish, "Export Dlg"},
        {"short name column", 105, kGerman, "Kürzel"},
        {"trailing blank kept", 109, kEnglish, "Always "},
        {"mnemonic ampersand", 111, kGerman, "&Optionen"},
        {"options title, Dutch", 201, kDutch, "TAMBRELL Opties"},
        {"two full stops kept", 209, kDutch, "Handheld kalender tekst exporteren.."},
        {"apostrophe", 211, kEnglish, "Don't export private events."},
        {"umlaut at the start", 216, kGerman, "übertragen."},
        {"file in use", 302, kEnglish, "Data file in use, please wait.............."},
        {"blank before the line break", 406, kGerman,
         "Kurzname ist schon benutzt, \nversuchen Sie ein andere."},
        {"blank after the line break", 406, kDutch,
         "Deze korte naam voor is al in gebruikt door een andere gebruiker\n Probeer een andere "
         "korte naam."},
        {"umlaut and line break", 407, kGerman,
         "Der Kurzname muss zumindest zwei und \ndarf höchstens vier Buchstaben lang sein"},
        {"progress title, German", 501, kGerman, "TAMBRELL Datenübertragung"},
        {"progress title, English", 501, kEnglish, "TAMBRELL Data transfer"},
        {"progress title, Dutch", 501, kDutch, "TAMBRELL Data-overdracht"},
        {"progress bar title", 502, kGerman, "Kalender Datenübertragung"},
        {"progress 'of'", 503, kDutch, "van de"},
        {"progress 'processed'", 504, kEnglish, "events processed."},
        {"file missing, German", 601, kGerman,
         "TAMBRELL ERROR: Datei war nicht da oder gesperrt\n"},
        {"file missing, English", 601, kEnglish, "TAMBRELL ERROR: Data file not found or in use\n"},
        {"file missing, Dutch", 601, kDutch,
         "TAMBRELL ERROR: Data niet gevonden of was in gebruikt\n"},
        {"do nothing, German", 602, kGerman,
         "TAMBRELL: Die Synchronisierung ist auf 'Keine Aktion' konfiguriert.\n"},
        {"do nothing, English with two line breaks", 602, kEnglish,
         "TAMBRELL: Sync configured to Do Nothing - exiting.\n\n"},
        {"do nothing, Dutch", 602, kDutch, "TAMBRELL: sync - gekonfigureert om niets te doen\n"},
        {"folder picker", 701, kGerman, "Importverzeichnis auswählen"},
        {"no group file", 802, kGerman,
         "Bitte ändern Sie den Verzeichnissen im Optionen Fenster\noder herstellen Sie eine neue "
         "Gruppe."},
        {"group label, Dutch", 900, kDutch, "groep admin."},
        {"delete", 906, kGerman, "Löschen"},
        {"double blank kept", 913, kDutch, "Er  moet een groepnaam geselecteerd worden."},
    };
    for (const Case& c : cases) {
        // The form with a separate offset and the form with the summed full id must agree.
        EXPECT_EQ(interfaceText(c.textId, c.offset), c.expected) << c.name;
        EXPECT_EQ(interfaceText(c.textId + c.offset), c.expected) << c.name;
    }
}

TEST(InterfaceTextsTest, IdsOutsideTheTableGiveTheEmptyText) {
    struct Case {
        const char* name;
        int textId;
        std::uint16_t offset;
    };
    const Case cases[] = {
        {"216 has no English text", 216, kEnglish},
        {"gap after the language box", 14, kGerman},
        {"last text id", 999, kDutch},
        {"no fourth language", 1, 3000},
        {"offset of a language not yet read", 1, 0xFFFF},
        {"text id of the English block", 1001, kEnglish},
        {"negative text id", -1000, kEnglish},
        {"largest text id", INT_MAX, kDutch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(interfaceText(c.textId, c.offset), "") << c.name;
    }
    // In the one-argument form, 1216 is the absent English 216, 2920 lies past the last Dutch id
    // 919, and 3000 would be a fourth language.
    for (const int id : {-1, 1216, 2920, 3000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(interfaceText(id), "") << id;
    }
}

TEST(InterfaceTextsTest, PlaceholdersAreFilledInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    };
    const Case cases[] = {
        {"%1: %2", {"tambrelldat", "voll"}, "tambrelldat: voll"},
        {"%2 vor %1", {"a", "b"}, "b vor a"},
        {"%1 und %2", {"nur eins"}, "nur eins und %2"},
        {"100% von %1", {"%2"}, "100% von %2"},
        {"am Ende %", {}, "am Ende %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillIn(c.text, c.values), c.filled) << c.text;
    }
}

TEST(InterfaceTextsTest, ExactlyTheListedIdsHoldUtf8TextsInAllThreeLanguages) {
    for (const std::uint16_t offset : {kGerman, kEnglish, kDutch}) {
        // Any text added outside kListedIds, or any listed id left empty, fails here. English 216
        // is the one listed id meant to be empty, and empty texts pass isUtf8 trivially.
        for (int textId = 0; textId < 1000; ++textId) {
            const std::string_view text = interfaceText(textId + offset);
            const bool missingOnPurpose = textId == 216 && offset == kEnglish;
            EXPECT_EQ(!text.empty(), isListed(textId) && !missingOnPurpose)
                << "text id " << textId << ", offset " << offset;
            EXPECT_TRUE(isUtf8(text)) << "text id " << textId << ", offset " << offset;
        }
    }
}

}  // namespace
}  // namespace tambrell
