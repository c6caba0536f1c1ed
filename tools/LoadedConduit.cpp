#include "tools/LoadedConduit.h"

#include <dlfcn.h>

#include <array>

namespace tambrell::tool {

namespace {

template <typename Function>
bool bind(void* handle, const char* symbol, Function& function, const std::string& path,
          std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (function == nullptr) {
        error = path + ": no entry point " + symbol;
    }
    return function != nullptr;
}

}  // namespace

LoadedConduit::LoadedConduit(const std::string& path, std::string& error) {
    // A conduit may leave behind what outlives the call, such as the exit handlers of the libraries
    // it brought in, so it stays in memory once loaded.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : path + ": cannot be loaded";
        return;
    }
    int (*open)(const ConduitHost*) = nullptr;
    if (bind(handle_, "GetConduitName", getName_, path, error) &&
        bind(handle_, "OpenConduit", open, path, error)) {
        open_ = open;
    }
}

LoadedConduit::~LoadedConduit() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

std::string LoadedConduit::name(const std::string& fallback) const {
    std::array<char, 256> buffer{};
    if (getName_(buffer.data(), buffer.size()) != kConduitDone || buffer[0] == '\0') {
        return fallback;
    }
    return buffer.data();
}

}  // namespace tambrell::tool
