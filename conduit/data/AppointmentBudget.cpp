/*
 * Counts day appointments against a limit taken from the environment or given directly. The first
 * refusal is kept, and it makes admits refuse every later call.
 */
#include "conduit/data/AppointmentBudget.h"

#include <charconv>
#include <cstdlib>

namespace tambrell {

AppointmentBudget::AppointmentBudget() : limit_(limitFromEnvironment()) {}

std::optional<std::uint64_t> AppointmentBudget::parseLimit(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars rejects a sign, leading spaces and overflow; stop != end rejects "12x"; and "0"
    // is refused as well.
    if (text.empty() || error != std::errc() || stop != end || value == 0) {
        return std::nullopt;
    }
    return value;
}

std::uint64_t AppointmentBudget::limitFromEnvironment() {
    const char* text = std::getenv(kVariable);
    if (text == nullptr) {
        return kDefaultLimit;
    }
    return parseLimit(text).value_or(kDefaultLimit);
}

bool AppointmentBudget::admits(std::size_t record, std::uint64_t held, std::uint64_t adding) {
    // The first stop is kept, so later records never overwrite which record it was.
    if (stop_) {
        return false;
    }
    // Written so that no sum can wrap, whatever the two counts.
    if (held > limit_ || adding > limit_ - held) {
        // With limit 10, held 8 and adding 3, 3 exceeds 2 and the stop records 11. A sum that
        // would wrap is recorded as UINT64_MAX instead.
        const std::uint64_t wouldHold = adding > UINT64_MAX - held ? UINT64_MAX : held + adding;
        stop_ = Stop{record, wouldHold};
        return false;
    }
    return true;
}

std::string AppointmentBudget::stopReason() const {
    if (!stop_) {
        return {};
    }
    return "record " + std::to_string(stop_->record) + " would bring the model to " +
           std::to_string(stop_->wouldHold) + " day appointments, more than the " +
           std::to_string(limit_) + " it may hold (" + kVariable + ")";
}

}  // namespace tambrell
