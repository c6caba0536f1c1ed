#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TestFiles.h"
#include "conduit/app/PassDialogs.h"
#include "platform/PdbFile.h"
#include "platform/RegistryFixture.h"

namespace tambrell::test {

// Keeps what a pass or a synchronisation showed, one line a call.
class RecordingDialogs final : public PassDialogs {
public:
    void showExportSettings() override { calls.push_back("settings"); }
    bool waitForDataFile(ExportFile& file) override;
    void reportDataFileUnreadable(const std::string& path) override {
        calls.push_back("Can't open DATAFILE " + path);
    }
    void showMessage(std::string_view text) override {
        calls.push_back("message " + std::string(text));
    }
    void showNotice(std::string_view text) override {
        calls.push_back("notice " + std::string(text));
    }
    ProgressDisplay* progress() override { return nullptr; }

    std::vector<std::string> calls;
};

// tests/data/small-export.txt, scrambled as the calendar exports it.
[[nodiscard]] std::string scrambledSample();

// Stores a value under HKEY_LOCAL_MACHINE "SOFTWARE\KESTRANE\TAMBRELL\" + subKey.
void storeSetting(const std::string& subKey, const std::string& name, const std::string& value);
[[nodiscard]] std::string storedSetting(const std::string& subKey, const std::string& name);

// A registry of its own with the import and working directories set, the group file
// "tambrell.db" in the import directory, and a folder that stands for the handheld.
struct PassSetup {
    ScopedRegistry registry;
    TempDir import;
    TempDir working;
    TempDir traces;
    TempDir handheld;

    explicit PassSetup(const char* exportAllUsers, bool withGroupFile = true);
    [[nodiscard]] std::string groupFile() const { return import.file("tambrell.db"); }
    [[nodiscard]] PdbDatabase database(const char* name) const;
};

}  // namespace tambrell::test
