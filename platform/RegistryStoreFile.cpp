#include "platform/RegistryStoreFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/Registry.h"
#include "platform/RegistryStore.h"

namespace tambrell {

namespace {

RegistryStoreError systemError(const std::string& path, int error) {
    return RegistryStoreError(path + ": " + std::generic_category().message(error));
}

void createFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) == 0) {
            // As with the file: private whatever the umask left.
            if (chmod(part.c_str(), 0700) != 0) {
                throw systemError(part, errno);
            }
        } else if (errno != EEXIST) {
            throw systemError(part, errno);
        }
        if (slash == std::string::npos) {
            return;
        }
    }
}

// Null when the variable is unset or empty.
const char* environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string homeFolder() {
    if (const char* home = environmentValue("HOME")) {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::string buffer(16 * 1024, '\0');
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    return found->pw_dir;
}

std::string configFolder() {
    // The XDG rules say to ignore a relative XDG_CONFIG_HOME.
    const char* xdg = environmentValue("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    return homeFolder() + "/.config";
}

}  // namespace

std::string registryStorePath() {
    if (const char* path = environmentValue("TAMBRELL_REGISTRY")) {
        return path;
    }
    return configFolder() + "/tambrell/registry.sqlite";
}

bool registryStoreFileExists(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        throw systemError(path, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        throw systemError(path, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        throw RegistryStoreError(path + ": not a regular file");
    }
    return true;
}

// Made here rather than by SQLite, which would give the file the permissions the umask leaves.
void createRegistryStoreFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash != 0) {
        createFolders(path.substr(0, slash));
    }
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        if (errno != EEXIST) {
            throw systemError(path, errno);
        }
        return;
    }
    // A umask such as 0277 would otherwise leave the store unwritable for its owner.
    const int error = fchmod(descriptor, 0600) == 0 ? 0 : errno;
    ::close(descriptor);
    if (error != 0) {
        throw systemError(path, error);
    }
}

}  // namespace tambrell
