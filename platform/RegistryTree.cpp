// The calls on whole trees of keys: batches of changes and listings.

#include <iterator>
#include <memory>

#include "platform/Registry.h"
#include "platform/RegistryCall.h"
#include "platform/RegistryKeyName.h"
#include "platform/RegistryPath.h"
#include "platform/RegistryStore.h"

namespace tambrell {

namespace {

using Access = RegistryStore::Access;

RegistryStatus unknownHive() {
    return failRegistryCall(kRegistryInvalidArgument, "an unknown hive");
}

RegistryStatus applyChange(RegistryStore& store, const RegistryChange& change) {
    if (!isKnownHive(change.hive)) {
        return unknownHive();
    }
    const std::optional<std::string_view> path = normalizeKeyPath(change.keyPath);
    if (!path) {
        return invalidKeyPath(change.keyPath);
    }
    switch (change.kind) {
        case RegistryChange::Kind::CreateKey:
            store.createKey(change.hive, *path);
            return kRegistrySuccess;
        case RegistryChange::Kind::DeleteTree:
            // A hive always exists, so a batch that deletes one is mistaken.
            if (path->empty()) {
                return failRegistryCall(
                    kRegistryInvalidArgument,
                    "cannot delete the hive " + registryKeyName(change.hive, {}));
            }
            store.deleteTree(change.hive, *path, false);
            return kRegistrySuccess;
        case RegistryChange::Kind::SetValue:
            if (!checkValueData(change.type, change.data)) {
                return kRegistryInvalidArgument;
            }
            // As an imported .reg file does, a value brings its key into being.
            store.createKey(change.hive, *path);
            store.setValue(change.hive, *path, change.valueName, change.type, change.data);
            return kRegistrySuccess;
        case RegistryChange::Kind::DeleteValue:
            store.deleteValue(change.hive, *path, change.valueName);
            return kRegistrySuccess;
    }
    return failRegistryCall(kRegistryInvalidArgument, "an unknown kind of change");
}

std::vector<RegistryHive> hivesToList(std::optional<RegistryHive> hive) {
    if (hive) {
        return {*hive};
    }
    return {RegistryHive::LocalMachine, RegistryHive::CurrentUser, RegistryHive::ClassesRoot};
}

}  // namespace

RegistryStatus RegApplyChanges(const std::vector<RegistryChange>& changes) {
    return runRegistryCall(Access::Create, [&](const std::string& storePath) {
        const std::unique_ptr<RegistryStore> store = RegistryStore::open(storePath, Access::Create);
        for (const RegistryChange& change : changes) {
            const RegistryStatus status = applyChange(*store, change);
            if (status != kRegistrySuccess) {
                return status;
            }
        }
        store->commit();
        return kRegistrySuccess;
    });
}

RegistryStatus RegListTree(std::optional<RegistryHive> hive, std::string_view keyPath,
                           std::vector<RegistryKeyContents>& result) {
    result.clear();
    return runRegistryCall(Access::Read, [&](const std::string& storePath) {
        if (hive && !isKnownHive(*hive)) {
            return unknownHive();
        }
        const std::optional<std::string_view> path = normalizeKeyPath(keyPath);
        if (!path) {
            return invalidKeyPath(keyPath);
        }
        const std::unique_ptr<RegistryStore> store = RegistryStore::open(storePath, Access::Read);
        std::vector<RegistryKeyContents> listed;
        for (const RegistryHive each : hivesToList(hive)) {
            if (const std::optional<std::string> created = store->findKey(each, *path)) {
                std::vector<RegistryKeyContents> tree = store->listTree(each, *created);
                std::move(tree.begin(), tree.end(), std::back_inserter(listed));
            }
        }
        if (listed.empty()) {
            return failRegistryCall(kRegistryNotFound,
                                    storePath + ": " + std::string(*path) + " not found in " +
                                        (hive ? registryKeyName(*hive, {}) : "any hive"));
        }
        result = std::move(listed);
        return kRegistrySuccess;
    });
}

}  // namespace tambrell
