#include "conduit/data/CategoryList.h"

#include "conduit/data/DumpText.h"
#include "platform/TraceLog.h"

namespace tambrell {

CategoryList::CategoryList(std::shared_ptr<TraceLog> log) : log_(std::move(log)) {}

const Category* CategoryList::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &categories_[found->second];
}

void CategoryList::addNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (byName_.try_emplace(name, categories_.size()).second) {
            // Ids are 16 bits on the handheld; the list itself is not limited by them.
            categories_.push_back(Category{static_cast<std::uint16_t>(categories_.size()), name});
        }
    }
}

const Category* CategoryList::get(std::size_t index) const {
    return index < categories_.size() ? &categories_[index] : nullptr;
}

void CategoryList::dump(int mode) const {
    if (!log_->enabled()) {
        return;
    }
    if (mode == 0) {
        log_->write(dumpHeader(categories_.size(), "KATEGORIE"));
        return;
    }
    if (mode != 1) {
        return;
    }
    DumpLine line;
    const TraceLog::Batch batch(*log_);
    for (const Category& category : categories_) {
        line.clear();
        line.text(category.name, ", ").number(category.id, "\n");
        log_->write(line.str());
    }
}

}  // namespace tambrell
