#include "app/PassFixture.h"

#include <gtest/gtest.h>

#include "conduit/data/ExportFile.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/RegistryKey.h"

namespace tambrell::test {

namespace {

const std::string kSettingsKey = "SOFTWARE\\KESTRANE\\TAMBRELL\\";

}  // namespace

bool RecordingDialogs::waitForDataFile(ExportFile& file) {
    calls.push_back("wait " + file.dataPath());
    return false;
}

std::string scrambledSample() {
    const std::string plain = readBytes(std::string(TAMBRELL_TEST_DATA) + "/small-export.txt");
    std::string out;
    for (std::size_t start = 0; start < plain.size();) {
        const std::size_t end = plain.find("\r\n", start);
        out += frameRecord(std::string_view(plain).substr(start, end - start));
        start = end + 2;
    }
    return out;
}

void storeSetting(const std::string& subKey, const std::string& name, const std::string& value) {
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kSettingsKey + subKey, name, value));
}

std::string storedSetting(const std::string& subKey, const std::string& name) {
    std::string value;
    RegistryKey key;
    key.ReadString(HKEY_LOCAL_MACHINE, kSettingsKey + subKey, name, value);
    return value;
}

PassSetup::PassSetup(const char* exportAllUsers, bool withGroupFile) {
    if (withGroupFile) {
        writeBytes(groupFile(), scrambledSample());
    }
    storeSetting("Import", "Notes_TAMBRELL_Exportverzeichnis", import.path());
    storeSetting("Import", "TAMBRELL_Arbeitsverzeichnis", working.path());
    storeSetting("Export\\PalmPilot", "ExportAllUsers", exportAllUsers);
}

PdbDatabase PassSetup::database(const char* name) const {
    PdbDatabase database;
    std::string error;
    EXPECT_TRUE(readPdbFile(handheld.file(std::string(name) + ".pdb"), database, error)) << error;
    return database;
}

}  // namespace tambrell::test
