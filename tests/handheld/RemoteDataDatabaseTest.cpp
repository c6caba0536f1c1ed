#include "conduit/handheld/RemoteDataDatabase.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/ProgressDisplay.h"
#include "data/ModelFixtures.h"
#include "handheld/RecordingProgress.h"
#include "handheld/RecordingSyncService.h"

namespace tambrell {
namespace {

std::string entry(const std::string& shortName, const std::string& subject, const std::string& date,
                  int flags, int tentative = 0) {
    return "\"1\";\"Full " + shortName + "\";\"D\";\"0\";\"Termin\";\"" + std::to_string(flags) +
           "\";\"" + subject + "\";\"" + date + "\";\"" + date +
           "\";\"10:00:00\";\"K\";\"0\";\"\";"
           "\"E\";\"" +
           date + "\";\"" + date + "\";\"09:30:00\";\"\";\"" + shortName + "\";\"\";\"" +
           std::to_string(tentative) + "\"";
}

struct Written {
    test::RecordingSyncService service;
    std::string trace;
    test::RecordingProgress progress;
};

void writeAppointments(const std::vector<std::string>& entries, const std::string& yearly,
                       Written& written) {
    test::TempDir dir;
    std::string contents;
    for (const std::string& text : entries) {
        contents += frameRecord(text);
    }
    test::writeBytes(dir.file("g.db"), contents);
    Settings settings;
    test::useDefaults(settings);
    settings.yearlyExport = yearly;
    ExportFile file(dir.file("g.db"), std::string());
    ASSERT_TRUE(file.Open("rb+", ShareMode::DenyNone));
    ASSERT_TRUE(file.Load(settings, nullptr));
    {
        RemoteDataDatabase data(dir.file("trace.txt"), written.service);
        data.setProgressDisplay(&written.progress);
        data.create("tambrelldat", "cTM1", "DATA", 0, 1);
        data.setTrace(true);
        EXPECT_TRUE(data.writeAppointmentRecords(file.appointments(), file, settings));
    }
    written.trace = test::readBytes(dir.file("trace.txt"));
}

std::vector<std::string> typeTexts(const Written& written) {
    std::vector<std::string> texts;
    for (const auto& record : written.service.records) {
        const std::string& data = record.data;
        // full name, short name, type text, subject follow the ten bytes of times and dates
        std::size_t pos = 10;
        pos = data.find('\0', pos) + 1;
        pos = data.find('\0', pos) + 1;
        texts.push_back(data.substr(pos, data.find('\0', pos) - pos));
    }
    return texts;
}

TEST(RemoteDataDatabaseTest, TheYearlySettingSelects) {
    const std::vector<std::string> entries = {entry("ABE", "Fest", "10.05.1999", 0),
                                              entry("ABE", "Fest", "10.05.2000", 0x20)};
    const struct {
        const char* yearly;
        std::vector<std::string> types;
    } cases[] = {
        {"0", {"Termin"}},
        {"1", {"Jahrestag", "Termin"}},
        {"2", {}},
    };
    for (const auto& c : cases) {
        Written written;
        writeAppointments(entries, c.yearly, written);
        EXPECT_EQ(typeTexts(written), c.types) << c.yearly;
        EXPECT_NE(written.trace.find("tambrelldat: [WriteRecord] Records written\n"),
                  std::string::npos);
    }
}

TEST(RemoteDataDatabaseTest, RecordsAndTheirTrace) {
    Written written;
    writeAppointments({entry("ABE", "Arzt", "24.12.1999", 0x10, -1)}, "0", written);
    ASSERT_EQ(written.service.records.size(), 1u);
    const std::string& data = written.service.records[0].data;
    EXPECT_EQ(data.substr(0, 10), std::string("\x09\x1E\x0A\x00\xBF\x98\xBF\x98\xBF\x98", 10));
    EXPECT_NE(data.find("Arzt (vorl\xE4ufig)"), std::string::npos)
        << "a private entry is written unchanged";
    EXPECT_EQ(written.service.records[0].request.category, 0);
    EXPECT_NE(
        written.trace.find("tambrelldat: [WriteRecord] Data[1]= 09:30:00 10:00:00 24.12.1999 "
                           "24.12.1999 24.12.1999 Full ABE ABE Termin Arzt (vorl\xE4ufig) K 0\n"),
        std::string::npos)
        << written.trace;
}

TEST(RemoteDataDatabaseTest, ProgressFollowsEachEmployeesShare) {
    Written written;
    std::vector<std::string> entries;
    for (int i = 0; i < 3; ++i) {
        entries.push_back(entry("ABE", "A" + std::to_string(i), "01.03.2000", 0));
    }
    entries.push_back(entry("BMU", "B", "01.03.2000", 0));
    writeAppointments(entries, "0", written);
    const std::vector<std::string> expected = {"open 501 2",   "range 1 0..4", "status ABE",
                                               "range 0 0..3", "position 0 0", "status BMU",
                                               "range 0 0..0", "position 0 0", "close"};
    EXPECT_EQ(written.progress.calls, expected)
        << "ABE counts 5 appointments (both lists), BMU 1: shares 5*4/6 and 1*4/6, rounded down";
    EXPECT_EQ(written.progress.steps[1], 4u);
}

}  // namespace
}  // namespace tambrell
