#include "platform/SyncRequests.h"

#include <gtest/gtest.h>

namespace tambrell {
namespace {

TEST(SyncRequestsTest, CreateRequestLayout) {
    CreateRequest request;
    request.handle = 7;
    request.creator = packFourCharacterCode("cTM1");
    request.flags = 0x01020304;
    request.name = "tambrellini";
    request.type = packFourCharacterCode("NAME");
    request.version = 1;
    const PackedCreateRequest bytes = request.pack();
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[1], '1') << "little-endian: the code's last character first";
    EXPECT_EQ(bytes[4], 'c');
    EXPECT_EQ(bytes[5], 0x04);
    EXPECT_EQ(bytes[9], 0) << "card";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[10])), "tambrellini");
    EXPECT_EQ(bytes[42], 'E');
    EXPECT_EQ(bytes[45], 'N');
    EXPECT_EQ(bytes[46], 1);
    EXPECT_EQ(bytes[47], 0);
    EXPECT_EQ(CreateRequest::unpack(bytes).name, "tambrellini");
    EXPECT_EQ(CreateRequest::unpack(bytes).flags, 0x01020304u);
}

TEST(SyncRequestsTest, RecordAndAppInfoRequestsRoundTrip) {
    RecordRequest record;
    record.handle = 3;
    record.recordId = 0x00F93003;
    record.recordIndex = 0x1234;
    record.attributes = 0x40;
    record.category = 0xFFFF;
    record.recordSize = 70000;
    record.totalBytes = static_cast<std::uint16_t>(70000);
    const PackedRecordRequest bytes = record.pack();
    EXPECT_EQ(bytes[1], 0x03);
    EXPECT_EQ(bytes[3], 0xF9);
    EXPECT_EQ(bytes[5], 0x34);
    EXPECT_EQ(bytes[7], 0x40);
    EXPECT_EQ(bytes[14], 0x70) << "70000 is 0x011170";
    const RecordRequest back = RecordRequest::unpack(bytes);
    EXPECT_EQ(back.recordId, record.recordId);
    EXPECT_EQ(back.category, record.category);
    EXPECT_EQ(back.recordSize, 70000u);
    EXPECT_EQ(back.totalBytes, 70000 & 0xFFFF);

    AppInfoRequest appInfo;
    appInfo.name = std::string(40, 'x');
    appInfo.totalBytes = 278;
    const PackedAppInfoRequest info = appInfo.pack();
    EXPECT_EQ(info[31], 0) << "a name is cut to keep its terminating zero";
    EXPECT_EQ(info[32], 278 & 0xFF);
    EXPECT_EQ(AppInfoRequest::unpack(info).name, std::string(31, 'x'));
}

TEST(SyncRequestsTest, FourCharacterCodes) {
    EXPECT_EQ(packFourCharacterCode("NAME"), 0x4E414D45u);
    EXPECT_EQ(packFourCharacterCode("cTM1"), 0x63544D31u);
    EXPECT_EQ(packFourCharacterCode("abc"), 0u);
    EXPECT_EQ(fourCharacterCodeText(0x44415441u), "DATA");
}

}  // namespace
}  // namespace tambrell
