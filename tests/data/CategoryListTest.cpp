#include "conduit/data/CategoryList.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

TEST(CategoryListTest, IdsFollowFirstAppearanceWhateverTheNames) {
    CategoryList list(TraceLog::none());
    list.addNames({"Zeta", "Alpha"});
    list.addNames({"Alpha", "", "Beta", "alpha"});
    ASSERT_EQ(list.size(), 5u);
    const char* expected[] = {"Zeta", "Alpha", "", "Beta", "alpha"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list.get(i)->name, expected[i]);
        EXPECT_EQ(list.get(i)->id, i);
        EXPECT_EQ(list.find(expected[i]), list.get(i));
    }
    EXPECT_EQ(list.find("ALPHA"), nullptr);
    EXPECT_EQ(list.get(5), nullptr);
}

TEST(CategoryListTest, DumpsHeaderAndEntries) {
    test::TempDir dir;
    CategoryList list(TraceLog::open(dir.file("log.txt"), true));
    list.addNames({"Vertrieb", "Technik"});
    list.dump(0);
    list.dump(1);
    EXPECT_EQ(test::readBytes(dir.file("log.txt")), "\n\n2 KATEGORIE\n\nVertrieb, 0\nTechnik, 1\n");
}

}  // namespace
}  // namespace tambrell
