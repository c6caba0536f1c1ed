#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tambrell {

// How many day appointments a calendar model may hold. A few bytes of an export file or one
// handheld record can stand for millions of day appointments, more than memory holds, so each
// entry is counted before it is expanded: the first entry that would pass the limit stops the
// model for good, and the stop says which record it was and how far the model would have grown.
class AppointmentBudget {
public:
    static constexpr std::uint64_t kDefaultLimit = 10'000'000;
    static constexpr const char* kVariable = "TAMBRELL_MAX_APPOINTMENTS";

    // The limit from TAMBRELL_MAX_APPOINTMENTS (see limitFromEnvironment).
    AppointmentBudget();
    explicit AppointmentBudget(std::uint64_t limit) : limit_(limit) {}

    // A limit as TAMBRELL_MAX_APPOINTMENTS gives it: a whole decimal number from 1 on, nothing
    // before or after it. Anything else is no limit at all.
    [[nodiscard]] static std::optional<std::uint64_t> parseLimit(std::string_view text);
    // The limit that TAMBRELL_MAX_APPOINTMENTS sets. Unset, or set to anything parseLimit does not
    // take, it is the default: a mistyped value must not lift the bound.
    [[nodiscard]] static std::uint64_t limitFromEnvironment();

    // Whether a model that holds `held` day appointments may take `adding` more for the record
    // numbered `record` (from 1). Once it says no, it says no to everything after.
    [[nodiscard]] bool admits(std::size_t record, std::uint64_t held, std::uint64_t adding);

    [[nodiscard]] std::uint64_t limit() const { return limit_; }
    [[nodiscard]] bool stopped() const { return stop_.has_value(); }
    // Why the model stopped, naming the record and the count it would have reached; empty while
    // it has not stopped.
    [[nodiscard]] std::string stopReason() const;

private:
    struct Stop {
        std::size_t record;
        std::uint64_t wouldHold;
    };

    std::uint64_t limit_;
    std::optional<Stop> stop_;
};

}  // namespace tambrell
