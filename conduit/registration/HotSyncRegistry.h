#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tambrell {

// Where HotSync keeps its registration, and the names the conduit is installed under. The
// installer writes them, the uninstaller removes them, the HotSync host reads them.
namespace hotsync {

// Every conduit has one key below this, under HKEY_CURRENT_USER.
inline constexpr std::string_view kPilotDesktopRoot = "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\";
// HotSync Manager's own key; its value "Path" is HotSync Manager's folder.
inline constexpr std::string_view kCoreKey = "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\Core";
inline constexpr std::string_view kCorePathValue = "Path";
inline constexpr std::string_view kConduitKey =
    "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\ApplicationTAMBRELL";

// Under HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TAMBRELLD";
inline constexpr std::string_view kSettingsKey = "SOFTWARE\\KESTRANE\\TAMBRELL";
inline constexpr std::string_view kLanguageKey = "SOFTWARE\\KESTRANE\\TAMBRELL\\Sprache";
inline constexpr std::string_view kLanguageValue = "Gewaehlte_Sprache";

inline constexpr std::string_view kConduitLibraryFile = "TMBRL_DC.DLL";
inline constexpr std::string_view kUninstallerFile = "TMBRL_UN.EXE";
inline constexpr std::string_view kConduitProgramFile = "TMBRL_DC.EXE";
inline constexpr std::string_view kHotSyncProgramFile = "Hotsync.exe";

inline constexpr std::string_view kVersionLabel = "TAMBRELL 2.3a";

// HotSync Manager's folder, the value "Path" of its Core key. Nothing when the value is missing
// or empty: HotSync Manager counts as not installed, and no file may be written relative to
// the root of the file system.
[[nodiscard]] std::optional<std::string> HotSyncFolder();

// `file` in HotSync Manager's folder: the folder's own path joined with the platform separator.
[[nodiscard]] std::string InHotSyncFolder(const std::string& folder, std::string_view file);

}  // namespace hotsync
}  // namespace tambrell
