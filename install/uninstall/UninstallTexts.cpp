/*
 * Picks the uninstaller's messages in one of three languages and builds the closing summary from
 * an uninstall report. The constructor fixes the language once. Question and summary then read
 * their strings from one table through text, and summary adds lists of items by outcome from
 * listItems.
 */
#include "install/uninstall/UninstallTexts.h"

#include <array>

namespace tambrell {

namespace {

// Each text's position in every language row; kTextCount sizes the rows, so a new text needs an
// entry at this position in all three rows.
enum TextId { kQuestion, kDone, kIncomplete, kNoFolder, kLeftInPlace, kTextCount };

using LanguageTexts = std::array<std::string_view, kTextCount>;

constexpr std::array<LanguageTexts, 3> kTexts{{
    {
        "Soll das TAMBRELL Conduit von diesem Computer entfernt werden?",
        "Das TAMBRELL Conduit wurde von diesem Computer entfernt.",
        "Das TAMBRELL Conduit konnte nicht vollständig entfernt werden. Nicht entfernt:",
        "Der Ordner des HotSync(r) Managers ist nicht bekannt; die Dateien des Conduit wurden "
        "nicht gesucht.",
        "Nicht entfernt, weil es keine Datei ist:",
    },
    {
        "Remove the TAMBRELL Conduit from this computer?",
        "The TAMBRELL Conduit has been removed from this computer.",
        "The TAMBRELL Conduit could not be removed completely. Not removed:",
        "The HotSync(r) Manager's folder is not known, so the Conduit's files were not looked "
        "for.",
        "Left in place, as it is not a file:",
    },
    {
        "Moet het TAMBRELL Conduit van deze computer verwijderd worden?",
        "Het TAMBRELL Conduit is van deze computer verwijderd.",
        "Het TAMBRELL Conduit kon niet volledig verwijderd worden. Niet verwijderd:",
        "De map van de HotSync(r) Manager is niet bekend; de bestanden van het Conduit zijn niet "
        "gezocht.",
        "Niet verwijderd, omdat het geen bestand is:",
    },
}};

}  // namespace

// A language outside 0 to 2 falls back to 0, so 3 or -1 both give the German texts and text never
// indexes past the table.
UninstallTexts::UninstallTexts(int language)
    : language_(language >= 0 && language < static_cast<int>(kTexts.size()) ? language : 0) {}

std::string_view UninstallTexts::caption() {
    return "TAMBRELL Conduit Setup";
}

std::string_view UninstallTexts::question() const {
    return text(kQuestion);
}

// The head line runs straight into the failed items, since each listed item starts with its own
// newline; the missing-folder note and the left-in-place list each follow a blank line.
std::string UninstallTexts::summary(const UninstallReport& report) const {
    std::string message(text(report.succeeded() ? kDone : kIncomplete));
    message += listItems(report, UninstallItem::Outcome::Failed);
    if (report.files == UninstallReport::Files::NoFolder) {
        message += "\n\n";
        message += text(kNoFolder);
    }
    const std::string left = listItems(report, UninstallItem::Outcome::NotAFile);
    if (!left.empty()) {
        message += "\n\n";
        message += text(kLeftInPlace);
        message += left;
    }
    return message;
}

std::string_view UninstallTexts::text(int id) const {
    return kTexts[static_cast<std::size_t>(language_)][static_cast<std::size_t>(id)];
}

std::string UninstallTexts::listItems(const UninstallReport& report,
                                      UninstallItem::Outcome outcome) {
    // Stays empty when no item has the outcome, which summary uses to leave out the left-in-place
    // heading.
    std::string list;
    for (const UninstallItem& item : report.items) {
        if (item.outcome == outcome) {
            list += "\n" + item.name + " (" + item.reason + ")";
        }
    }
    return list;
}

}  // namespace tambrell
