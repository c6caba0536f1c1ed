#include "platform/Registry.h"

#include <memory>

#include "platform/RegistryCall.h"
#include "platform/RegistryKeyName.h"
#include "platform/RegistryPath.h"
#include "platform/RegistryStore.h"

namespace tambrell {

struct RegistryKeyHandle {
    RegistryHive hive;
    std::string path;  // as created; empty for a hive's root
};

namespace {

RegistryKeyHandle localMachineRoot{RegistryHive::LocalMachine, {}};
RegistryKeyHandle currentUserRoot{RegistryHive::CurrentUser, {}};
RegistryKeyHandle classesRootRoot{RegistryHive::ClassesRoot, {}};

using Access = RegistryStore::Access;

HKEY rootKey(RegistryHive hive) {
    switch (hive) {
        case RegistryHive::CurrentUser:
            return &currentUserRoot;
        case RegistryHive::ClassesRoot:
            return &classesRootRoot;
        case RegistryHive::LocalMachine:
            break;
    }
    return &localMachineRoot;
}

bool isPredefined(HKEY key) {
    return key == &localMachineRoot || key == &currentUserRoot || key == &classesRootRoot;
}

// A handle outlives the deletion of its key; the calls on it then find nothing.
bool keyExists(RegistryStore& store, HKEY key) {
    return store.findKey(key->hive, key->path).has_value();
}

std::optional<std::string> keyPathBelow(HKEY parent, std::string_view subKey) {
    const std::optional<std::string_view> normalized = normalizeKeyPath(subKey);
    if (!normalized) {
        return std::nullopt;
    }
    return joinKeyPath(parent->path, *normalized);
}

RegistryStatus valueNotFound(const std::string& storePath, HKEY key, std::string_view name) {
    return failRegistryCall(kRegistryNotFound,
                            storePath + ": value \"" + std::string(name) + "\" of " +
                                registryKeyName(key->hive, key->path) + " not found");
}

// Opens or creates the key below `parent` and puts its handle into `result`.
RegistryStatus openKey(HKEY parent, std::string_view subKey, HKEY* result, Access access) {
    return runRegistryCall(access, [&](const std::string& storePath) {
        if (result != nullptr) {
            *result = nullptr;
        }
        if (parent == nullptr || result == nullptr) {
            return nullRegistryArgument();
        }
        std::optional<std::string> path = keyPathBelow(parent, subKey);
        if (!path) {
            return invalidKeyPath(subKey);
        }
        // Every handle to a hive's root is the predefined one, which closing leaves alone.
        if (path->empty()) {
            *result = rootKey(parent->hive);
            return kRegistrySuccess;
        }
        const std::unique_ptr<RegistryStore> store = RegistryStore::open(storePath, access);
        if (!keyExists(*store, parent)) {
            return keyNotFound(storePath, parent->hive, parent->path);
        }
        std::optional<std::string> created = access == Access::Read
                                                 ? store->findKey(parent->hive, *path)
                                                 : store->createKey(parent->hive, *path);
        if (!created) {
            return keyNotFound(storePath, parent->hive, *path);
        }
        // Made before the commit, so that a failure leaves the key uncreated.
        auto handle = std::make_unique<RegistryKeyHandle>(
            RegistryKeyHandle{parent->hive, std::move(*created)});
        store->commit();
        *result = handle.release();
        return kRegistrySuccess;
    });
}

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = &localMachineRoot;
const HKEY HKEY_CURRENT_USER = &currentUserRoot;
const HKEY HKEY_CLASSES_ROOT = &classesRootRoot;

HKEY RegHiveKey(RegistryHive hive) {
    switch (hive) {
        case RegistryHive::CurrentUser:
            return HKEY_CURRENT_USER;
        case RegistryHive::ClassesRoot:
            return HKEY_CLASSES_ROOT;
        case RegistryHive::LocalMachine:
            break;
    }
    return HKEY_LOCAL_MACHINE;
}

RegistryStatus RegOpenKey(HKEY parent, std::string_view subKey, HKEY* result) {
    return openKey(parent, subKey, result, Access::Read);
}

RegistryStatus RegCreateKey(HKEY parent, std::string_view subKey, HKEY* result) {
    return openKey(parent, subKey, result, Access::Create);
}

RegistryStatus RegCloseKey(HKEY key) {
    if (key == nullptr) {
        return failRegistryCall(kRegistryInvalidArgument, "a null key handle");
    }
    if (!isPredefined(key)) {
        delete key;
    }
    clearRegistryError();
    return kRegistrySuccess;
}

RegistryStatus RegQueryValueEx(HKEY key, std::string_view valueName, std::uint32_t* type,
                               std::string* data, std::size_t* size) {
    return runRegistryCall(Access::Read, [&](const std::string& storePath) {
        if (key == nullptr) {
            return nullRegistryArgument();
        }
        const std::unique_ptr<RegistryStore> store = RegistryStore::open(storePath, Access::Read);
        if (!keyExists(*store, key)) {
            return keyNotFound(storePath, key->hive, key->path);
        }
        std::optional<RegistryValue> value = store->findValue(key->hive, key->path, valueName);
        if (!value) {
            return valueNotFound(storePath, key, valueName);
        }
        if (type != nullptr) {
            *type = value->type;
        }
        if (size != nullptr) {
            *size = value->data.size();
        }
        if (data != nullptr) {
            *data = std::move(value->data);
        }
        return kRegistrySuccess;
    });
}

RegistryStatus RegSetValueEx(HKEY key, std::string_view valueName, std::uint32_t type,
                             std::string_view data) {
    return runRegistryCall(Access::Create, [&](const std::string& storePath) {
        if (key == nullptr) {
            return nullRegistryArgument();
        }
        if (!checkValueData(type, data)) {
            return kRegistryInvalidArgument;
        }
        const std::unique_ptr<RegistryStore> store = RegistryStore::open(storePath, Access::Create);
        if (!keyExists(*store, key)) {
            return keyNotFound(storePath, key->hive, key->path);
        }
        store->setValue(key->hive, key->path, valueName, type, data);
        store->commit();
        return kRegistrySuccess;
    });
}

RegistryStatus RegDeleteValue(HKEY key, std::string_view valueName) {
    return runRegistryCall(Access::Change, [&](const std::string& storePath) {
        if (key == nullptr) {
            return nullRegistryArgument();
        }
        const std::unique_ptr<RegistryStore> store = RegistryStore::open(storePath, Access::Change);
        if (!keyExists(*store, key)) {
            return keyNotFound(storePath, key->hive, key->path);
        }
        if (!store->deleteValue(key->hive, key->path, valueName)) {
            return valueNotFound(storePath, key, valueName);
        }
        store->commit();
        return kRegistrySuccess;
    });
}

// As with Windows, an empty `subKey` empties `parent` and keeps it.
RegistryStatus RegDeleteTree(HKEY parent, std::string_view subKey) {
    return runRegistryCall(Access::Change, [&](const std::string& storePath) {
        if (parent == nullptr) {
            return nullRegistryArgument();
        }
        const std::optional<std::string> path = keyPathBelow(parent, subKey);
        if (!path) {
            return invalidKeyPath(subKey);
        }
        const std::unique_ptr<RegistryStore> store = RegistryStore::open(storePath, Access::Change);
        if (!keyExists(*store, parent)) {
            return keyNotFound(storePath, parent->hive, parent->path);
        }
        if (!store->findKey(parent->hive, *path)) {
            return keyNotFound(storePath, parent->hive, *path);
        }
        store->deleteTree(parent->hive, *path, *path == parent->path);
        store->commit();
        return kRegistrySuccess;
    });
}

RegistryStatus RegCheckStore() {
    try {
        const auto store = RegistryStore::open(registryStorePath(), Access::Read);
        clearRegistryError();
        return kRegistrySuccess;
    } catch (const std::exception& error) {
        return failRegistryCall(kRegistryStoreFailure, error.what());
    }
}

}  // namespace tambrell
