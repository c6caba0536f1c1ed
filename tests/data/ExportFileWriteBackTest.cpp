/*
 * Checks that ExportFile::WriteBack, after a CalendarReadBack has converted handheld entries into
 * a loaded group file, keeps other users' records and the user's records outside the window byte
 * for byte, and replaces the user's records in the window with the handheld's. Each sync writes
 * the framed records into a temporary folder, loads them, reads the handheld back as of kToday,
 * writes back, checks that the backup holds the original bytes, and returns the written records as
 * plain text and parsed rows. Further tests cover records the settings keep from the read-back, an
 * empty file, refusal without an open file or a user, and handheld text that would scramble into
 * the end marker.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/CalendarReadBack.h"
#include "conduit/handheld/DatebookRecord.h"
#include "data/ModelFixtures.h"
#include "platform/FileSystem.h"

namespace tambrell {
namespace {

using Texts = std::vector<std::string>;

// Every sync passes this day both to the read-back and to CalendarReadBack::window, so each date
// below is judged against the same window.
const CalendarDate kToday{2000, 3, 1};  // the window runs from 20.02.2000 to 01.03.2001

// Anna Beispiel (ABE) is the handheld user, with entries that end on the day before the window,
// reach into it by one day, start on the day after it and stand on its last day; Bert Mueller (BMU)
// a colleague with a private entry, a yearly one, unused fields 11 and 12 set and categories that
// differ from record to record.
const std::string kBertsJubilee1999 =
    R"("1";"Bert Mueller";"Mueller, Bert";"0";"Termin";"33";"Jubilaeum";"11.05.1999";)"
    R"("11.05.1999";"";"Labor";"0";"";"E1";"11.05.1999";"11.05.1999";"";"";"BMU";"";"-1")";
// Ends on 19.02.2000, the day before the window, so it stays. Its category text is 65 characters
// long, and it is the text the handheld's entries are expected to carry, cut to 63.
const std::string kAnnasOldEntry =
    R"("2";"Anna Beispiel";"Beispiel, Anna";"2";"Termin";"0";"Alt";"17.02.2000";"19.02.2000";)"
    R"("11:00:00";"Vertrieb,Technik,Entwicklung und Forschung,Kundendienst,Qualitaet";"0";"";)"
    R"("E2";"17.02.2000";"17.02.2000";"10:00:00";"";"ABE";"";"0")";
// Must stay even under the harshest settings, which leave out private and yearly entries: the
// settings only act on the handheld user's records.
const std::string kBertsSecret =
    R"("3";"Bert Mueller";"Mueller, Bert";"0";"Termin";"16";"Geheim";"12.05.2000";)"
    R"("12.05.2000";"11:00:00";"Labor";"7";"x";"E3";"12.05.2000";"12.05.2000";"10:00:00";"";)"
    R"("BMU";"";"0")";
// Runs from 18.02.2000 to 20.02.2000, so one day lies in the window and the whole record gives way
// to the handheld's.
const std::string kAnnasEntryInTheWindow =
    R"("90";"Anna Beispiel";"Beispiel, Anna";"2";"Termin";"0";"Messe";"18.02.2000";)"
    R"("20.02.2000";"18:00:00";"Vertrieb";"0";"";"E90";"18.02.2000";"18.02.2000";"09:00:00";)"
    R"("";"ABE";"";"0")";
// 41 is the highest record number kept, so the handheld's entries are numbered 42 onward.
const std::string kBertsJubilee2000 =
    R"("41";"Bert Mueller";"Mueller, Bert";"0";"Termin";"33";"Jubilaeum";"11.05.2000";)"
    R"("11.05.2000";"";"Labor";"0";"";"E41";"11.05.2000";"11.05.2000";"";"";"BMU";"";"0")";
// The same subject as Anna's party a year earlier, but it belongs to Bert, so it must not make
// hers a yearly entry.
const std::string kBertsParty =
    R"("5";"Bert Mueller";"Mueller, Bert";"0";"Veranstaltung";"34";"Feier";"24.02.2001";)"
    R"("24.02.2001";"23:59:00";"Labor,Extra";"0";"";"E5";"24.02.2001";"24.02.2001";)"
    R"("00:00:00";"";"BMU";"";"0")";
// Starts on 02.03.2001, the day after the window, so it stays.
const std::string kAnnasLaterEntry =
    R"("6";"Anna Beispiel";"Beispiel, Anna";"0";"Termin";"0";"Zukunft";"02.03.2001";)"
    R"("02.03.2001";"11:00:00";"Vertrieb";"0";"";"E6";"02.03.2001";"02.03.2001";"10:00:00";)"
    R"("";"ABE";"";"0")";

// Stands on 01.03.2001, the window's last day, so it gives way.
const std::string kAnnasEntryOnTheWindowsLastDay =
    R"("7";"Anna Beispiel";"Beispiel, Anna";"0";"Termin";"0";"Abschluss";"01.03.2001";)"
    R"("01.03.2001";"11:00:00";"Vertrieb";"0";"";"E7";"01.03.2001";"01.03.2001";"10:00:00";)"
    R"("";"ABE";"";"0")";

// The first case expects Bert's records in exactly this order.
const Texts kGroupFile = {
    kBertsJubilee1999, kAnnasOldEntry, kBertsSecret,     kAnnasEntryInTheWindow,
    kBertsJubilee2000, kBertsParty,    kAnnasLaterEntry, kAnnasEntryOnTheWindowsLastDay};

// A timed entry runs from 9:00 to 10:00; an untimed one has 0xFF in all four time fields.
DatebookRecord handheldEntry(const char* date, const char* description, bool timed) {
    DatebookRecord record;
    record.startHour = timed ? 9 : 0xFF;
    record.startMinute = timed ? 0 : 0xFF;
    record.endHour = timed ? 10 : 0xFF;
    record.endMinute = timed ? 0 : 0xFF;
    record.date = HandheldDate::fromText(date);
    record.description = description;
    return record;
}

// Takes the record by value and gives it a daily repeat that ends on `end`.
DatebookRecord dailyUntil(DatebookRecord record, const char* end) {
    record.repeat = DatebookRecord::Repeat{};
    record.repeat->typeByte = static_cast<std::uint8_t>(RepeatType::Daily);
    record.repeat->end = HandheldDate::fromText(end);
    return record;
}

// The attribute byte goes to convert together with the record; it stays 0 unless the entry is
// private.
struct HandheldRecord {
    DatebookRecord record;
    std::uint8_t attributes = 0;
};

// Anna's handheld, in no particular order: a private entry, a cure across both ends of the
// window, the same meeting in the window's two Februaries, a year apart, and a party a year
// before Bert's.
const std::vector<HandheldRecord> kAnnasHandheld = {
    {handheldEntry("15.03.2000", "Zahnarzt", true), CalendarReadBack::kPrivateAttribute},
    {dailyUntil(handheldEntry("10.12.1999", "Kur", false), "31.03.2001")},
    {handheldEntry("22.02.2001", "Jahrestreffen", false)},
    {handheldEntry("22.02.2000", "Jahrestreffen", false)},
    {handheldEntry("24.02.2000", "Feier", false)},
};

// texts[i] and rows[i] describe the same record.
struct WrittenFile {
    Texts texts;  // the plain text of each record, in file order
    std::vector<ExportRow> rows;
    std::string log;
};

// Parses each plain record into a row of its own, so the rows line up with the texts.
WrittenFile readWrittenFile(const std::string& path) {
    WrittenFile written;
    written.texts = test::plainRecords(path);
    for (const std::string& text : written.texts) {
        written.rows.emplace_back().parse(text);
    }
    return written;
}

// Loads the group file, reads the handheld back as of kToday and writes back.
WrittenFile syncGroupFile(const Texts& groupFile, const std::vector<HandheldRecord>& handheld,
                          const Settings& settings, const std::string& userShortName = "ABE") {
    // The folder and its files exist only for this call; everything the tests need is copied out
    // before it returns.
    test::TempDir dir;
    std::string contents;
    for (const std::string& text : groupFile) {
        contents += frameRecord(text);
    }
    test::writeBytes(dir.file("group.db"), contents);
    ExportFile file(dir.file("group.db"), dir.file("log.txt"));
    file.setUserShortName(userShortName);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(file.Open("rb+", ShareMode::DenyNone));
    EXPECT_TRUE(file.Load(settings, nullptr));
    CalendarReadBack readBack(file, settings, kToday);
    // The user is registered before any entry is converted.
    readBack.registerHandheldUser();
    for (const HandheldRecord& entry : handheld) {
        readBack.convert(entry.record, entry.attributes);
    }
    // The window comes from the same settings and day as the read-back's, so writing back replaces
    // exactly the records the read-back looked at.
    EXPECT_TRUE(file.WriteBack(settings, CalendarReadBack::window(settings, kToday)));
    // Writing back leaves a backup holding the file as it was loaded.
    EXPECT_EQ(test::readBytes(dir.file("group.bak")), contents);
    WrittenFile written = readWrittenFile(dir.file("group.db"));
    written.log = test::readBytes(dir.file("log.txt"));
    return written;
}

// The group file's entry numbers start with "E"; the read-back numbers its entries from 666.
bool fromHandheld(const ExportRow& row) {
    // Any number without the "E" prefix came from the read-back.
    return !row.entryNumber.starts_with("E");
}

// One line per record that came from the handheld.
Texts handheldLines(const WrittenFile& written,
                    const std::function<std::string(const ExportRow&)>& line) {
    // Keeps file order and skips every record from the group file.
    Texts lines;
    for (const ExportRow& row : written.rows) {
        if (fromHandheld(row)) {
            lines.push_back(line(row));
        }
    }
    return lines;
}

// Each case runs a complete sync with fresh settings and looks only at the part of the written
// file its rule is about.
TEST(ExportFileWriteBackTest, ASyncChangesOnlyWhatCameFromTheHandheld) {
    using Settle = std::function<void(Settings&)>;
    using Look = std::function<Texts(const WrittenFile&)>;
    const Settle asDefault = [](Settings&) {};
    // Leaves out private and yearly entries, the most the settings can keep from the file.
    const Settle harshest = [](Settings& s) {
        s.showPrivate = "0";
        s.yearlyExport = "0";
    };
    const struct {
        const char* rule;
        Settle settle;
        Look look;
        Texts expected;
    } cases[] = {
        {"other employees' records stay byte for byte, in their order",
         harshest,
         [](const WrittenFile& w) {
             Texts texts;
             for (std::size_t i = 0; i < w.rows.size(); ++i) {
                 // Goes by index, since the rows give the short name and the texts give the bytes.
                 if (w.rows[i].shortName != "ABE") {
                     texts.push_back(w.texts[i]);
                 }
             }
             return texts;
         },
         {kBertsJubilee1999, kBertsSecret, kBertsJubilee2000, kBertsParty}},
        {"the user's records outside the window stay, those in it give way to the handheld's",
         asDefault,
         [](const WrittenFile& w) {
             Texts texts;
             for (std::size_t i = 0; i < w.rows.size(); ++i) {
                 // Of Anna's records, the one that ends before the window and the one that starts
                 // after it remain.
                 if (w.rows[i].shortName == "ABE" && !fromHandheld(w.rows[i])) {
                     texts.push_back(w.texts[i]);
                 }
             }
             return texts;
         },
         {kAnnasOldEntry, kAnnasLaterEntry}},
        {"the handheld's entries follow, sorted, numbered on from the highest kept number",
         asDefault,
         [](const WrittenFile& w) {
             // The kept records keep their numbers and order (1, 2, 3, 41, 5, 6); the four
             // handheld entries follow in subject order, numbered 42 to 45 on from 41.
             Texts lines;
             for (const ExportRow& row : w.rows) {
                 lines.push_back(std::to_string(row.recordNumber) + " " + row.shortName + " " +
                                 row.subject + " " + row.firstDate);
             }
             return lines;
         },
         {"1 BMU Jubilaeum 11.05.1999", "2 ABE Alt 17.02.2000", "3 BMU Geheim 12.05.2000",
          "41 BMU Jubilaeum 11.05.2000", "5 BMU Feier 24.02.2001", "6 ABE Zukunft 02.03.2001",
          "42 ABE Feier 24.02.2000", "43 ABE Jahrestreffen 22.02.2001", "44 ABE Kur 10.12.1999",
          "45 ABE Zahnarzt 15.03.2000"}},
        {"a private entry is shown as it is",
         asDefault,
         [](const WrittenFile& w) {
             // By default the private Zahnarzt entry keeps its subject.
             return handheldLines(w, [](const ExportRow& r) { return r.subject; });
         },
         {"Feier", "Jahrestreffen", "Kur", "Zahnarzt"}},
        {"a private entry is renamed",
         [](Settings& s) {
             // The expected subject below is this text without its final "!".
             s.showPrivate = "1";
             s.privateName = "Privater Termin, bitte nicht stoeren!";
         },
         [](const WrittenFile& w) {
             return handheldLines(w, [](const ExportRow& r) { return r.subject; });
         },
         {"Feier", "Jahrestreffen", "Kur", "Privater Termin, bitte nicht stoeren"}},
        {"a private entry is left out",
         [](Settings& s) { s.showPrivate = "0"; },
         [](const WrittenFile& w) {
             // With private entries off, Zahnarzt is missing and the other three remain.
             return handheldLines(w, [](const ExportRow& r) { return r.subject; });
         },
         {"Feier", "Jahrestreffen", "Kur"}},
        {"a yearly entry is left out, judged among the handheld's entries alone",
         harshest,
         [](const WrittenFile& w) {
             // The two Jahrestreffen a year apart count as yearly, so the 22.02.2000 one is
             // dropped; Anna's Feier is not, since Bert's Feier a year later is not among the
             // handheld's entries. Zahnarzt is dropped as private.
             return handheldLines(w,
                                  [](const ExportRow& r) { return r.subject + " " + r.firstDate; });
         },
         {"Feier 24.02.2000", "Jahrestreffen 22.02.2001", "Kur 10.12.1999"}},
        {"a yearly entry is written as an anniversary",
         [](Settings& s) { s.yearlyExport = "1"; },
         [](const WrittenFile& w) {
             // With yearly export on, the 22.02.2000 Jahrestreffen is written as "Jahrestag"; the
             // untimed entries are written as "Veranstaltung" and the timed Zahnarzt as "Termin".
             return handheldLines(w, [](const ExportRow& r) {
                 return r.subject + " " + r.firstDate + " " + r.typeText;
             });
         },
         {"Feier 24.02.2000 Veranstaltung", "Jahrestreffen 22.02.2000 Jahrestag",
          "Jahrestreffen 22.02.2001 Veranstaltung", "Kur 10.12.1999 Veranstaltung",
          "Zahnarzt 15.03.2000 Termin"}},
        {"the private and all-day bits are cleared",
         asDefault,
         [](const WrittenFile& w) {
             // The three untimed entries carry 2 and the timed private one carries 0, so neither
             // the private attribute nor an all-day bit is written.
             return handheldLines(w, [](const ExportRow& r) { return std::to_string(r.flags); });
         },
         {"2", "2", "2", "0"}},
        {"the category text is the user's categories, cut to 63 characters", asDefault,
         [](const WrittenFile& w) {
             // The 65 characters of Anna's category text are cut after the 63rd, in "Qualitaet",
             // which gives "Qualita".
             return handheldLines(w, [](const ExportRow& r) {
                 std::string text;
                 for (const std::string& name : r.categoryNames) {
                     text += (text.empty() ? "" : ",") + name;
                 }
                 return text;
             });
         },
         Texts(4, "Vertrieb,Technik,Entwicklung und Forschung,Kundendienst,Qualita")},
        {"an entry across the window keeps its own days: count, first, last and entry date",
         asDefault,
         [](const WrittenFile& w) {
             // Kur runs from 10.12.1999 to 31.03.2001: 22 days of 1999, 366 of 2000 and 90 of 2001
             // make 478, although the window covers only part of it.
             Texts lines;
             for (const ExportRow& r : w.rows) {
                 if (r.subject == "Kur") {
                     lines.push_back(std::to_string(r.dayCount) + " " + r.firstDate + " " +
                                     r.lastDate + " " + r.unusedDate + " " + r.entryDate);
                 }
             }
             return lines;
         },
         {"478 10.12.1999 31.03.2001 10.12.1999 10.12.1999"}},
    };
    // The group is set before the case's own settings, so a case can still change it.
    for (const auto& c : cases) {
        Settings settings;
        test::useDefaults(settings);
        settings.group = "tambrell";
        c.settle(settings);
        const WrittenFile written = syncGroupFile(kGroupFile, kAnnasHandheld, settings);
        EXPECT_EQ(c.look(written), c.expected) << c.rule;
    }
}

// The read-back does not take what its settings keep from it, so the handheld was not asked
// about such records of the user in the window either: they stay.
TEST(ExportFileWriteBackTest, RecordsTheReadBackLeavesOutStay) {
    // Stands on 05.03.2000, in the window, with flags 16.
    const std::string annasPrivate =
        R"("8";"Anna Beispiel";"Beispiel, Anna";"0";"Termin";"16";"Arzt";"05.03.2000";)"
        R"("05.03.2000";"11:00:00";"Vertrieb";"0";"";"E8";"05.03.2000";"05.03.2000";)"
        R"("10:00:00";"";"ABE";"";"0")";
    // A "Jahrestag" on 06.03.2000, in the window.
    const std::string annasBirthday =
        R"("9";"Anna Beispiel";"Beispiel, Anna";"0";"Jahrestag";"33";"Geburtstag";"06.03.2000";)"
        R"("06.03.2000";"";"Vertrieb";"0";"";"E9";"06.03.2000";"06.03.2000";"";"";"ABE";"";"0")";
    // The handheld is empty, so a record is only kept if the settings kept it from the read-back:
    // with both exports on, both records give way.
    const struct {
        const char* privateExport;
        const char* yearlyExport;
        Texts kept;
    } cases[] = {
        {"1", "1", {}},
        {"0", "1", {annasPrivate}},
        {"1", "0", {annasBirthday}},
        {"0", "0", {annasPrivate, annasBirthday}},
    };
    for (const auto& c : cases) {
        Settings settings;
        test::useDefaults(settings);
        settings.privateExport = c.privateExport;
        settings.yearlyExport = c.yearlyExport;
        // No handheld entries are converted.
        const WrittenFile written = syncGroupFile({annasPrivate, annasBirthday}, {}, settings);
        EXPECT_EQ(written.texts, c.kept) << c.privateExport << c.yearlyExport;
    }
}

// With no user record in the file, the new record's category is "Palm", and with no record numbers
// kept, numbering starts at 1.
TEST(ExportFileWriteBackTest, AnEmptyGroupFileNumbersFromOneAndAnUnknownUserIsInPalm) {
    Settings settings;
    test::useDefaults(settings);
    test::TempDir dir;
    test::writeBytes(dir.file("group.db"), "");
    // An empty log path.
    ExportFile file(dir.file("group.db"), std::string());
    file.setUserShortName("ZZZ");
    ASSERT_TRUE(file.Open("rb+", ShareMode::DenyNone));
    ASSERT_TRUE(file.Load(settings, nullptr));
    Appointment own = test::makeAppointment("Handheld", "06.05.2005", 0);
    own.setText(EntryTexts::ShortName, "ZZZ");
    // Adds the appointment to the model directly, without a read-back.
    file.otherAppointments().append(own);
    // A default DateWindow, since no group-file records exist to replace.
    ASSERT_TRUE(file.WriteBack(settings, DateWindow{}));
    const WrittenFile written = readWrittenFile(dir.file("group.db"));
    ASSERT_EQ(written.rows.size(), 1u);
    EXPECT_EQ(written.rows[0].recordNumber, 1);
    EXPECT_EQ(written.rows[0].categoryNames, Texts{"Palm"});
}

// Both cases must fail, leave the file's bytes unchanged and create no backup.
TEST(ExportFileWriteBackTest, NothingIsWrittenWithoutAnOpenFileOrAUser) {
    const struct {
        const char* name;
        bool open;
        const char* user;
    } cases[] = {{"file not open", false, "ABE"}, {"no user", true, ""}};
    for (const auto& c : cases) {
        Settings settings;
        test::useDefaults(settings);
        test::TempDir dir;
        test::writeBytes(dir.file("group.db"), frameRecord(kAnnasEntryInTheWindow));
        ExportFile file(dir.file("group.db"), std::string());
        file.setUserShortName(c.user);
        ASSERT_TRUE(file.Open("rb+", ShareMode::DenyNone));
        ASSERT_TRUE(file.Load(settings, nullptr));
        if (!c.open) {
            // Closing after Load, so the loaded records are there but there is no file to write
            // to.
            file.Close();
        }
        EXPECT_FALSE(file.WriteBack(settings, CalendarReadBack::window(settings, kToday)))
            << c.name;
        EXPECT_EQ(test::readBytes(dir.file("group.db")), frameRecord(kAnnasEntryInTheWindow))
            << c.name;
        EXPECT_EQ(findFiles(dir.path(), "*.bak").size(), 0u) << c.name;
    }
}

// The plain bytes that scramble into "[Ende]" when they stand at `position` of a record.
std::string scramblingIntoEndMarker(std::size_t position) {
    // XOR undoes itself, so XORing the marker with the key bytes at these positions gives the
    // plain bytes that scramble into the marker.
    std::string bytes(kEndMarker);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ kScrambleKey[(position + i) % kScrambleKey.size()]);
    }
    return bytes;
}

// Names Anna as the last handheld user, but with `shortName` as the short name.
Settings settingsOfAnUnknownUser(const std::string& shortName) {
    Settings settings;
    test::useDefaults(settings);
    settings.lastHandheldUser = "Anna Beispiel";
    settings.lastHandheldUserShort = shortName;
    return settings;
}

// Bert's private entry, and the handheld user's entry with the subject written after it.
WrittenFile writeBackOneEntry(const std::string& subject, const std::string& shortName) {
    // Bert's record keeps number 3, so the handheld's entry is written as record 4.
    return syncGroupFile({kBertsSecret}, {{handheldEntry("15.03.2000", subject.c_str(), true)}},
                         settingsOfAnUnknownUser(shortName), shortName);
}

// As many characters as carry a text that starts at `position` to a position of `residue`
// modulo 9, where it scrambles with the key from its start.
std::string padding(std::size_t position, std::size_t residue) {
    // For example, position 12 and residue 4 give (4 + 9 - 3) % 9 = 1 character, so the text after
    // it starts at 13, which is 4 modulo 9.
    return std::string((residue + 9 - position % 9) % 9, 'x');
}

TEST(ExportFileWriteBackTest, HandheldTextNeverBreaksTheFormat) {
    // The one printable text that scrambles into the marker, at positions of 4 modulo 9; at 0 a
    // blank in its last place would scramble into the marker's "E".
    ASSERT_EQ(scramblingIntoEndMarker(4), ", <WTd");
    ASSERT_EQ(scramblingIntoEndMarker(0),
              "b-\x1F\x12\x12"
              "8");
    const std::string probe = "Probe";
    // The position just after "Probe" in the written subject; the padding that follows moves the
    // text after it to the chosen residue.
    const std::size_t afterProbe =
        writeBackOneEntry(probe, "ABE").texts.at(1).find(probe) + probe.size();
    const std::string toFour = probe + padding(afterProbe, 4);
    const std::string toZero = probe + padding(afterProbe, 0);
    // The subject is written before the short name, so padding the subject moves the short name to
    // a position of 4 modulo 9.
    const std::string shortNameToFour =
        probe + padding(writeBackOneEntry(probe, "QQQQQQ").texts.at(1).find("QQQQQQ"), 4);
    // Each case gives the text the handheld sends, the subject expected in the written record and
    // the log line that traces the change.
    const struct {
        const char* name;
        std::string subject;
        std::string shortName;
        std::string writtenSubject;
        std::string trace;
    } cases[] = {
        {"a quote before a semicolon", R"(Call "A";"B" now)", "ABE", R"(Call "A';"B" now)",
         R"(field 6: 1 " before ; written as ')"},
        {"a subject that scrambles into the end marker", toFour + ", <WTd end", "ABE",
         toFour + ", <WT  end", "(field 6) written as ' ': the record held the end marker"},
        {"where a blank would scramble into the marker, an underscore",
         toZero + "b-\x1F\x12\x12" + "8 end", "ABE", toZero + "b-\x1F\x12\x12" + "_ end",
         "(field 6) written as '_': the record held the end marker"},
        {"a short name that scrambles into the end marker keeps its bytes", shortNameToFour,
         ", <WTd", shortNameToFour + " ",
         "field 6: 1 blank(s) appended: the short name held the end marker"},
    };
    for (const auto& c : cases) {
        const WrittenFile written = writeBackOneEntry(c.subject, c.shortName);
        // Two rows show that the marker did not end the file early.
        ASSERT_EQ(written.rows.size(), 2u) << c.name << ": nothing cut off";
        EXPECT_EQ(written.texts[0], kBertsSecret) << c.name;
        const ExportRow& own = written.rows[1];
        EXPECT_EQ(own.subject, c.writtenSubject) << c.name;
        EXPECT_EQ(own.shortName, c.shortName) << c.name;
        // Formatting the parsed row must give the written bytes again, so no field shifted.
        EXPECT_EQ(own.format(own.recordNumber), written.texts[1])
            << c.name << ": every field reads back as written";
        // Record 4 is the handheld's entry, numbered after Bert's 3.
        EXPECT_NE(written.log.find("[WriteBack] record 4: "), std::string::npos) << c.name;
        EXPECT_NE(written.log.find(c.trace), std::string::npos) << c.name << written.log;
    }
}

// Only a short name with a zero byte can hold the marker at every key position: without one, the
// position where "[Ende]"[4] meets the key's "e" is free.
TEST(ExportFileWriteBackTest, AShortNameHoldingTheMarkerWhereverItStandsIsNotWritten) {
    const std::string probe = "Probe";
    // The position of the short name field in a record written with this subject.
    const std::size_t shortNameAt =
        writeBackOneEntry(probe, std::string(54, 'Q')).texts.at(1).find(std::string(54, 'Q'));
    std::string shortName;
    // One marker-scrambling piece for each number of blanks the writer could append before the
    // short name, each piece placed just after the previous one, so every shift still puts some
    // piece on the marker.
    for (std::size_t blanks = 0; blanks < kScrambleKey.size(); ++blanks) {
        shortName += scramblingIntoEndMarker(shortNameAt + blanks + shortName.size());
    }
    const WrittenFile written = writeBackOneEntry(probe, shortName);
    // Only Bert's record is written; the handheld's entry is dropped.
    EXPECT_EQ(written.texts, Texts{kBertsSecret});
    EXPECT_NE(written.log.find("[WriteBack] record 4: not written: the short name holds the end "
                               "marker wherever it stands"),
              std::string::npos);
}

}  // namespace
}  // namespace tambrell
