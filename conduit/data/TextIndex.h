#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tambrell {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Position of a record in a list by its text key, searchable with a string_view.
using TextIndex = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

}  // namespace tambrell
