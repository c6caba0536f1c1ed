#include "conduit/registration/ConduitReg.h"

#include <gtest/gtest.h>

#include "conduit/data/RegistryKey.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

constexpr const char* kConduitKey = "SOFTWARE\\U.S. Robotics\\Pilot Desktop\\ApplicationTAMBRELL";

std::string stored(const char* valueName) {
    std::string text = "<missing key>";
    RegistryKey key;
    key.ReadString(HKEY_CURRENT_USER, kConduitKey, valueName, text);
    return text;
}

void store(const char* valueName, const char* text) {
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_CURRENT_USER, kConduitKey, valueName, text));
}

TEST(ConduitRegTest, LoadsWithSyncForWhatIsMissingAndCreatesNothing) {
    test::ScopedRegistry registry;
    const ConduitReg fresh;
    EXPECT_EQ(fresh.action, "Sync");
    EXPECT_EQ(fresh.defaultAction, "Sync");
    EXPECT_EQ(stored("Action"), "<missing key>");

    store("action", "Nothing");
    const ConduitReg loaded;
    EXPECT_EQ(loaded.action, "Nothing") << "value names ignore letter case";
    EXPECT_EQ(loaded.defaultAction, "Sync");
}

TEST(ConduitRegTest, SaveWritesActionAndDefaultOnly) {
    test::ScopedRegistry registry;
    ConduitReg conduit;
    conduit.action = "ReadPlus";
    conduit.Save();
    EXPECT_EQ(stored("Action"), "ReadPlus");
    EXPECT_EQ(stored("Default"), "Sync");
    std::vector<RegistryKeyContents> keys;
    ASSERT_EQ(RegListTree(RegistryHive::CurrentUser, kConduitKey, keys), kRegistrySuccess);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].values.size(), 2u);
}

TEST(ConduitRegTest, RevertToDefault) {
    struct Case {
        const char* action;
        const char* defaultAction;
        const char* storedAction;
    };
    const Case cases[] = {
        {"Read", "Sync", "Sync"},
        {"sync", "Sync", "Sync"},
        {"Nothing", "Read", "Read"},
        {"Sync", "Sync", "<missing key>"},
    };
    for (const Case& c : cases) {
        test::ScopedRegistry registry;
        ConduitReg conduit;
        conduit.action = c.action;
        conduit.defaultAction = c.defaultAction;
        conduit.RevertToDefault();
        EXPECT_EQ(conduit.action, c.defaultAction) << c.action;
        EXPECT_EQ(stored("Action"), c.storedAction) << c.action;
    }
}

TEST(ConduitRegTest, AnUnknownActionIsKeptAsItIs) {
    test::ScopedRegistry registry;
    store("Action", "Sometimes");
    ConduitReg conduit;
    EXPECT_EQ(conduit.action, "Sometimes");
    conduit.Save();
    EXPECT_EQ(stored("Action"), "Sometimes");
}

}  // namespace
}  // namespace tambrell
