#include "conduit/data/RegistryKey.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "TestFiles.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

constexpr const char* kKey = "SOFTWARE\\KESTRANE\\TAMBRELL\\Import";

bool keyExists(HKEY root, std::string_view path) {
    RegistryKey key;
    return key.Open(root, path);
}

TEST(RegistryKeyTest, WriteStringCreatesTheWholePathAndReadStringReadsItBack) {
    test::ScopedRegistry registry;
    EXPECT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kKey, "NotesUser", "J\xFCrgen"));
    std::string text = "old";
    RegistryKey key;
    EXPECT_TRUE(key.ReadString(HKEY_LOCAL_MACHINE, kKey, "notesuser", text));
    EXPECT_EQ(text, "J\xFCrgen");
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "software\\kestrane"));
}

TEST(RegistryKeyTest, ReadingSomethingMissing) {
    test::ScopedRegistry registry;
    ASSERT_TRUE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kKey, "NotesUser", "x"));
    RegistryKey key;
    std::string text = "kept";
    EXPECT_FALSE(key.ReadString(HKEY_LOCAL_MACHINE, kKey, "Missing", text));
    EXPECT_EQ(text, "") << "a missing value empties the text";

    text = "kept";
    EXPECT_FALSE(key.ReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing\\Key", "Value", text));
    EXPECT_EQ(text, "kept") << "a missing key leaves the text alone";
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing")) << "reading creates nothing";
}

TEST(RegistryKeyTest, QueryStringStopsAtTheFirstZeroByte) {
    test::ScopedRegistry registry;
    RegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, "SOFTWARE\\Test"));
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "SOFTWARE\\Test", &raw), kRegistrySuccess);
    ASSERT_EQ(RegSetValueEx(raw, "Zero", REG_SZ, std::string("ab\0cd", 5)), kRegistrySuccess);
    RegCloseKey(raw);
    std::string text;
    EXPECT_TRUE(key.QueryString(text, "Zero"));
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(key.SetString(std::string("xy\0z", 4), "Written"));
    EXPECT_TRUE(key.QueryString(text, "Written"));
    EXPECT_EQ(text, "xy");
}

TEST(RegistryKeyTest, DwordsAndDeletion) {
    test::ScopedRegistry registry;
    const std::uint32_t priority = 3;
    ASSERT_TRUE(RegistryKey::WriteDword(HKEY_CURRENT_USER, "SOFTWARE\\Conduit", "Priority",
                                        &priority, sizeof priority));
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "SOFTWARE\\Conduit", &raw), kRegistrySuccess);
    std::uint32_t type = 0;
    std::string data;
    std::size_t size = 0;
    EXPECT_EQ(RegQueryValueEx(raw, "Priority", &type, &data, &size), kRegistrySuccess);
    RegCloseKey(raw);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(data, std::string("\x03\x00\x00\x00", 4));

    RegistryKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, "SOFTWARE\\Conduit"));
    EXPECT_TRUE(key.DeleteValue("PRIORITY"));
    EXPECT_FALSE(key.DeleteValue("Priority"));
    key.Close();
    key.Close();
}

TEST(RegistryKeyTest, AStoreThatIsNotADatabaseIsNeitherReadNorTouched) {
    test::ScopedRegistry registry;
    test::writeBytes(registry.path(), "this is not a database\n");
    EXPECT_FALSE(RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kKey, "NotesUser", "x"));
    RegistryKey key;
    std::string text = "kept";
    EXPECT_FALSE(key.ReadString(HKEY_LOCAL_MACHINE, kKey, "NotesUser", text));
    EXPECT_EQ(test::readBytes(registry.path()), "this is not a database\n");
}

}  // namespace
}  // namespace tambrell
