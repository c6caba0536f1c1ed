#include "install/uninstall/UninstallLanguage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "conduit/data/RegistryKey.h"
#include "conduit/registration/HotSyncRegistry.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

TEST(UninstallLanguageTest, ReadsTheStoredLanguageAsTheConduitProgramDoes) {
    struct Case {
        std::optional<std::string> stored;
        int expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, 0}, {"0", 0},  {"1", 1}, {"2", 2},  {" 2", 2},
        {"7", 0},          {"-1", 0}, {"", 0},  {"1x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(missing)"));
        test::ScopedRegistry registry;
        if (c.stored) {
            ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, hotsync::kLanguageKey,
                                                 hotsync::kLanguageValue, *c.stored));
        }
        EXPECT_EQ(storedUninstallLanguage(), c.expected);
    }
}

}  // namespace
}  // namespace tambrell
