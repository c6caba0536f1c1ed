#include "conduit/data/EmployeeList.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "conduit/data/CategoryList.h"
#include "data/ModelFixtures.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

using Names = std::vector<std::string>;
using test::makeEmployee;
using test::makeRow;
using test::shortNamesOf;

TEST(EmployeeListTest, AddChecksAppendsAndInserts) {
    EmployeeList list(TraceLog::none());
    list.add(makeEmployee("A"), true);
    list.add(makeEmployee("A", "second"), true);
    list.add(makeEmployee("B"), true);
    list.add(makeEmployee("A", "front"), false, 0);
    list.add(makeEmployee("C"), false, 99);
    EXPECT_EQ(shortNamesOf(list), (Names{"A/front", "A/Keine", "B/Keine", "C/Keine"}));
    EXPECT_EQ(list.findByShortName("A")->categoryName, "front") << "the first record counts";
    list.removeAt(0);
    list.removeAt(7);
    EXPECT_EQ(list.findByShortName("A")->categoryName, "Keine");
    EXPECT_EQ(list.findByShortName("a"), nullptr);
    EXPECT_EQ(list.get(3), nullptr);
}

// The record found last is tried first; a change before it must not leave a later record of the
// same short name in its place.
TEST(EmployeeListTest, TheFirstRecordOfAShortNameIsFoundAfterEveryChange) {
    EmployeeList list(TraceLog::none());
    list.add(makeEmployee("X"), false);
    list.add(makeEmployee("A", "one"), false);
    list.add(makeEmployee("A", "two"), false);
    EXPECT_EQ(list.findByShortName("A")->categoryName, "one");
    list.removeAt(0);
    EXPECT_EQ(list.findByShortName("A")->categoryName, "one") << "after a removal before it";
    list.add(makeEmployee("A", "zero"), false, 0);
    EXPECT_EQ(list.findByShortName("A")->categoryName, "zero") << "after an insertion before it";
    list.add(makeEmployee("A", "last"), false);
    EXPECT_EQ(list.findByShortName("A")->categoryName, "zero") << "after adding at the end";
}

TEST(EmployeeListTest, RegistersOncePerCategoryAndOnlyOnce) {
    CategoryList categories(TraceLog::none());
    categories.addNames({"Vertrieb", "Technik", "Labor"});
    EmployeeList list(TraceLog::none());
    list.registerByCategories(categories, makeRow("ABE", {"Technik", "Vertrieb"}));
    list.registerByCategories(categories, makeRow("ABE", {"Labor"}));
    list.registerByCategories(categories, makeRow("BMU", {"Labor", "Technik"}), 0);
    EXPECT_EQ(shortNamesOf(list),
              (Names{"BMU/Technik", "BMU/Labor", "ABE/Technik", "ABE/Vertrieb"}))
        << "at a fixed position later categories stand before earlier ones";
    const Employee& abe = *list.get(2);
    EXPECT_EQ(abe.categoryId, 1);
    EXPECT_EQ(abe.fullName, "Full ABE");
    EXPECT_EQ(abe.displayName, "ABE, Display");
    EXPECT_EQ(*abe.categoryNames, (Names{"Technik", "Vertrieb"}));
    EXPECT_EQ(abe.appointmentCount, 0);
}

TEST(EmployeeListTest, AMissingCategoryTakesThePreviousOne) {
    CategoryList categories(TraceLog::none());
    categories.addNames({"Technik"});
    EmployeeList list(TraceLog::none());
    list.registerByCategories(categories, makeRow("ABE", {"Unbekannt", "Technik", "Fehlt"}));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.get(0)->categoryName, "");
    EXPECT_EQ(list.get(0)->categoryId, kNoCategoryId);
    EXPECT_EQ(list.get(2)->categoryName, "Technik");
    EXPECT_EQ(list.get(2)->categoryId, 0);
}

TEST(EmployeeListTest, RegistersWithoutCategoryOnce) {
    EmployeeList list(TraceLog::none());
    list.registerWithoutCategory(makeRow("ABE", {"Technik", "Vertrieb"}));
    list.registerWithoutCategory(makeRow("ABE", {"Labor"}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.get(0)->categoryName, "Keine");
    EXPECT_EQ(list.get(0)->categoryId, kNoCategoryId);
}

TEST(EmployeeListTest, SortOrdersCategoriesOnlyWithinARunOfOneShortName) {
    EmployeeList list(TraceLog::none());
    for (const auto& [name, category] : {std::pair{"B", "Zoo"},
                                         {"B", "Labor"},
                                         {"A", "Technik"},
                                         {"A", "Labor"},
                                         {"B", "Alpha"},
                                         {"C", "X"}}) {
        list.add(makeEmployee(name, category), false);
    }
    list.sort();
    EXPECT_EQ(shortNamesOf(list),
              (Names{"B/Labor", "B/Zoo", "A/Labor", "A/Technik", "B/Alpha", "C/X"}));
    EXPECT_EQ(list.findByShortName("B")->categoryName, "Labor");
}

TEST(EmployeeListTest, ReorderByGroupBringsMembersFirstInGroupOrder) {
    struct Case {
        const char* name;
        Names records;
        Names group;
        Names expected;
    };
    const Case cases[] = {
        {"members C then A", {"A", "B", "C"}, {"C", "A"}, {"C", "A", "B"}},
        {"others keep the order the swaps leave",
         {"A", "B", "C", "D"},
         {"D"},
         {"D", "B", "C", "A"}},
        {"all records of a member move", {"A", "B", "A", "C"}, {"A"}, {"A", "A", "B", "C"}},
        {"a member not in the list", {"A", "B"}, {"X", "B"}, {"B", "A"}},
        {"empty group", {"A", "B"}, {}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        EmployeeList list(TraceLog::none());
        EmployeeList group(TraceLog::none());
        for (const std::string& name : c.records) {
            list.add(makeEmployee(name, name), false);
        }
        for (const std::string& name : c.group) {
            group.add(makeEmployee(name), true);
        }
        list.reorderByGroup(&group);
        Names order;
        for (std::size_t i = 0; i < list.size(); ++i) {
            order.push_back(list.get(i)->shortName);
        }
        EXPECT_EQ(order, c.expected) << c.name;
    }
}

TEST(EmployeeListTest, DumpsShortAndDetailed) {
    test::TempDir dir;
    CategoryList categories(TraceLog::none());
    categories.addNames({"Vertrieb", "Technik"});
    EmployeeList list(TraceLog::open(dir.file("log.txt"), true));
    list.registerByCategories(categories, makeRow("ABE", {"Vertrieb", "Technik"}));
    list.registerWithoutCategory(makeRow("BMU", {}));
    list.get(0)->appointmentCount = 6;
    list.dump(0);
    list.dump(1);
    list.dump(2);
    EXPECT_EQ(test::readBytes(dir.file("log.txt")),
              "\n\n3 MITARBEITER\n\n"
              "Full ABE, ABE, ABE, Display, [6], Vertrieb  [0]\n"
              "Full ABE, ABE, ABE, Display, [0], Technik  [1]\n"
              "Full BMU, BMU, BMU, Display, [0], Keine  [65535]\n"
              "ABE, Display, Vertrieb  Full ABE, ABE, [6], [0]: -Vertrieb-Technik\n"
              "ABE, Display, Technik  Full ABE, ABE, [0], [1]: -Vertrieb-Technik\n"
              "BMU, Display, Keine  Full BMU, BMU, [0], [65535]: \n");
}

}  // namespace
}  // namespace tambrell
