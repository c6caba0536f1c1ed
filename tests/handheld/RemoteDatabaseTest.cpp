#include "conduit/handheld/RemoteDatabase.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "conduit/data/CategoryList.h"
#include "conduit/data/EmployeeList.h"
#include "data/ModelFixtures.h"
#include "handheld/RecordingSyncService.h"
#include "platform/FileSystem.h"
#include "platform/PdbFolderSyncService.h"
#include "platform/TraceLog.h"

namespace tambrell {
namespace {

TEST(RemoteDatabaseTest, TheNameDatabaseOfAPassLeavesItsTrace) {
    test::TempDir dir;
    test::writeBytes(dir.file("trace.txt"), "from an earlier pass\n");
    test::RecordingSyncService service;
    CategoryList categories(TraceLog::none());
    categories.addNames({"Vertrieb", "Kundendienst und Wartung"});
    EmployeeList employees(TraceLog::none());
    employees.registerByCategories(categories, test::makeRow("ABE", {"Vertrieb"}));
    employees.registerWithoutCategory(test::makeRow("BMU", {}));
    {
        RemoteNameDatabase names(dir.file("trace.txt"), service);
        EXPECT_EQ(names.create("tambrellini", "cTM1", "NAME", 0, 1), 5);
        names.setTrace(true);
        names.writeCategoryAppInfo(categories);
        EXPECT_TRUE(names.writeNameRecords(employees));
    }
    std::string expected =
        "tambrellini: [WriteAppInfo] Data: Vertrieb\n"
        "tambrellini: [WriteAppInfo] Data: Kundendienst un\n";
    for (int id = 0; id < 16; ++id) {
        expected += "tambrellini: [WriteAppInfo] Data: " + std::to_string(id) + "\n";
    }
    expected +=
        "tambrellini: tambrellini: [WriteAppInfo] AppInfoBlock written\n"
        "tambrellini: [WriteRecord] Data[1]= Full ABE ABE ABE, Display Vertrieb 0\n"
        "tambrellini: [WriteRecord] Data[2]= Full BMU BMU BMU, Display Keine 65535\n"
        "tambrellini: [WriteRecord] Records written\n"
        "tambrellini: [Close] Close remote database [5]\n";
    EXPECT_EQ(test::readBytes(dir.file("trace.txt")), expected);

    ASSERT_EQ(service.creates.size(), 1u);
    EXPECT_EQ(service.creates[0].name, "tambrellini");
    EXPECT_EQ(service.creates[0].type, 0x4E414D45u);
    EXPECT_EQ(service.appInfo.size(), 278u);
    ASSERT_EQ(service.records.size(), 2u);
    EXPECT_EQ(service.records[0].data, std::string("Full ABE\0ABE\0", 13));
    EXPECT_EQ(service.records[0].request.recordId, 0x00F93001u);
    EXPECT_EQ(service.records[0].request.attributes, 0x40);
    EXPECT_EQ(service.records[0].request.handle, 5);
    EXPECT_EQ(service.records[1].request.category, 0xFFFF);
    EXPECT_EQ(service.closes, 1);
}

TEST(RemoteDatabaseTest, WithoutTraceTheFileIsOnlyEmptiedAndAClosedDatabaseIsNotClosedAgain) {
    test::TempDir dir;
    test::writeBytes(dir.file("trace.txt"), "old");
    test::RecordingSyncService service;
    RemoteNameDatabase names(dir.file("trace.txt"), service);
    names.create("tambrellini", "cTM1", "NAME", 0, 1);
    EXPECT_TRUE(names.close());
    names.setTrace(true);
    EXPECT_TRUE(names.close());
    EXPECT_EQ(test::readBytes(dir.file("trace.txt")), "");
    EXPECT_EQ(service.closes, 1);
}

TEST(RemoteDatabaseTest, RecordIdsStayUniqueAndTheDatabaseEndsAt65535Records) {
    test::TempDir dir;
    test::RecordingSyncService service;
    RemoteNameDatabase database(dir.file("trace.txt"), service);
    database.create("tambrellini", "cTM1", "NAME", 0, 1);
    database.setTrace(true);
    EmployeeList employees(TraceLog::none());
    for (int i = 0; i < 65536; ++i) {
        Employee employee;
        employee.fullName = "E";
        employee.shortName = std::to_string(i);
        employees.add(std::move(employee), false);
    }
    EXPECT_FALSE(database.writeNameRecords(employees));
    ASSERT_EQ(service.records.size(), 65535u);
    EXPECT_EQ(service.records[2].request.recordId, 0x00F93003u);
    EXPECT_EQ(service.records[4095].request.recordId, 0x00F93000u + 4096)
        << "record 4,096 does not repeat the first id";
    const std::string trace = test::readBytes(dir.file("trace.txt"));
    EXPECT_NE(trace.find("tambrellini: [WriteRecord] The database is full: a handheld database "
                         "holds at most 65535 records\n"),
              std::string::npos);
}

TEST(RemoteDatabaseTest, ARefusedWriteIsTracedAndReported) {
    test::TempDir dir;
    test::RecordingSyncService service;
    service.refuseWrites = true;
    RemoteNameDatabase database(dir.file("trace.txt"), service);
    database.create("tambrellini", "cTM1", "NAME", 0, 1);
    database.setTrace(true);
    EmployeeList employees(TraceLog::none());
    employees.add(test::makeEmployee("ABE"), false);
    EXPECT_FALSE(database.writeNameRecords(employees));
    EXPECT_EQ(database.lastServiceError(), "refused for the test");
    EXPECT_NE(test::readBytes(dir.file("trace.txt"))
                  .find("[WriteRecord] Sync request failed: refused for the test\n"),
              std::string::npos);
}

TEST(RemoteDatabaseTest, ADatabaseInAHandheldFolderCanBeOpenedCountedAndDeleted) {
    test::TempDir dir;
    PdbFolderSyncService service(dir.path(), "Anna Beispiel");
    {
        RemoteNameDatabase database("", service);
        database.create("tambrellini", "cTM1", "NAME", 0, 1);
        EXPECT_TRUE(database.writeRecord("first", 17));
        EXPECT_TRUE(database.writeRecord("second", 2));
        EXPECT_FALSE(fileExists(dir.file("tambrellini.pdb"))) << "a new database appears on close";
    }
    PdbDatabase written;
    std::string error;
    ASSERT_TRUE(readPdbFile(dir.file("tambrellini.pdb"), written, error)) << error;
    EXPECT_EQ(written.records[0].category, 1) << "the handheld keeps four bits of category";

    RemoteNameDatabase reopened("", service);
    EXPECT_NE(reopened.open("tambrellini", std::to_string(pdbCode("cTM1")),
                            std::to_string(pdbCode("NAME")), 0, 1),
              RemoteDatabase::kNoHandle);
    EXPECT_EQ(reopened.recordCount(), 2);
    std::string user;
    reopened.readUserName(user);
    EXPECT_EQ(user, "Anna Beispiel");
    EXPECT_TRUE(reopened.remove());
    EXPECT_FALSE(fileExists(dir.file("tambrellini.pdb")));
}

}  // namespace
}  // namespace tambrell
