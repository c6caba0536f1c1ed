#include "conduit/data/AppointmentBudget.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

using test::ScopedEnvironment;

TEST(AppointmentBudgetTest, TheVariableTakesAWholeNumberFromOneOnAndNothingElse) {
    const struct {
        std::optional<std::string> variable;
        std::uint64_t limit;
    } cases[] = {
        {std::nullopt, 10'000'000},
        {"1", 1},
        {"250000", 250'000},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", 10'000'000},
        {"0", 10'000'000},
        {"-5", 10'000'000},
        {"+5", 10'000'000},
        {" 5", 10'000'000},
        {"5 ", 10'000'000},
        {"5e6", 10'000'000},
        {"", 10'000'000},
        {"many", 10'000'000},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment variable("TAMBRELL_MAX_APPOINTMENTS", c.variable);
        EXPECT_EQ(AppointmentBudget().limit(), c.limit) << c.variable.value_or("(unset)");
    }
}

TEST(AppointmentBudgetTest, AdmitsUpToTheLimitAndNothingOnceItStopped) {
    AppointmentBudget budget(100);
    EXPECT_TRUE(budget.admits(1, 0, 60));
    EXPECT_TRUE(budget.admits(2, 60, 40)) << "exactly the limit";
    EXPECT_FALSE(budget.stopped());
    EXPECT_EQ(budget.stopReason(), "");

    EXPECT_FALSE(budget.admits(3, 100, 1));
    EXPECT_TRUE(budget.stopped());
    EXPECT_FALSE(budget.admits(4, 0, 0)) << "a stopped model takes nothing more";
    EXPECT_EQ(budget.stopReason(),
              "record 3 would bring the model to 101 day appointments, more than the 100 it may "
              "hold (TAMBRELL_MAX_APPOINTMENTS)");
}

TEST(AppointmentBudgetTest, CountsNearTheirLargestDoNotWrap) {
    AppointmentBudget huge(UINT64_MAX);
    EXPECT_FALSE(huge.admits(7, UINT64_MAX - 1, 2));
    EXPECT_NE(huge.stopReason().find("to 18446744073709551615 day"), std::string::npos)
        << huge.stopReason();

    AppointmentBudget small(10);
    EXPECT_FALSE(small.admits(1, 11, 0)) << "a model already past the limit";
    AppointmentBudget other(10);
    EXPECT_FALSE(other.admits(1, 5, UINT64_MAX));
}

}  // namespace
}  // namespace tambrell
