// Reads the input as a REGEDIT4 file the way `tambrell reg import` does, applies the changes to a
// small in-memory registry of its own (never the store), writes that registry as `reg export`
// would and checks that the text reads back to the same registry.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/RegeditParser.h"
#include "platform/RegeditWriter.h"
#include "platform/Registry.h"

namespace {

using tambrell::RegistryChange;
using tambrell::RegistryHive;
using tambrell::RegistryKeyContents;
using tambrell::RegistryValue;

// Fuzz builds may define NDEBUG, which would silence assert.
void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property violated: %s\n", property);
        __builtin_trap();
    }
}

std::string folded(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

// Keys and values found without regard to case, each keeping the case it was created with, as
// the store keeps them; a key's path is its parent's path and its own name.
class Model {
public:
    // Like the store's hives, whose roots always exist.
    Model() {
        for (const RegistryHive hive :
             {RegistryHive::LocalMachine, RegistryHive::CurrentUser, RegistryHive::ClassesRoot}) {
            keys_[{hive, std::string()}];
        }
    }

    // A value line follows the [KEY] line of its key, so create() only finds the key there.
    void apply(const RegistryChange& change) {
        switch (change.kind) {
            case RegistryChange::Kind::CreateKey:
                create(change.hive, change.keyPath);
                break;
            case RegistryChange::Kind::DeleteTree:
                deleteTree(change.hive, change.keyPath);
                break;
            case RegistryChange::Kind::SetValue:
                setValue(change);
                break;
            case RegistryChange::Kind::DeleteValue:
                create(change.hive, change.keyPath).erase(folded(change.valueName));
                break;
        }
    }

    [[nodiscard]] std::vector<RegistryKeyContents> list() const {
        std::vector<RegistryKeyContents> keys;
        for (const auto& [id, key] : keys_) {
            RegistryKeyContents contents{id.first, key.path, {}};
            for (const auto& [name, value] : key.values) {
                contents.values.push_back(value);
            }
            keys.push_back(std::move(contents));
        }
        return keys;
    }

private:
    using Values = std::map<std::string, RegistryValue>;
    struct Key {
        std::string path;
        Values values;
    };
    using KeyId = std::pair<RegistryHive, std::string>;

    Values& create(RegistryHive hive, std::string_view path) {
        std::size_t start = 0;
        Key* key = &keys_[{hive, std::string()}];
        while (start < path.size()) {
            const std::size_t end = std::min(path.find('\\', start), path.size());
            const std::string_view part = path.substr(start, end - start);
            Key& next = keys_[{hive, folded(path.substr(0, end))}];
            if (next.path.empty()) {
                next.path =
                    key->path.empty() ? std::string(part) : key->path + '\\' + std::string(part);
            }
            key = &next;
            start = end + 1;
        }
        return key->values;
    }

    void deleteTree(RegistryHive hive, std::string_view path) {
        const std::string id = folded(path);
        std::erase_if(keys_, [&](const auto& entry) {
            const std::string& other = entry.first.second;
            return entry.first.first == hive &&
                   (other == id || (other.size() > id.size() && other.starts_with(id) &&
                                    other[id.size()] == '\\'));
        });
    }

    void setValue(const RegistryChange& change) {
        Values& values = create(change.hive, change.keyPath);
        RegistryValue& value =
            values.try_emplace(folded(change.valueName), RegistryValue{change.valueName, {}, {}})
                .first->second;
        value.type = change.type;
        value.data = change.data;
    }

    std::map<KeyId, Key> keys_;
};

bool sameValues(const std::vector<RegistryValue>& a, const std::vector<RegistryValue>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.name == y.name && x.type == y.type && x.data == y.data;
    });
}

bool sameKeys(const std::vector<RegistryKeyContents>& a,
              const std::vector<RegistryKeyContents>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.hive == y.hive && x.path == y.path && sameValues(x.values, y.values);
    });
}

bool parse(std::string_view text, Model& model) {
    std::vector<RegistryChange> changes;
    tambrell::RegeditError error;
    if (!tambrell::parseRegedit(text, changes, error)) {
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        check(error.line >= 1 && error.line <= lines + 1, "a fault names a line of the text");
        check(!error.reason.empty(), "a fault gives a reason");
        return false;
    }
    for (const RegistryChange& change : changes) {
        model.apply(change);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Model imported;
    if (!parse(input, imported)) {
        return 0;
    }
    std::string text;
    std::string reason;
    check(tambrell::formatRegedit(imported.list(), text, reason),
          "every key and value read can be written");
    Model reread;
    check(parse(text, reread), "a written text reads back");
    check(sameKeys(reread.list(), imported.list()),
          "a written text reads back to the same keys and values");
    std::string again;
    check(tambrell::formatRegedit(reread.list(), again, reason) && again == text,
          "writing what was read back gives the same text");
    return 0;
}
