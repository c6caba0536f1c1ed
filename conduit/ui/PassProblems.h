#pragma once

namespace tambrell {

// The interface texts of the problems a pass or a synchronisation reports, beside the conduit
// messages 601 and 602.
inline constexpr int kTooManyCategories = 603;
inline constexpr int kDatabaseRefused = 604;
inline constexpr int kTooManyEmployeeRecords = 605;
inline constexpr int kTooManyAppointments = 606;
inline constexpr int kGroupFileNotWritable = 607;
inline constexpr int kOverTheBudget = 608;
inline constexpr int kGroupNameUnusable = 609;
inline constexpr int kHandheldUserUnreadable = 610;
inline constexpr int kCalendarUnreadable = 611;
inline constexpr int kNotWrittenBack = 612;
inline constexpr int kUnknownAction = 613;

}  // namespace tambrell
