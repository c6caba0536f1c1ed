/*
 * Holds the conduit's interface texts in one table keyed by full id, where a text id below 1000
 * plus a language offset of 0, 1000 or 2000 picks German, English or Dutch, and answers lookups
 * through lookUpString, either by full id or by text id and offset. The table must stay in
 * ascending id order: the static_assert after it fails the build otherwise, so a new text goes in
 * where its id sorts, not at the end of the array. Texts 603 to 619 of each language carry "%1"
 * and "%2" placeholders that a caller fills with fillIn after the lookup, for example 1604 with a
 * name and a reason. Ids the table does not hold, such as 4 to 9 of each language or 1216, are
 * answered by whatever lookUpString gives for a missing id.
 */
#include "conduit/ui/InterfaceTexts.h"

#include "platform/StringTable.h"

namespace tambrell {

namespace {

// Each group of a hundred ids begins with a label naming the group; no dialog shows those labels,
// nor 109 and 217, but they are kept so that every id the string table holds still answers.
// clang-format off
constexpr StringTableEntry kTexts[] = {
    // German, language offset 0.

    // 0-13: the language's own name, button captions, the options dialog's language box
    {0, "Deutsch"},
    {1, "OK"},
    {2, "Abbrechen"},
    {3, "Schließen"},
    {10, "Sprache"},
    {11, "Deutsch"},
    {12, "Englisch"},
    {13, "Niederländisch"},

    // 100-111: export settings dialog
    {100, "Export Dlg"},
    {101, "TAMBRELL Importeinstellungen"},
    {102, "Gruppe"},
    {103, "vorhandene Mitarbeiters"},
    {104, "Name"},
    {105, "Kürzel"},
    {106, "zu importierende Mitarbeiters"},
    {107, "Name"},
    {108, "Kürzel"},
    {109, "Immer"},
    {110, "Immer alle möglichen Mitarbeiters importieren."},
    {111, "&Optionen"},

    // 200-230: options dialog
    {200, "Optionen Dlg"},
    {201, "TAMBRELL Optionen"},
    {202, "HotSync-Aktion für TAMBRELL"},
    {203, "Dateien &synchronisieren"},
    {204, "&Keine Aktion"},
    {205, "&Als Standard"},
    {206, "Importverzeichnis"},
    {207, "Arbeitsverzeichnis"},
    {208, "Export private Termine"},
    {209, "Handheldkalendertext exportieren."},
    {210, "Exportieren als:"},
    {211, "Private Termine nicht exportieren."},
    {212, "Termine des Handheldkalender"},
    {213, "Alte Einträge"},
    {214, "Tage übertragen."},
    {215, "Einträge"},
    {216, "übertragen."},
    {217, "Export DB"},
    {218, "immer alle"},
    {219, "bis 1 Woche"},
    {220, "bis 1 Monat"},
    {221, "bis 6 Monate"},
    {222, "bis 1 Jahr"},
    {223, "bis 2 Jahre"},
    {224, "bis 5 Jahre"},
    {225, "Jahrestage übertragen."},
    {226, "&Desktop überschreibt Handheld"},
    {227, "Desktop- und &Handheldkalender benutzen"},
    {228, "Private Termine übertragen."},
    {229, "Dateipfade"},
    {230, "Der Name für private Termine enthält ein Zeichen, das der Handheld nicht kennt:"},

    // 300-302: countdown title, file-in-use wait
    {300, "File In Use Dlg"},
    {301, "Sekunden bis Ablauf"},
    {302, "Datei ist jetzt gesperrt, bitte warten..."},

    // 400-407: new handheld user dialog
    {400, "Neue Benutzer Dlg"},
    {401, "Neuer PalmPilot(c) Benutzer in dieser Gruppe"},
    {402, "Benutzer"},
    {403, "Alias"},
    {404, "Kurzname"},
    {405, "(2..3 Buchstabe)"},
    {406, "Kurzname ist schon benutzt, \nversuchen Sie ein andere."},
    {407, "Der Kurzname muss zumindest zwei und \ndarf höchstens vier Buchstaben lang sein"},

    // 500-504: progress dialog
    {500, "Progress Dlg"},
    {501, "TAMBRELL Datenübertragung"},
    {502, "Kalender Datenübertragung"},
    {503, "der"},
    {504, "Termine übertragen."},

    // 600-613: conduit messages of a pass; from 603 on with "%1", "%2" for what and where
    {600, "Conduit Msg"},
    {601, "TAMBRELL ERROR: Datei war nicht da oder gesperrt\n"},
    {602, "TAMBRELL: Die Synchronisierung ist auf 'Keine Aktion' konfiguriert.\n"},
    {603, "Die Gruppe hat %1 Kategorien; der Handheld unterscheidet nur die ersten 16."},
    {604, "%1: vom HotSync-Dienst abgelehnt: %2"},
    {605, "tambrellini: %1 Mitarbeitereinträge (einer je Kategorie) gingen auf den Handheld, mehr als die %2 Einträge, die eine Handheld-Datenbank fasst; wählen Sie weniger Mitarbeiter. Es wurde keine Handheld-Datenbank geschrieben."},
    {606, "tambrelldat: %1 Termine gingen auf den Handheld, mehr als die %2 Einträge, die eine Handheld-Datenbank fasst; wählen Sie weniger Mitarbeiter oder, wo der Handheldkalender zurückgelesen wird, einen kleineren Wert für \"NeueEintage\". Es wurde keine Handheld-Datenbank geschrieben."},
    {607, "%1: kann nicht zum Lesen und Schreiben geöffnet werden: %2"},
    {608, "%1: %2; es wurde nichts geschrieben"},
    {609, "Die Gruppe \"%1\" (Zuletzt_exportierte_Gruppe) ist kein Dateiname: ein Gruppenname enthält kein \"/\", \"\\\", \"..\" und kein Steuerzeichen und ist weder leer noch zu lang für einen Dateinamen. Wählen Sie die Gruppe neu; es wurde nichts getan."},
    {610, "Der Benutzer des Handhelds kann nicht gelesen werden: %1"},
    {611, "%1: kann nicht gelesen werden: %2"},
    {612, "%1: kann nicht zurückgeschrieben werden"},
    {613, "Unbekannte HotSync-Aktion \"%1\"; es wurde nichts getan"},

    // 700-702: folder picker titles
    {700, "Directory Dlg"},
    {701, "Importverzeichnis auswählen"},
    {702, "Arbeitsverzeichnis auswählen"},

    // 800-802: no group file found
    {800, "Keine Datei Gefunden Dlg"},
    {801, "Keine Datenbanken gefunden in:"},
    {802, "Bitte ändern Sie den Verzeichnissen im Optionen Fenster\noder herstellen Sie eine neue Gruppe."},

    // 900-919: group administration; from 914 on the group files' failures
    {900, "Gruppe Admin"},
    {901, "Neu"},
    {902, "Name"},
    {903, "Neue Gruppe anlegen"},
    {904, "Gruppename ist schon benutzt, \nversuchen Sie ein andere."},
    {905, "Mischen"},
    {906, "Löschen"},
    {907, "Mitarbeiter löschen"},
    {908, "Gruppen Administration"},
    {909, "Gruppen mischen"},
    {910, "Gruppe löschen"},
    {911, "Mitarbeiter"},
    {912, "Admin"},
    {913, "Bitte geben Sie ein Gruppename ein."},
    {914, "Ein Gruppenname ist ein Dateiname: nicht leer, ohne \"/\", \"\\\", \"..\" und Steuerzeichen und nicht zu lang. Es wurde nichts geändert."},
    {915, "%1: kann nicht gelesen oder geschrieben werden: %2. Die Gruppendateien sind unverändert."},
    {916, "%1: Diese Gruppendatei gibt es nicht; es wurde nichts geändert."},
    {917, "%1: Die Gruppe hat keinen Mitarbeiter mit diesem Kürzel; es wurde nichts geändert."},
    {918, "Es ist kein Importverzeichnis eingestellt; wählen Sie es im Optionen Fenster. Es wurde nichts geändert."},
    {919, "Der Gruppenname enthält ein Zeichen, das die Gruppendateien nicht kennen:"},

    // English, language offset 1000.

    // 1000-1013: the language's own name, button captions, the options dialog's language box
    {1000, "English"},
    {1001, "OK"},
    {1002, "Cancel"},
    {1003, "Close"},
    {1010, "Language"},
    {1011, "German"},
    {1012, "English"},
    {1013, "Dutch"},

    // 1100-1111: export settings dialog
    {1100, "Export Dlg"},
    {1101, "TAMBRELL Import settings"},
    {1102, "Group"},
    {1103, "available employees"},
    {1104, "Name"},
    {1105, "Short"},
    {1106, "employees to import"},
    {1107, "Name"},
    {1108, "Short"},
    {1109, "Always "},
    {1110, "Always import all available employees."},
    {1111, "Options"},

    // 1200-1230: options dialog
    {1200, "Options Dlg"},
    {1201, "TAMBRELL Options"},
    {1202, "HotSync Action for TAMBRELL"},
    {1203, "Synchronize the files"},
    {1204, "Do Nothing"},
    {1205, "Set as Default"},
    {1206, "Import directory"},
    {1207, "Working directory"},
    {1208, "Export private events"},
    {1209, "Export Handheld calendar text."},
    {1210, "Export as:"},
    {1211, "Don't export private events."},
    {1212, "Event from handheld calendar"},
    {1213, "Transfer events"},
    {1214, "days before."},
    {1215, "Transfer events"},
    // 1216: no English text, so the label after the new-entries box stays empty
    {1217, "Export DB"},
    {1218, "always all"},
    {1219, "till 1 week"},
    {1220, "till 1 month"},
    {1221, "till 6 months"},
    {1222, "till 1 year"},
    {1223, "till 2 years"},
    {1224, "till 5 years"},
    {1225, "Transfer anniversaries."},
    {1226, "Desktop overwrites handheld"},
    {1227, "Use desktop and handheld calendar"},
    {1228, "Transfer private events."},
    {1229, "Data directories"},
    {1230, "The name for private events holds a character the handheld does not know:"},

    // 1300-1302: countdown title, file-in-use wait
    {1300, "File In Use Dlg"},
    {1301, "Seconds until dismissed"},
    {1302, "Data file in use, please wait.............."},

    // 1400-1407: new handheld user dialog
    {1400, "New User Dlg"},
    {1401, "New PalmPilot(c) user in this Group"},
    {1402, "Username"},
    {1403, "Alias"},
    {1404, "Shortname"},
    {1405, "(2..3 chars)"},
    {1406, "Shortname already in use. \nPlease try another one."},
    {1407, "The length of the shortname must be \nat least 2 chars and maximal 4 chars."},

    // 1500-1504: progress dialog
    {1500, "Progress Dlg"},
    {1501, "TAMBRELL Data transfer"},
    {1502, "Calendar Data transfer"},
    {1503, "of"},
    {1504, "events processed."},

    // 1600-1613: conduit messages of a pass
    {1600, "Conduit Msg"},
    {1601, "TAMBRELL ERROR: Data file not found or in use\n"},
    {1602, "TAMBRELL: Sync configured to Do Nothing - exiting.\n\n"},
    {1603, "The group has %1 categories; the handheld tells only the first 16 apart."},
    {1604, "%1: refused by the HotSync service: %2"},
    {1605, "tambrellini: %1 employee records (one per category) would go to the handheld, more than the %2 records a handheld database holds; choose fewer employees. No handheld database was written."},
    {1606, "tambrelldat: %1 appointments would go to the handheld, more than the %2 records a handheld database holds; choose fewer employees, or lower \"NeueEintage\" where the handheld's own calendar is read back. No handheld database was written."},
    {1607, "%1: cannot open for reading and writing: %2"},
    {1608, "%1: %2; nothing was written"},
    {1609, "The group \"%1\" (Zuletzt_exportierte_Gruppe) is no file name: a group name holds no \"/\", \"\\\", \"..\" or control character and is neither blank nor too long for a file name. Choose the group again; nothing was done."},
    {1610, "cannot read the handheld's user: %1"},
    {1611, "%1: cannot be read: %2"},
    {1612, "%1: cannot be written back"},
    {1613, "unknown HotSync action \"%1\"; nothing was done"},

    // 1700-1702: folder picker titles
    {1700, "Directory Dlg"},
    {1701, "Select Import directory"},
    {1702, "Select Working directory"},

    // 1800-1802: no group file found
    {1800, "No Data Dlg"},
    {1801, "No databases found in:"},
    {1802, "Please change directories in Options Dialog\nor create a new group."},

    // 1900-1919: group administration
    {1900, "Group Administration"},
    {1901, "New"},
    {1902, "Name"},
    {1903, "Create new group"},
    {1904, "Groupname already in use. \nPlease try another one."},
    {1905, "Merge"},
    {1906, "Delete"},
    {1907, "Delete employee"},
    {1908, "Group adminstration"},
    {1909, "Merge groups"},
    {1910, "Delete group"},
    {1911, "Employee"},
    {1912, "Admin"},
    {1913, "Please select groupname."},
    {1914, "A group name is a file name: not blank, without \"/\", \"\\\", \"..\" or control characters, and not too long. Nothing was changed."},
    {1915, "%1: cannot be read or written: %2. The group files are as they were."},
    {1916, "%1: no such group file; nothing was changed."},
    {1917, "%1: the group has no employee with that short name; nothing was changed."},
    {1918, "No import directory is set; choose one in the Options dialog. Nothing was changed."},
    {1919, "The group name holds a character the group files do not know:"},

    // Dutch, language offset 2000.

    // 2000-2013: the language's own name, button captions, the options dialog's language box
    {2000, "Nederlands"},
    {2001, "OK"},
    {2002, "Annuleren"},
    {2003, "Sluiten"},
    {2010, "Taal"},
    {2011, "Duits"},
    {2012, "Engels"},
    {2013, "Nederlands"},

    // 2100-2111: export settings dialog
    {2100, "Export Dlg"},
    {2101, "TAMBRELL Import instellingen"},
    {2102, "Groep"},
    {2103, "beschikbare medewerkers"},
    {2104, "Naam"},
    {2105, "Kort"},
    {2106, "te importeren medewerkers"},
    {2107, "Naam"},
    {2108, "Kort"},
    {2109, "Altijd"},
    {2110, "Altijd alle mogelijke medewerkers importeren."},
    {2111, "Opties"},

    // 2200-2230: options dialog
    {2200, "Opties Dlg"},
    {2201, "TAMBRELL Opties"},
    {2202, "HotSync Aktie voor TAMBRELL"},
    {2203, "Data synchroniseren"},
    {2204, "Doe niets"},
    {2205, "Standaard"},
    {2206, "Importmap"},
    {2207, "Werkmap"},
    {2208, "Export private afspraken"},
    {2209, "Handheld kalender tekst exporteren.."},
    {2210, "Exporteren als:"},
    {2211, "Private afspraken niet exporteren."},
    {2212, "Afspraken van handheld kalender"},
    {2213, "Oude afspraken"},
    {2214, "dagen overnemen."},
    {2215, "Afspraken"},
    {2216, "overnemen."},
    {2217, "Export DB"},
    {2218, "altijd alle"},
    {2219, "tot 1 week"},
    {2220, "tot 1 maand"},
    {2221, "tot 6 maanden"},
    {2222, "tot 1 jaar"},
    {2223, "tot 2 jaren"},
    {2224, "tot 5 jaren"},
    {2225, "Verjaardagen overnemen."},
    {2226, "Desktop overschrijft handheld"},
    {2227, "Desktop en handheld kalender gebruiken"},
    {2228, "Private afspraken overnemen."},
    {2229, "Data mappen"},
    {2230, "De naam voor private afspraken bevat een teken dat de handheld niet kent:"},

    // 2300-2302: countdown title, file-in-use wait
    {2300, "File In Use Dlg"},
    {2301, "Seconden tot afloop"},
    {2302, "Data is op dit momemt in gebruik, wacht..."},

    // 2400-2407: new handheld user dialog
    {2400, "Neue Benutzer Dlg"},
    {2401, "Nieuwe PalmPilot(c) gebruiker in deze groep"},
    {2402, "Gebruiker"},
    {2403, "Alias"},
    {2404, "Kort"},
    {2405, "(2..3 Letters)"},
    {2406, "Deze korte naam voor is al in gebruikt door een andere gebruiker\n Probeer een andere korte naam."},
    {2407, "De korte naam moet tenminste 2 en mag \nhoogstens 4 letters lang zijn."},

    // 2500-2504: progress dialog
    {2500, "Progress Dlg"},
    {2501, "TAMBRELL Data-overdracht"},
    {2502, "Kalender Dataoverdracht"},
    {2503, "van de"},
    {2504, "afspraken verzonden."},

    // 2600-2613: conduit messages of a pass
    {2600, "Conduit Msg"},
    {2601, "TAMBRELL ERROR: Data niet gevonden of was in gebruikt\n"},
    {2602, "TAMBRELL: sync - gekonfigureert om niets te doen\n"},
    {2603, "De groep heeft %1 categorieën; de handheld onderscheidt alleen de eerste 16."},
    {2604, "%1: geweigerd door de HotSync-dienst: %2"},
    {2605, "tambrellini: %1 medewerkerrecords (één per categorie) zouden naar de handheld gaan, meer dan de %2 records die een handheld-database bevat; kies minder medewerkers. Er is geen handheld-database geschreven."},
    {2606, "tambrelldat: %1 afspraken zouden naar de handheld gaan, meer dan de %2 records die een handheld-database bevat; kies minder medewerkers, of verlaag \"NeueEintage\" waar de kalender van de handheld wordt teruggelezen. Er is geen handheld-database geschreven."},
    {2607, "%1: kan niet worden geopend om te lezen en te schrijven: %2"},
    {2608, "%1: %2; er is niets geschreven"},
    {2609, "De groep \"%1\" (Zuletzt_exportierte_Gruppe) is geen bestandsnaam: een groepsnaam bevat geen \"/\", \"\\\", \"..\" of stuurteken en is niet leeg of te lang voor een bestandsnaam. Kies de groep opnieuw; er is niets gedaan."},
    {2610, "De gebruiker van de handheld kan niet worden gelezen: %1"},
    {2611, "%1: kan niet worden gelezen: %2"},
    {2612, "%1: kan niet worden teruggeschreven"},
    {2613, "Onbekende HotSync-actie \"%1\"; er is niets gedaan"},

    // 2700-2702: folder picker titles
    {2700, "Directory Dlg"},
    {2701, "Selekteer Importmap"},
    {2702, "Selekteer Werkmap"},

    // 2800-2802: no group file found
    {2800, "Geen Data gevonden Dlg"},
    {2801, "Er zijn geen databanken gevonden in:"},
    {2802, "Selekteer andere mappen in het Opties venster\nof maak een nieuwe groep aan."},

    // 2900-2919: group administration
    {2900, "groep admin."},
    {2901, "Nieuw"},
    {2902, "Naam"},
    {2903, "Niewe groep aanmaken"},
    {2904, "Deze groep is al in gerbruik.\n Probeer een andere naam."},
    {2905, "Samenvoegen"},
    {2906, "Verwijderen"},
    {2907, "Verwijder medewerker"},
    {2908, "Groepen administratie"},
    {2909, "Groepen samenvoegen"},
    {2910, "Verwijder groep"},
    {2911, "Mederwerker"},
    {2912, "Admin"},
    {2913, "Er  moet een groepnaam geselecteerd worden."},
    {2914, "Een groepnaam is een bestandsnaam: niet leeg, zonder \"/\", \"\\\", \"..\" of stuurtekens en niet te lang. Er is niets gewijzigd."},
    {2915, "%1: kan niet gelezen of geschreven worden: %2. De groepbestanden zijn ongewijzigd."},
    {2916, "%1: dit groepbestand bestaat niet; er is niets gewijzigd."},
    {2917, "%1: de groep heeft geen medewerker met deze korte naam; er is niets gewijzigd."},
    {2918, "Er is geen importmap ingesteld; kies er een in het Opties venster. Er is niets gewijzigd."},
    {2919, "De groepnaam bevat een teken dat de groepbestanden niet kennen:"},
};
// clang-format on

static_assert(isSortedStringTable(kTexts));

}  // namespace

// Looks up a full id exactly as given, so the caller must already have added the language offset:
// the English OK caption is interfaceText(1001) and the German one interfaceText(1). Nothing here
// checks the range; what an id outside the table yields is decided inside lookUpString.
std::string_view interfaceText(int id) {
    return lookUpString(kTexts, id);
}

// Builds the result in one pass over `text`, copying each character unless it starts a
// placeholder. Values are appended to the result and never scanned again, so a value that itself
// holds "%2" comes out unchanged. The same placeholder may appear several times and takes the same
// value each time, and values with no placeholder are ignored. Example:
// fillIn(interfaceText(1611), {"tambrelldat", "access denied"}) gives "tambrelldat: cannot be
// read: access denied".
std::string fillIn(std::string_view text, const std::vector<std::string>& values) {
    // Starts empty and grows by one character or one whole value per step; an empty `text` gives
    // an empty string whatever `values` holds.
    std::string filled;
    // The index is advanced a second time inside the loop when a placeholder is consumed, so each
    // step covers either one character or one two-character placeholder.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A placeholder is a '%' followed by a single digit from 1 to 9. The bound check keeps a
        // trailing '%' from reading past the end, and "%0", "%%" or "% 1" are not placeholders, so
        // their characters are copied. Only one digit is read: "%12" is placeholder 1 followed by
        // a literal '2'.
        const bool placeholder =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        // Maps the digit to a zero-based position in `values`: '1' gives 0 and '9' gives 8. For a
        // non-placeholder the 0 is never used, because the next test checks `placeholder` first.
        const std::size_t index = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        // A placeholder whose value is missing falls to the else branch: with two values, "%3"
        // copies its '%' here and its '3' on the next step, so it stays in the text unchanged.
        if (placeholder && index < values.size()) {
            // The value is copied as it stands, an empty value included, so "%1: ..." with an
            // empty first value leaves a result that begins with ": ".
            filled += values[index];
            // Skips the digit just consumed; with the loop's own increment the scan resumes at the
            // character after the placeholder.
            ++i;
        } else {
            // Copies every other byte unchanged. The UTF-8 sequences of the table's umlauts stay
            // intact, because no byte of a multi-byte UTF-8 sequence equals '%'.
            filled += text[i];
        }
    }
    // The result owns its characters and no longer refers to `text`, so a view straight from the
    // table can be passed in.
    return filled;
}

// Hands the text id and the offset to lookUpString separately instead of adding them here, so
// whether an id such as 1005 with offset 1000 is refused or combined is decided there. As the
// dialogs use it, interfaceText(2, kEnglishOffset) asks for the English cancel caption.
std::string_view interfaceText(int textId, std::uint16_t languageOffset) {
    return lookUpString(kTexts, textId, languageOffset);
}

}  // namespace tambrell
