#include "tools/HotSyncHost.h"

#include <algorithm>
#include <ostream>

#include "conduit/registration/HotSyncRegistry.h"
#include "platform/Registry.h"
#include "platform/RegistryDword.h"
#include "tools/LoadedConduit.h"

namespace tambrell::tool {

namespace {

const RegistryValue* findValue(const RegistryKeyContents& key, std::string_view name) {
    for (const RegistryValue& value : key.values) {
        if (std::equal(value.name.begin(), value.name.end(), name.begin(), name.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return &value;
        }
    }
    return nullptr;
}

// A conduit key lies directly below the root; HotSync Manager's own "Core" has no "Conduit".
std::optional<RegisteredConduit> asConduit(const RegistryKeyContents& key) {
    const std::string_view root = hotsync::kPilotDesktopRoot;
    if (key.path.size() <= root.size() || key.path.find('\\', root.size()) != std::string::npos) {
        return std::nullopt;
    }
    const RegistryValue* library = findValue(key, "Conduit");
    if (library == nullptr) {
        return std::nullopt;
    }
    RegisteredConduit conduit{key.path.substr(root.size()), library->data};
    const RegistryValue* priority = findValue(key, "Priority");
    if (priority != nullptr && priority->type == REG_DWORD && priority->data.size() == 4) {
        conduit.priority = dwordNumber(priority->data);
    }
    return conduit;
}

// HotSync loads a conduit from its own folder only: a name that would reach elsewhere is refused.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

class ConduitLog {
public:
    explicit ConduitLog(std::ostream& out) : out_(out) {}
    static void write(void* context, const char* line) {
        static_cast<ConduitLog*>(context)->out_ << "  " << line << '\n';
    }

private:
    std::ostream& out_;
};

}  // namespace

HotSyncHost::HotSyncHost(std::string folder, SyncService& handheld, std::string today,
                         bool attended)
    : folder_(std::move(folder)),
      handheld_(handheld),
      today_(std::move(today)),
      attended_(attended) {}

std::vector<RegisteredConduit> HotSyncHost::registeredConduits() {
    std::vector<RegistryKeyContents> keys;
    std::string_view root = hotsync::kPilotDesktopRoot;
    root.remove_suffix(1);
    RegListTree(RegistryHive::CurrentUser, root, keys);
    std::vector<RegisteredConduit> conduits;
    for (const RegistryKeyContents& key : keys) {
        if (std::optional<RegisteredConduit> conduit = asConduit(key)) {
            conduits.push_back(std::move(*conduit));
        }
    }
    std::stable_sort(conduits.begin(), conduits.end(),
                     [](const auto& a, const auto& b) { return a.priority < b.priority; });
    return conduits;
}

HotSyncHost::Counts HotSyncHost::run(std::ostream& log) {
    Counts counts;
    for (const RegisteredConduit& conduit : registeredConduits()) {
        runConduit(conduit, log, counts);
    }
    return counts;
}

void HotSyncHost::runConduit(const RegisteredConduit& conduit, std::ostream& log, Counts& counts) {
    log << "Conduit " << conduit.key << " (" << conduit.library << ")\n";
    if (!isPlainFileName(conduit.library)) {
        log << "  skipped: \"" << conduit.library << "\" is no file name in HotSync's folder\n";
        ++counts.skipped;
        return;
    }
    const std::string path = hotsync::InHotSyncFolder(folder_, conduit.library);
    std::string error;
    const LoadedConduit loaded(path, error);
    if (!loaded.usable()) {
        log << "  skipped: " << error << '\n';
        ++counts.skipped;
        return;
    }
    log << "  " << loaded.name(conduit.key) << '\n';
    ConduitLog conduitLog(log);
    const ConduitHost host{kConduitHostVersion, attended_ ? 0u : unsigned{kConduitUnattended},
                           &handheld_,          today_.empty() ? nullptr : today_.c_str(),
                           &ConduitLog::write,  &conduitLog};
    const int status = loaded.open(host);
    log << "  " << (status == kConduitDone ? "OK" : "failed") << " (status " << status << ")\n";
    ++counts.run;
    counts.failed += status == kConduitDone ? 0 : 1;
}

}  // namespace tambrell::tool
