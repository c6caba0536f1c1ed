#include "platform/RegistryPath.h"

#include <algorithm>

namespace tambrell {

namespace {

constexpr char kSeparator = '\\';

// Ranks the separator below every other byte, so a parent's "A\B" sorts before its sibling "A-B".
unsigned pathRank(char c) {
    return c == kSeparator ? 0u : static_cast<unsigned char>(c) + 1u;
}

}  // namespace

std::optional<std::string_view> normalizeKeyPath(std::string_view path) {
    const std::size_t first = path.find_first_not_of(kSeparator);
    if (first == std::string_view::npos) {
        return std::string_view();
    }
    path = path.substr(first, path.find_last_not_of(kSeparator) - first + 1);
    if (path.find("\\\\") != std::string_view::npos) {
        return std::nullopt;
    }
    return path;
}

std::string joinKeyPath(std::string_view parent, std::string_view child) {
    if (parent.empty() || child.empty()) {
        return std::string(parent.empty() ? child : parent);
    }
    std::string joined;
    joined.reserve(parent.size() + 1 + child.size());
    joined.append(parent).append(1, kSeparator).append(child);
    return joined;
}

std::string foldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

bool keyPathLess(std::string_view left, std::string_view right) {
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) { return pathRank(a) < pathRank(b); });
}

bool isKnownHive(RegistryHive hive) {
    return hive == RegistryHive::LocalMachine || hive == RegistryHive::CurrentUser ||
           hive == RegistryHive::ClassesRoot;
}

}  // namespace tambrell
