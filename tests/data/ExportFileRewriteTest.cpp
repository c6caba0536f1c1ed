#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <tuple>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"
#include "data/ModelFixtures.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"

namespace tambrell {
namespace {

using Texts = std::vector<std::string>;

std::string record(const std::string& shortName, const std::string& subject = "S",
                   const std::string& extra = "") {
    return "\"1\";\"Full " + shortName + "\";\"Display\";\"0\";\"Termin\";\"0\";\"" + subject +
           "\";\"01.01.2000\";\"01.01.2000\";\"\";\"K\";\"0\";\"\";\"E\";\"01.01.2000\";"
           "\"01.01.2000\";\"\";\"" +
           extra + "\";\"" + shortName + "\";\"\";\"0\"";
}

// The plain texts of a file's records, as the reader sees them.
Texts plainRecords(const std::string& path) {
    const std::string contents = test::readBytes(path);
    RecordReader reader(contents);
    Texts texts;
    std::string_view body;
    while (reader.next(body)) {
        std::string plain(body.size(), '\0');
        scrambleBytes(body.data(), plain.data(), kScrambleKey, body.size());
        texts.push_back(plain);
    }
    return texts;
}

TEST(ExportFileRewriteTest, RewriteWithoutDropsOneEmployeeAndKeepsTheRestByteForByte) {
    test::TempDir dir;
    const std::string path = dir.file("group.db");
    const std::string original = frameRecord(record("A")) + frameRecord(record("B")) +
                                 frameRecord(record("A", "again")) + frameRecord(record("C"));
    test::writeBytes(path, original);
    ExportFile file(path, std::string());
    ASSERT_TRUE(file.RewriteWithout(test::makeEmployee("A")));
    EXPECT_EQ(test::readBytes(path), frameRecord(record("B")) + frameRecord(record("C")));
    EXPECT_EQ(test::readBytes(dir.file("group.bak")), original);
    EXPECT_EQ(findFiles(dir.path(), "*.tmp*").size(), 0u);
}

TEST(ExportFileRewriteTest, TheLogEchoesEveryRecordReadAndWritten) {
    test::TempDir dir;
    test::writeBytes(dir.file("group.db"), frameRecord(record("A")) + frameRecord(record("B")));
    ExportFile file(dir.file("group.db"), dir.file("log.txt"));
    ASSERT_TRUE(file.RewriteWithout(test::makeEmployee("A")));
    const auto echo = [](const std::string& text) { return "[Anfang]" + text + "[Ende]\n"; };
    EXPECT_EQ(test::readBytes(dir.file("log.txt")),
              echo(record("A")) + echo(record("B")) + echo(record("B")));
}

TEST(ExportFileRewriteTest, MergeAddsTheSecondFilesOtherEmployees) {
    test::TempDir dir;
    const std::string first = frameRecord(record("A")) + "\r\n" + frameRecord(record("B"));
    test::writeBytes(dir.file("one.db"), first);
    test::writeBytes(dir.file("two.db"), frameRecord(record("B", "second")) +
                                             frameRecord(record("C")) +
                                             frameRecord(record("A", "second")));
    test::writeBytes(dir.file("both.db"), "old target");
    ExportFile file(dir.file("one.db"), std::string());
    ASSERT_TRUE(file.Merge(dir.file("one.db"), dir.file("two.db"), dir.file("both.db")));
    EXPECT_EQ(test::readBytes(dir.file("both.db")), first + frameRecord(record("C")))
        << "the first file whole, then the records of employees it does not have";
    EXPECT_EQ(test::readBytes(dir.file("both.bak")), "old target");
    EXPECT_EQ(findFiles(dir.path(), "*.tmp*").size(), 0u);
}

TEST(ExportFileRewriteTest, AFailedRewriteChangesNothing) {
    const auto rewrite = [](ExportFile& file, const test::TempDir&) {
        return file.RewriteWithout(test::makeEmployee("A"));
    };
    const auto writeBackAll = [](ExportFile& file, const test::TempDir&) {
        Settings settings;
        test::useDefaults(settings);
        return file.Open("rb+", ShareMode::DenyWrite) && file.Load(settings, nullptr) &&
               file.WriteBack(settings);
    };
    struct Case {
        const char* name;
        std::function<bool(ExportFile&, const test::TempDir&)> run;
        std::optional<FileOperation> failing = std::nullopt;
        const char* failingPath = "";
        // A backup made before the rename failed is the file's own content, a whole version too.
        bool backupRenewed = false;
    };
    const Case cases[] = {
        {"rewrite of a file another program holds",
         [&](ExportFile& file, const test::TempDir& dir) {
             const auto holder = File::open(dir.file("group.db"), "rb", ShareMode::DenyNone);
             return rewrite(file, dir);
         }},
        {"rewrite whose write fails", rewrite, FileOperation::Write, "group.tmp"},
        {"rewrite whose flush to disk fails", rewrite, FileOperation::Flush, "group.tmp"},
        {"rewrite whose backup fails", rewrite, FileOperation::Link, "group.bak"},
        {"rewrite whose rename fails", rewrite, FileOperation::Rename, "group.db", true},
        {"merge with a missing second file",
         [](ExportFile& file, const test::TempDir& dir) {
             return file.Merge(dir.file("other.db"), dir.file("missing.db"), dir.file("group.db"));
         }},
        {"merge with a missing first file",
         [](ExportFile& file, const test::TempDir& dir) {
             return file.Merge(dir.file("missing.db"), dir.file("other.db"), dir.file("group.db"));
         }},
        {"write-back whose write fails", writeBackAll, FileOperation::Write, "group.tmp"},
        {"write-back whose flush to disk fails", writeBackAll, FileOperation::Flush, "group.tmp"},
        {"write-back whose backup fails", writeBackAll, FileOperation::Link, "group.bak"},
        {"write-back whose rename fails", writeBackAll, FileOperation::Rename, "group.db", true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string original = frameRecord(record("A")) + frameRecord(record("B"));
        test::writeBytes(dir.file("group.db"), original);
        test::writeBytes(dir.file("group.bak"), "older backup");
        test::writeBytes(dir.file("other.db"), frameRecord(record("C")));
        ExportFile file(dir.file("group.db"), std::string());
        if (c.failing) {
            failFileOperation(*c.failing, c.failingPath);
        }
        EXPECT_FALSE(c.run(file, dir)) << c.name;
        clearFileFaults();
        EXPECT_EQ(test::readBytes(dir.file("group.db")), original) << c.name;
        EXPECT_EQ(test::readBytes(dir.file("group.bak")),
                  c.backupRenewed ? original : "older backup")
            << c.name;
        EXPECT_EQ(findFiles(dir.path(), "*.tmp*").size(), 0u) << c.name;
    }
}

TEST(ExportFileRewriteTest, RewriteRefusedWhileTheFileIsHeldDenyingWrite) {
    test::TempDir dir;
    test::writeBytes(dir.file("group.db"), frameRecord(record("A")));
    const auto holder = File::open(dir.file("group.db"), "rb", ShareMode::DenyWrite);
    ExportFile file(dir.file("group.db"), std::string());
    EXPECT_FALSE(file.RewriteWithout(test::makeEmployee("A")));
    EXPECT_EQ(test::readBytes(dir.file("group.db")), frameRecord(record("A")));
}

// Loads a file of the given records and writes its other appointments back.
Texts writeBack(const Texts& records, Settings& settings,
                const std::function<void(ExportFile&)>& beforeWriting = {}) {
    test::TempDir dir;
    std::string contents;
    for (const std::string& text : records) {
        contents += frameRecord(text);
    }
    test::writeBytes(dir.file("group.db"), contents);
    ExportFile file(dir.file("group.db"), std::string());
    EXPECT_TRUE(file.Open("rb+", ShareMode::DenyNone));
    EXPECT_TRUE(file.Load(settings, nullptr));
    if (beforeWriting) {
        beforeWriting(file);
    }
    EXPECT_TRUE(file.WriteBack(settings));
    EXPECT_EQ(test::readBytes(dir.file("group.bak")), contents);
    return plainRecords(dir.file("group.db"));
}

std::string row(int number, const std::string& name, const std::string& shortName,
                const std::string& subject, const std::string& date, int flags,
                const std::string& categories = "Technik,Vertrieb", int tentative = 0) {
    return "\"" + std::to_string(number) + "\";\"" + name + "\";\"" + name +
           ", D\";\"0\";\"Termin\";\"" + std::to_string(flags) + "\";\"" + subject + "\";\"" +
           date + "\";\"" + date + "\";\"11:00:00\";\"" + categories + "\";\"0\";\"\";\"E" +
           std::to_string(number) + "\";\"" + date + "\";\"" + date + "\";\"10:00:00\";\"x1\";\"" +
           shortName + "\";\"x2\";\"" + std::to_string(tentative) + "\"";
}

TEST(ExportFileRewriteTest, WriteBackWritesOneRecordPerEntryInNameSubjectDateOrder) {
    Settings settings;
    test::useDefaults(settings);
    std::string threeDays = row(3, "Anna", "ABE", "Urlaub", "07.08.2000", 0);
    threeDays.replace(threeDays.find("07.08.2000\";\"11"), 10, "09.08.2000");
    const Texts written = writeBack(
        {
            row(1, "Bert", "BMU", "Treffen", "02.01.2001", 0, "Labor", -1),
            row(2, "Anna", "ABE", "Treffen", "31.12.2000", 0),
            threeDays,
        },
        settings);
    const auto renumbered = [](std::string text, const std::string& number) {
        return text.replace(0, text.find(';'), "\"" + number + "\"");
    };
    EXPECT_EQ(
        written,
        (Texts{renumbered(row(2, "Anna", "ABE", "Treffen", "31.12.2000", 0), "1"),
               renumbered(threeDays, "2"),
               renumbered(row(1, "Bert", "BMU", "Treffen", "02.01.2001", 0, "Labor", -1), "3")}))
        << "the copies of an entry for each category and day collapse into one record";
}

TEST(ExportFileRewriteTest, WriteBackKeepsTheSameMeetingOfTwoEmployees) {
    Settings settings;
    test::useDefaults(settings);
    const Texts written = writeBack(
        {
            row(1, "Anna", "ABE", "Treffen", "05.05.2005", 0, "Labor"),
            row(2, "Anna", "ABE2", "Treffen", "05.05.2005", 0, "Labor"),
        },
        settings);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0].find("\"ABE\""), std::string::npos);
    EXPECT_NE(written[1].find("\"ABE2\""), std::string::npos);
}

// The handheld user's entries, as the read-back adds them: a birthday a year apart and a private
// one.
void addHandheldUsersEntries(ExportFile& file) {
    file.setUserShortName("ABE");
    const std::tuple<const char*, const char*, std::uint16_t> entries[] = {
        {"Geburtstag", "10.05.1999", 0x21},
        {"Geburtstag", "10.05.2000", 0x21},
        {"Geheim", "12.05.2000", 0x10},
    };
    for (const auto& [subject, date, flags] : entries) {
        Appointment own = test::makeAppointment(subject, date, flags);
        own.editTexts().fullName = "Anna";
        own.editTexts().shortName = "ABE";
        file.otherAppointments().append(own);
    }
}

TEST(ExportFileRewriteTest, WriteBackAppliesThePrivateAndYearlySettingsToTheHandheldUser) {
    struct Case {
        const char* name;
        std::string showPrivate;
        std::string yearly;
        Texts handheldUsers;
    };
    const Case cases[] = {
        {"private shown, yearly dropped", "2", "0", {"Geburtstag", "Geheim"}},
        {"private renamed", "1", "0", {"Geburtstag", "Privat Privat Privat Privat Privat P"}},
        {"private dropped", "0", "0", {"Geburtstag"}},
        {"yearly kept", "2", "1", {"Geburtstag", "Geburtstag", "Geheim"}},
    };
    for (const Case& c : cases) {
        Settings settings;
        test::useDefaults(settings);
        settings.showPrivate = c.showPrivate;
        settings.yearlyExport = c.yearly;
        settings.privateName = "Privat Privat Privat Privat Privat Privat";
        const Texts written = writeBack(
            {
                row(1, "Bert", "BMU", "Jubil\xE4um", "11.05.1999", 0x21, "Labor"),
                row(2, "Bert", "BMU", "Jubil\xE4um", "11.05.2000", 0x21, "Labor"),
                row(3, "Bert", "BMU", "Geheim", "12.05.2000", 0x10, "Labor"),
            },
            settings, addHandheldUsersEntries);
        std::map<std::string, Texts> subjects;
        for (const std::string& text : written) {
            ExportRow parsed;
            parsed.parse(text);
            subjects[parsed.shortName].push_back(parsed.subject);
            EXPECT_EQ(parsed.flags & 0x30, 0) << c.name << ": private and all-day bits cleared";
        }
        EXPECT_EQ(subjects["ABE"], c.handheldUsers) << c.name;
        EXPECT_EQ(subjects["BMU"], (Texts{"Geheim", "Jubil\xE4um", "Jubil\xE4um"}))
            << c.name << ": another employee's entries go back as they came";
    }
}

TEST(ExportFileRewriteTest, WriteBackNamesPalmForAnEmployeeTheFileDoesNotKnow) {
    Settings settings;
    test::useDefaults(settings);
    const Texts written = writeBack({row(1, "Anna", "ABE", "Treffen", "05.05.2005", 0, "Labor")},
                                    settings, [](ExportFile& file) {
                                        Appointment own =
                                            test::makeAppointment("Handheld", "06.05.2005", 0);
                                        own.editTexts().fullName = "Zora";
                                        own.editTexts().shortName = "ZZZ";
                                        file.otherAppointments().append(own);
                                    });
    ASSERT_EQ(written.size(), 2u);
    ExportRow own;
    own.parse(written[1]);
    EXPECT_EQ(own.shortName, "ZZZ");
    EXPECT_EQ(own.categoryNames, Texts{"Palm"});
    EXPECT_EQ(own.recordNumber, 2);
}

}  // namespace
}  // namespace tambrell
