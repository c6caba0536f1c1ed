#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tambrell {
class SyncService;
}

namespace tambrell::tool {

// A conduit as HotSync finds it: a key below "SOFTWARE\U.S. Robotics\Pilot Desktop\" whose value
// "Conduit" names its library in HotSync Manager's folder.
struct RegisteredConduit {
    std::string key;
    std::string library;
    std::uint32_t priority = 0xFFFFFFFF;  // none given: after every conduit that gives one
};

// One HotSync as HotSync Manager runs it: every registered conduit in turn, each loaded from
// HotSync Manager's folder and handed the handheld, with a log of what each did.
class HotSyncHost {
public:
    struct Counts {
        int run = 0;
        int failed = 0;
        int skipped = 0;
    };

    // `today` is "DD.MM.YYYY", or empty for the conduits' own today. Attended, the conduits may
    // show their windows; else their messages go into the log only.
    HotSyncHost(std::string folder, SyncService& handheld, std::string today, bool attended);

    // The registered conduits, lowest priority number first, then by key.
    [[nodiscard]] static std::vector<RegisteredConduit> registeredConduits();

    // Runs each conduit and writes the HotSync log into `log`.
    Counts run(std::ostream& log);

private:
    void runConduit(const RegisteredConduit& conduit, std::ostream& log, Counts& counts);

    std::string folder_;
    SyncService& handheld_;
    std::string today_;
    bool attended_;
};

}  // namespace tambrell::tool
