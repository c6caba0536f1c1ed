#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TestFiles.h"
#include "platform/Registry.h"
#include "platform/RegistryFixture.h"

namespace tambrell::test {

// What the installer leaves on a machine, written by hand: HotSync Manager's folder and key with
// a program and another conduit of their own, and the conduit's keys, settings and two files.
// Each piece can be left out to stand for a partial installation.
class ConduitInstallation {
public:
    ConduitInstallation();

    void writeHotSync() const;
    void writeRegistration() const;
    void writeSettings(std::string_view language = "1") const;
    void writeFiles() const;
    void writeAll() const;

    [[nodiscard]] const std::string& folder() const { return folder_.path(); }
    [[nodiscard]] std::string library() const;
    [[nodiscard]] std::string uninstaller() const;

private:
    TempDir folder_;
};

[[nodiscard]] bool pathExists(const std::string& path);

// The other conduit that HotSync Manager has; it must outlive the uninstall.
inline constexpr std::string_view kOtherConduitKey =
    "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\ApplicationOTHER";
// A setting of the conduit, kept unless the settings are removed.
inline constexpr std::string_view kSettingKey = "SOFTWARE\\KESTRANE\\TAMBRELL\\Verzeichnisse";

}  // namespace tambrell::test
