#include "platform/PdbFolderSyncService.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

namespace tambrell {
namespace {

// Writes `count` one-byte records into a new "tambrelldat" and closes it; the status of the close.
long writeAndClose(PdbFolderSyncService& service, std::size_t count, std::size_t& refused) {
    CreateRequest create;
    create.name = "tambrelldat";
    create.type = pdbCode("DATA");
    create.creator = pdbCode("cTM1");
    PackedCreateRequest packed = create.pack();
    EXPECT_EQ(service.createDatabase(packed), 0);
    RecordRequest request;
    request.handle = CreateRequest::unpack(packed).handle;
    refused = 0;
    for (std::size_t i = 0; i < count; ++i) {
        request.recordId = static_cast<std::uint32_t>(i + 1);
        refused += service.writeRecord(request.pack(), "x") != 0 ? 1 : 0;
    }
    return service.closeDatabase(request.handle);
}

TEST(PdbFolderSyncServiceTest, ADatabaseThatRefusedARecordLeavesTheEarlierFile) {
    const struct {
        std::size_t records;
        bool written;
    } cases[] = {{65535, true}, {65536, false}};
    for (const auto& c : cases) {
        test::TempDir dir;
        PdbFolderSyncService service(dir.path(), "Tester");
        test::writeBytes(service.databasePath("tambrelldat"), "earlier database");
        std::size_t refused = 0;
        EXPECT_EQ(writeAndClose(service, c.records, refused) == 0, c.written) << c.records;
        EXPECT_EQ(refused, c.written ? 0u : 1u) << c.records;
        PdbDatabase database;
        std::string error;
        if (c.written) {
            ASSERT_TRUE(readPdbFile(service.databasePath("tambrelldat"), database, error)) << error;
            EXPECT_EQ(database.records.size(), 65535u);
        } else {
            EXPECT_EQ(service.lastError(),
                      "tambrelldat: not written, a record was refused; the earlier database stays");
            EXPECT_EQ(test::readBytes(service.databasePath("tambrelldat")), "earlier database");
        }
    }
}

}  // namespace
}  // namespace tambrell
