#include "conduit/app/HandheldUserIdentity.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/RegistryKey.h"
#include "conduit/data/Settings.h"
#include "data/ModelFixtures.h"
#include "platform/RegistryFixture.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

class ScriptedAsker final : public ShortNameAsker {
public:
    explicit ScriptedAsker(std::string answer) : answer_(std::move(answer)) {}
    std::string askShortName(const std::string& userName, const std::string& alias,
                             const EmployeeList&) override {
        asked.push_back(userName + " / " + alias);
        return answer_;
    }
    std::vector<std::string> asked;

private:
    std::string answer_;
};

std::string stored(const std::string& subKey, const char* name) {
    std::string text;
    RegistryKey key;
    return key.ReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRANE\\TAMBRELL\\" + subKey, name, text)
               ? text
               : "<missing>";
}

struct Identification {
    test::ScopedRegistry registry;
    test::TempDir dir;
    Settings settings;
    std::unique_ptr<ExportFile> file;

    Identification() {
        const std::string record =
            "\"1\";\"Anna Beispiel\";\"Beispiel, Anna\";\"0\";\"Termin\";\"0\";\"S\";"
            "\"01.01.2000\";\"01.01.2000\";\"\";\"K\";\"0\";\"\";\"E\";\"01.01.2000\";"
            "\"01.01.2000\";\"\";\"\";\"ABE\";\"\";\"0\"";
        test::writeBytes(dir.file("g.db"), frameRecord(record));
        settings.group = "tambrell";
        file = std::make_unique<ExportFile>(dir.file("g.db"), std::string());
        EXPECT_TRUE(file->ScanEmployees());
    }
};

TEST(HandheldUserIdentityTest, AnEmployeeOfTheFileIsTakenOverAndJoinsTheGroup) {
    Identification id;
    ScriptedAsker asker("XX");
    EXPECT_EQ(identifyHandheldUser("Anna Beispiel", *id.file, id.settings, asker), "ABE");
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(stored("Export\\PalmPilot", "LastPalmUser"), "Anna Beispiel");
    EXPECT_EQ(stored("Export\\PalmPilot", "LastPalmUserKurz"), "ABE");
    EXPECT_EQ(stored("Export\\PalmPilot\\tambrell", "1"), "Beispiel, Anna;ABE");
}

TEST(HandheldUserIdentityTest, TheLastHandheldUserKeepsTheStoredShortName) {
    Identification id;
    id.settings.lastHandheldUser = "Hans Meier";
    id.settings.lastHandheldUserShort = "HME";
    ScriptedAsker asker("XX");
    EXPECT_EQ(identifyHandheldUser("Hans Meier", *id.file, id.settings, asker), "HME");
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(stored("Export\\PalmPilot\\tambrell", "1"), "Meier, Hans;HME");
}

TEST(HandheldUserIdentityTest, AStrangerIsAskedFor) {
    for (const char* answer : {"HM", ""}) {
        Identification id;
        ScriptedAsker asker(answer);
        EXPECT_EQ(identifyHandheldUser("Hans Meier", *id.file, id.settings, asker), answer);
        EXPECT_EQ(asker.asked, std::vector<std::string>{"Hans Meier / Meier, Hans"});
        const bool named = std::string(answer) != "";
        EXPECT_EQ(id.settings.lastHandheldUser, named ? "Hans Meier" : "");
        EXPECT_EQ(stored("Export\\PalmPilot", "LastPalmUserKurz"), answer);
        EXPECT_EQ(stored("Export\\PalmPilot\\tambrell", "1"),
                  named ? "Meier, Hans;HM" : "<missing>");
    }
}

TEST(HandheldUserIdentityTest, ShortNameChecksAndAliases) {
    EmployeeList employees(TraceLog::none());
    employees.add(test::makeEmployee("ABE"), true);
    const struct {
        const char* typed;
        ShortNameCheck result;
    } checks[] = {
        {"A", ShortNameCheck::WrongLength},
        {"ABCD", ShortNameCheck::WrongLength},
        {"", ShortNameCheck::WrongLength},
        {"AB", ShortNameCheck::Accepted},
        {"ABE", ShortNameCheck::InUse},
        {"abe", ShortNameCheck::Accepted},
        {"ABCDEFGHIJ", ShortNameCheck::WrongLength},
    };
    for (const auto& c : checks) {
        EXPECT_EQ(checkShortName(c.typed, employees), c.result) << c.typed;
    }
    EXPECT_EQ(aliasFromUserName("Hans Meier"), "Meier, Hans");
    EXPECT_EQ(aliasFromUserName("Hans Peter Meier"), "Peter Meier, Hans");
    EXPECT_EQ(aliasFromUserName("Hans"), "Hans, ");
}

}  // namespace
}  // namespace tambrell
