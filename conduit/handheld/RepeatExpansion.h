#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "conduit/data/CalendarDate.h"
#include "conduit/data/DateWindow.h"

namespace tambrell {

struct DatebookRecord;

// A day on which a record falls: one appointment of `days` days from `date`. `limit` is the last
// day the record's rule allows, where the rule has one.
struct Occurrence {
    CalendarDate date;
    std::optional<CalendarDate> limit;
    std::uint16_t days = 1;
};

// Turns a handheld calendar record into its occurrences by its repeat rule. Steps of the rule
// that end before the window are passed over without being formed, and the expansion stops after
// the window, so the work follows the occurrences the window holds, not the length of the rule.
// Occurrences near the window's edges may lie outside it; the sink decides.
class RepeatExpansion {
public:
    using Sink = std::function<void(const Occurrence&)>;

    RepeatExpansion(DateWindow window, Sink sink) : window_(window), sink_(std::move(sink)) {}

    void expand(const DatebookRecord& record) const;

private:
    struct Rule;

    void daily(const Rule& rule, bool asOneSpan) const;
    void weekly(const Rule& rule) const;
    void monthly(const Rule& rule) const;
    void yearly(const Rule& rule) const;

    DateWindow window_;
    Sink sink_;
};

}  // namespace tambrell
