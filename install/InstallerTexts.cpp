/*
 * Holds the installer's string table as one constant array sorted by id and answers lookups into
 * it. Each language's texts sit at the same id plus that language's offset (0, 1000 or 2000). The
 * dialog therefore asks for a text id together with the offset chosen in ConduitInstaller. File
 * names at 10034 and above are looked up by their plain id, which is also the resource number of a
 * carried file. The static_assert stops the build when an entry is added out of order.
 */
#include "install/InstallerTexts.h"

#include "platform/StringTable.h"

namespace tambrell::install {

namespace {

// Rows 0, 100 and 101 are not shown by the dialog but stay in the table, as do the file names
// that no step uses. 110 and 111 are ours: the installer reports what it could not write.
// clang-format off
constexpr StringTableEntry kTexts[] = {
    // German, language offset 0.
    {0, "Deutsch"},
    {1, "Installieren"},
    {2, "Abbrechen"},
    {3, "Fertig"},
    {100, "Setup Dlg"},
    {101, "Setup ist nun bereit zur Installation des TAMBRELL Conduit."},
    {102, "Klicken Sie auf Installieren um mit der Installation fortzufahren oder klicken Sie auf Abbrechen, wenn Sie die Installation beenden wollen."},
    {103, "\n\n\nKlicken Sie auf Fertig, um Setup zu beenden"},
    {104, "Setup hat das Conduit auf Ihren Computer installiert."},
    {105, "ERROR !\n Bitte installieren Sie der HotSync(r) Manager.\n\n\nKlicken Sie auf Fertig, um Setup zu beenden"},
    {106, "Setup ist nun bereit zur Installation des Conduit"},
    {107, "Setup ist nicht vollständig. Wenn Sie nun beenden, wird das Programm nicht installiert.\n\nSetup beenden?"},
    {108, "Start Einstellungenfenster."},
    {110, "ERROR !\n Die Datei %1 konnte nicht geschrieben werden; das Conduit ist nicht vollständig installiert.\n\nKlicken Sie auf Fertig, um Setup zu beenden"},
    {111, "ERROR !\n Der Registrierungswert %1 konnte nicht geschrieben werden; das Conduit ist nicht vollständig installiert.\n\nKlicken Sie auf Fertig, um Setup zu beenden"},

    // English, language offset 1000.
    {1000, "English"},
    {1001, "Install"},
    {1002, "Cancel"},
    {1003, "Finish"},
    {1100, "Setup Dlg"},
    {1101, "Setup is now ready to begin installing the TAMBRELL Conduit on your computer."},
    {1102, "Click Install to continue with the installation, or click Cancel if you want to cancel the installation."},
    {1103, "\n\n\nClick Finish to exit Setup."},
    {1104, "Setup has finished installing the Conduit on your computer."},
    {1105, "ERROR !\n Please install the HotSync(r) Manager on your computer.\n\n\nClock Finish to exit Setup."},
    {1106, "Setup is now ready to begin installing the Conduit on your computer"},
    {1107, "Setup is not complete. If you quit now, the program will not be installed.\n\nExit Setup?"},
    {1108, "Run setup window now."},
    {1110, "ERROR !\n The file %1 could not be written; the Conduit is not completely installed.\n\nClick Finish to exit Setup."},
    {1111, "ERROR !\n The registry value %1 could not be written; the Conduit is not completely installed.\n\nClick Finish to exit Setup."},

    // Dutch, language offset 2000.
    {2000, "Nederlands"},
    {2001, "Installeren"},
    {2002, "Afbreken"},
    {2003, "Klaar"},
    {2100, "Setup Dlg"},
    {2101, "Setup is nu klaar om het TAMBRELL Conduit te installeren."},
    {2102, "Druk op Installeren om met de installatie te beginnen of druk op Afbreken als U met de Setup stoppen wilt."},
    {2103, "\n\n\nDruk op Klaar om Setup af te sluiten."},
    {2104, "Setup heeft het Conduit op de computer geinstalleerd"},
    {2105, "ERROR !\n Installeer de HotSync(r) Manager !\n\n\nDruk op Klaar om het Setup programma af te sluiten."},
    {2106, "Setup is nu klaar om het Conduit te installeren."},
    {2107, "Setup is nog niet klaar: Als U nu stopt wordt het programma niet geïnstalleert.\n\nSetup afbreken ?"},
    {2108, "Start instellingen window."},
    {2110, "ERROR !\n Het bestand %1 kon niet worden geschreven; het Conduit is niet volledig geïnstalleerd.\n\nDruk op Klaar om Setup af te sluiten."},
    {2111, "ERROR !\n De registerwaarde %1 kon niet worden geschreven; het Conduit is niet volledig geïnstalleerd.\n\nDruk op Klaar om Setup af te sluiten."},

    // File names; a carried file has its resource under the same number.
    {10034, "TMBCN20.DLL"},
    {10042, "TMBRL_DC.DLL"},
    {10043, "TMBRL_UN.EXE"},
    {10044, "TMBUNST.EXE"},
    {10045, "Condmgr.dll"},
    {10046, "TMBRL_DC.EXE"},
    {10047, "Instaide.dll"},
};
// clang-format on

static_assert(isSortedStringTable(kTexts));

}  // namespace

// Searches the whole table by the plain id, so languages and file names are both reachable:
// installerText(10042) gives "TMBRL_DC.DLL", and installerText(1104) gives the English text that
// says the conduit was installed.
std::string_view installerText(int id) {
    return lookUpString(kTexts, id);
}

// Looks up the text within one language: kTextInstalled (104) with the Dutch offset 2000 stands
// for entry 2104, and kTextFileNotWritten (110) with offset 1000 for entry 1110, whose "%1" the
// caller fills in.
std::string_view installerText(int textId, std::uint16_t languageOffset) {
    return lookUpString(kTexts, textId, languageOffset);
}

}  // namespace tambrell::install
