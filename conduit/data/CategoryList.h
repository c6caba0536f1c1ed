#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conduit/data/Category.h"
#include "conduit/data/TextIndex.h"

namespace tambrell {

class TraceLog;

// The categories of an export file, numbered by first appearance.
class CategoryList {
public:
    explicit CategoryList(std::shared_ptr<TraceLog> log);

    // The first category of exactly this name, or none.
    [[nodiscard]] const Category* find(std::string_view name) const;
    // Appends each name not yet known, with the list's count as its id.
    void addNames(const std::vector<std::string>& names);
    [[nodiscard]] const Category* get(std::size_t index) const;
    [[nodiscard]] std::size_t size() const { return categories_.size(); }
    // Mode 0 the header with the count, mode 1 one line per category.
    void dump(int mode) const;

private:
    std::shared_ptr<TraceLog> log_;
    std::vector<Category> categories_;
    TextIndex byName_;
};

}  // namespace tambrell
