#pragma once

#include <string>

#include "conduit/registration/ConduitEntryPoints.h"

namespace tambrell::tool {

// A conduit library loaded by the HotSync host, with the entry points the host calls. Unloaded
// again when it goes.
class LoadedConduit {
public:
    // Loads the library at `path`; on failure `error` says why and the conduit cannot be used.
    LoadedConduit(const std::string& path, std::string& error);
    ~LoadedConduit();
    LoadedConduit(const LoadedConduit&) = delete;
    LoadedConduit& operator=(const LoadedConduit&) = delete;

    [[nodiscard]] bool usable() const { return open_ != nullptr; }
    // The conduit's own name; `fallback` when it gives none.
    [[nodiscard]] std::string name(const std::string& fallback) const;
    [[nodiscard]] int open(const ConduitHost& host) const { return open_(&host); }

private:
    void* handle_ = nullptr;
    int (*open_)(const ConduitHost*) = nullptr;
    int (*getName_)(char*, unsigned) = nullptr;
};

}  // namespace tambrell::tool
