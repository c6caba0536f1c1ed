/*
 * Loads and saves the conduit's settings as string values below registryRoot in
 * HKEY_LOCAL_MACHINE, and keeps a group's members as numbered values below the group's own
 * sub-key. Loading and saving walk one table of pointers to members, so both touch the same values
 * in the same order. LoadAll fills defaults and composes groupFilePath; ResolveGroupDirectory
 * later picks the import or working directory, optionally copies the import directory's group
 * files into the latter, and composes the path again. LoadGroup, AddGroupMember, SaveGroup and
 * ClearGroup do nothing when hasUsableGroupName fails.
 */
#include "conduit/data/Settings.h"

#include <algorithm>
#include <climits>

#include "conduit/data/DecimalText.h"
#include "conduit/data/RegistryKey.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryFile.h"
#include "platform/TraceLog.h"

namespace tambrell {

namespace {

constexpr std::string_view kImport = "Import";
constexpr std::string_view kExport = "Export\\PalmPilot";
constexpr std::string_view kLanguage = "Sprache";
// Unlike the other keys, this one is read as a full path below HKEY_CURRENT_USER, not below
// registryRoot.
constexpr std::string_view kHotSyncCore = "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\Core";
// The longest name a group's files take beside its own: the temporary file through which the
// group file is copied into the working directory, "NAME.db.copy.tmp-" and eight letters.
constexpr std::size_t kLongestGroupFileSuffix = 21;

// Names one Settings string through a pointer to member, so that loading and saving share one
// table.
struct StoredValue {
    std::string_view subKey;
    std::string_view name;
    std::string Settings::*field;
};

// Every registry value in the order of saving; loading reads the same values.
const StoredValue kStoredValues[] = {
    {kImport, "Notes_TAMBRELL_Exportverzeichnis", &Settings::importDirectory},
    {kImport, "NotesUser", &Settings::calendarUser},
    {kImport, "TAMBRELL_Arbeitsverzeichnis", &Settings::workingDirectory},
    {kExport, "Zuletzt_exportierte_Gruppe", &Settings::group},
    {kExport, "LastPalmUser", &Settings::lastHandheldUser},
    {kExport, "LastPalmUser_ID", &Settings::lastHandheldUserId},
    {kExport, "LastPalmUserKurz", &Settings::lastHandheldUserShort},
    {kExport, "ShowPrivateTermine", &Settings::showPrivate},
    {kExport, "PrivateTermineName", &Settings::privateName},
    {kExport, "ShowAlteEintage", &Settings::showOldEntries},
    {kExport, "AlteEintage", &Settings::oldEntryDays},
    {kExport, "ExportDBFile", &Settings::exportDataFile},
    {kExport, "NeueEintage", &Settings::newEntryDays},
    {kExport, "JahrTermineExport", &Settings::yearlyExport},
    {kExport, "PrivateTermineExport", &Settings::privateExport},
    {kExport, "ExportAllUsers", &Settings::exportAllUsers},
};

void defaultIfEmpty(std::string& value, const char* fallback) {
    if (value.empty()) {
        value = fallback;
    }
}

// Upper case in Windows-1252, the code page of the names: "ü" (0xFC) becomes "Ü" (0xDC).
char upperWindows1252(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters a to z and the bytes 0xE0 to 0xFE lie 0x20 above their capitals; 0xF7 is left out of
    // that shift.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
        return static_cast<char>(byte - 0x20);
    }
    switch (byte) {
        case 0x9A:
            return static_cast<char>(0x8A);
        case 0x9C:
            return static_cast<char>(0x8C);
        case 0x9E:
            return static_cast<char>(0x8E);
        case 0xFF:
            return static_cast<char>(0x9F);
        default:
            return c;
    }
}

// "Anna Beispiel" gives "ABE": the first letter and the two after the first blank; a name
// without a blank gives its first letter twice and then its second.
std::string initialsOf(const std::string& user) {
    const std::size_t blank = user.find(' ');
    // Without a blank, the second and third picks fall on positions 0 and 1, so "Anna" gives
    // "AAN". Positions past the end are skipped: "Anna " gives only "A", and an empty name gives
    // nothing.
    const std::size_t second = blank == std::string::npos ? 0 : blank + 1;
    std::string initials;
    for (const std::size_t pos : {std::size_t{0}, second, second + 1}) {
        if (pos < user.size()) {
            initials += upperWindows1252(user[pos]);
        }
    }
    return initials;
}

// Trailing blanks and separators go; a lone root stays.
void trimDirectory(std::string& directory) {
    // The root check keeps "/" itself; "dir/sub/ " becomes "dir/sub" and "C:\" becomes "C:".
    while (!directory.empty() && directory != "/" &&
           (directory.back() == ' ' || directory.back() == '\\' || directory.back() == '/')) {
        directory.pop_back();
    }
}

std::string afterLastSemicolon(const std::string& text) {
    // The member text "Anna Beispiel;ABE" gives "ABE"; a text without a semicolon comes back
    // whole.
    const std::size_t semicolon = text.rfind(';');
    return semicolon == std::string::npos ? text : text.substr(semicolon + 1);
}

std::string lastThree(const std::string& text) {
    // Without a reference list, the last three characters of a member text stand for its short
    // name: "Anna Beispiel;ABE" gives "ABE".
    return text.size() <= 3 ? text : text.substr(text.size() - 3);
}

std::string memberText(const Employee& employee) {
    return employee.displayName + ";" + employee.shortName;
}

bool isControlCharacter(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool isMemberValueName(const std::string& name) {
    // Only names made of digits alone, such as "12", count as members; other values below the
    // group key survive ClearGroup.
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

Settings::Settings()
    : registryRoot("SOFTWARE\\KESTRANE\\TAMBRELL\\"), groupEmployees(TraceLog::none()) {}

void Settings::ReadValue(std::string_view subKey, std::string_view valueName, std::string& field) {
    std::string value;
    RegistryKey key;
    // The field keeps its value when the key or the value is missing; a value whose size could be
    // asked but whose read then failed replaces it with empty text.
    if (key.ReadString(HKEY_LOCAL_MACHINE, registryRoot + std::string(subKey), valueName, value)) {
        field = value;
    }
}

bool Settings::WriteValue(std::string_view subKey, std::string_view valueName,
                          std::string_view text) {
    return RegistryKey::WriteString(HKEY_LOCAL_MACHINE, registryRoot + std::string(subKey),
                                    valueName, text);
}

void Settings::LoadAll() {
    // Order matters: the stored values and the language come first, defaults then fill what stayed
    // empty, and the derived fields build on the filled ones.
    readAllValues();
    LanguageOffset();
    applyDefaults();
    if (lastHandheldUser.empty()) {
        lastHandheldUser = calendarUser;
    }
    if (lastHandheldUserShort.empty() && !lastHandheldUser.empty()) {
        lastHandheldUserShort = initialsOf(lastHandheldUser);
    }
    defaultIfEmpty(group, "tambrell");
    if (workingDirectory.empty()) {
        workingDirectory = importDirectory;
    }
    // Reached only when both directories are empty; the fallback then sets both to the same
    // folder, or leaves them empty when none is registered.
    if (workingDirectory.empty()) {
        fallBackOnHotSyncFolder();
    }
    // An unstored value gets "0", and SaveAll then writes every stored value, the defaults filled
    // so far included, so that later loads find them.
    if (exportAllUsers.empty()) {
        exportAllUsers = "0";
        SaveAll();
    }
    trimDirectory(importDirectory);
    trimDirectory(workingDirectory);
    groupDirectory = importDirectory;
    composeGroupFilePath();
}

void Settings::readAllValues() {
    for (const StoredValue& value : kStoredValues) {
        ReadValue(value.subKey, value.name, this->*value.field);
    }
}

void Settings::applyDefaults() {
    defaultIfEmpty(showPrivate, "2");
    defaultIfEmpty(showOldEntries, "1");
    defaultIfEmpty(exportDataFile, "0");
    defaultIfEmpty(oldEntryDays, "10");
    defaultIfEmpty(newEntryDays, "365");
    defaultIfEmpty(yearlyExport, "0");
    defaultIfEmpty(privateExport, "1");
}

void Settings::fallBackOnHotSyncFolder() {
    std::string hotSyncFolder;
    RegistryKey key;
    key.ReadString(HKEY_CURRENT_USER, kHotSyncCore, "Path", hotSyncFolder);
    importDirectory = hotSyncFolder;
    workingDirectory = hotSyncFolder;
}

void Settings::SaveAll() {
    for (const StoredValue& value : kStoredValues) {
        WriteValue(value.subKey, value.name, this->*value.field);
    }
    WriteValue(kLanguage, "Gewaehlte_Sprache", languageText);
}

std::uint16_t Settings::LanguageOffset() {
    // The registry is read only while the offset is 0xFFFF; afterwards the kept offset is
    // returned. Language 1 gives 1000, 2 gives 2000, and anything above 2 gives 0.
    if (languageOffset == 0xFFFF) {
        ReadValue(kLanguage, "Gewaehlte_Sprache", languageText);
        const auto language = static_cast<std::uint16_t>(parseDecimal(languageText));
        languageOffset = static_cast<std::uint16_t>(language > 2 ? 0 : language * 1000);
    }
    return languageOffset;
}

void Settings::ResolveGroupDirectory(bool copy) {
    // The import directory serves when it holds a readable group file, or when neither directory
    // holds any; otherwise the working directory is used.
    const bool importServes =
        !readableImportFiles().empty() ||
        (findFiles(importDirectory, "*.db").empty() && findFiles(workingDirectory, "*.db").empty());
    groupDirectory = importServes ? importDirectory : workingDirectory;
    if (copy) {
        CopyGroupFiles();
    }
    composeGroupFilePath();
}

void Settings::CopyGroupFiles() const {
    for (const std::string& name : readableImportFiles()) {
        copyGroupFile(name);
    }
}

std::vector<std::string> Settings::readableImportFiles() const {
    std::vector<std::string> names;
    for (const DirectoryEntry& file : findFiles(importDirectory, "*.db")) {
        // A file counts only when it can be opened for reading now; files that exist but cannot be
        // opened are neither chosen nor copied.
        if (File::open(joinPath(importDirectory, file.name), "rb") != nullptr) {
            names.push_back(file.name);
        }
    }
    return names;
}

void Settings::composeGroupFilePath() {
    groupFilePath = hasUsableGroupName() ? joinPath(groupDirectory, group + ".db") : std::string();
}

bool Settings::isUsableGroupName(std::string_view name) {
    // Rules out blank names, separators and "..", so that the group's files stay in
    // groupDirectory, and keeps the name short enough that the longest derived file name, the name
    // plus 21 characters, fits within NAME_MAX.
    return name.find_first_not_of(' ') != std::string_view::npos &&
           name.size() <= NAME_MAX - kLongestGroupFileSuffix &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), isControlCharacter);
}

std::string Settings::printableGroupName() const {
    std::string shown = group;
    std::replace_if(shown.begin(), shown.end(), isControlCharacter, '?');
    return shown;
}

void Settings::copyGroupFile(const std::string& name) const {
    const std::string source = joinPath(importDirectory, name);
    const std::string target = joinPath(workingDirectory, name);
    // With one folder for both, or a link between them, the copy would be the file itself:
    // replacing it would undo what another program wrote meanwhile and ignore its hold.
    if (isSameFile(source, target)) {
        return;
    }
    // Held for writing as the copy would open it: a target that another program holds is left
    // alone, and nobody starts writing it while the copy goes in.
    const auto held = fileExists(target) ? File::open(target, "rb+") : nullptr;
    if (fileExists(target) && held == nullptr) {
        return;
    }
    const auto input = File::open(source, "rb");
    if (input == nullptr) {
        return;
    }
    // Nobody ever reads half a group file: the copy is written beside the target and renamed
    // over it, keeping the target's mode and owner.
    const auto copy = TemporaryFile::create(target, target + ".copy.tmp");
    // Any failed step leaves the target as it was; the result of the rename is not reported.
    if (copy != nullptr && copy->writeAllOf(*input) && copy->finish()) {
        static_cast<void>(copy->moveTo(target));
    }
}

std::string Settings::groupKey() const {
    return std::string(kExport) + "\\" + group;
}

void Settings::LoadGroup(const EmployeeList* reference) {
    if (!hasUsableGroupName()) {
        return;
    }
    // The values "1", "2" and so on are read until the first missing number, so a gap ends the
    // list.
    for (int i = 1;; ++i) {
        std::string text;
        RegistryKey key;
        if (!key.ReadString(HKEY_LOCAL_MACHINE, registryRoot + groupKey(), std::to_string(i),
                            text)) {
            return;
        }
        Employee member;
        if (reference == nullptr) {
            member.shortName = lastThree(text);
        } else {
            const Employee* known = reference->findByShortName(afterLastSemicolon(text));
            if (known == nullptr) {
                // A member unknown to the reference is skipped, but the count goes on to the next
                // number.
                continue;
            }
            member.shortName = known->shortName;
            member.displayName = known->displayName;
            member.fullName = known->fullName;
        }
        groupEmployees.add(std::move(member), true);
    }
}

void Settings::AddGroupMember(std::string_view shortName, int position,
                              const EmployeeList& reference) {
    if (!hasUsableGroupName()) {
        return;
    }
    // An unknown short name writes nothing; a known one stores the reference's display and short
    // names at `position`.
    if (const Employee* known = reference.findByShortName(shortName)) {
        WriteValue(groupKey(), std::to_string(position), memberText(*known));
    }
}

void Settings::SaveGroup() {
    if (!hasUsableGroupName()) {
        return;
    }
    // Writes positions 1 to size; values numbered above the size are left as they were until
    // ClearGroup removes them.
    for (std::size_t k = 0; k < groupEmployees.size(); ++k) {
        WriteValue(groupKey(), std::to_string(k + 1), memberText(*groupEmployees.get(k)));
    }
}

void Settings::ClearGroup() {
    if (!hasUsableGroupName()) {
        return;
    }
    // Every numbered value goes, not only as many as one list held: a longer list saved earlier
    // would otherwise come back behind a shorter one that is later extended.
    std::vector<std::string> names;
    RegistryKey key;
    // The names are listed before the key is opened for deleting; a missing key stops both.
    if (!RegistryKey::ValueNames(HKEY_LOCAL_MACHINE, registryRoot + groupKey(), names) ||
        !key.Open(HKEY_LOCAL_MACHINE, registryRoot + groupKey())) {
        return;
    }
    for (const std::string& name : names) {
        if (isMemberValueName(name)) {
            key.DeleteValue(name);
        }
    }
    key.Close();
}

void Settings::ClearGroupList() {
    groupEmployees.clear();
}

void Settings::Dump(int mode) {
    const auto log = TraceLog::open(logPath, false);
    if (!log->enabled()) {
        return;
    }
    // Mode 0 writes the registry root as a header, mode 1 writes one line per group member, and
    // any other mode writes nothing.
    if (mode == 0) {
        log->write("\n\nREGISTRY: " + registryRoot + "\n\n");
        return;
    }
    if (mode != 1) {
        return;
    }
    for (std::size_t i = 0; i < groupEmployees.size(); ++i) {
        const Employee& e = *groupEmployees.get(i);
        log->write(e.shortName + ", " + e.displayName + ", " + e.fullName + ", \n");
    }
}

}  // namespace tambrell
