/*
 * Checks the installer's payload: each resource that carries a file must hold exactly the bytes
 * this build produced for it, and its installer text must be the file's name.
 */
#include "install/Payload.h"

#include <gtest/gtest.h>

#include "install/InstallFixture.h"
#include "install/InstallerTexts.h"

namespace tambrell::install {
namespace {

struct CarriedFile {
    int resource;
    const char* name;
    const char* built;
};

TEST(PayloadTest, TheInstallerCarriesTheFilesThisBuildMadeUnderTheirNames) {
    const CarriedFile files[] = {
        {kConduitLibraryResource, "TMBRL_DC.DLL", TAMBRELL_BUILT_CONDUIT_LIBRARY},
        {kUninstallerResource, "TMBRL_UN.EXE", TAMBRELL_BUILT_UNINSTALLER},
        {kConduitProgramResource, "TMBRL_DC.EXE", TAMBRELL_BUILT_CONDUIT_PROGRAM},
    };
    for (const CarriedFile& file : files) {
        SCOPED_TRACE(file.name);
        const std::optional<std::string_view> bytes = payloadFile(file.resource);
        ASSERT_TRUE(bytes);
        const std::string built = test::builtFile(file.built);
        ASSERT_FALSE(built.empty());
        // Comparing sizes first gives a readable failure before the whole-content comparison.
        EXPECT_EQ(bytes->size(), built.size());
        EXPECT_TRUE(*bytes == built);
        EXPECT_EQ(installerText(file.resource), file.name);
    }
}

TEST(PayloadTest, FileNamesWithoutAResourceCarryNothing) {
    // 10034 and 10047 have file names in the text table yet carry no payload; 0 and 131 carry none
    // either.
    for (const int resource : {10034, 10044, 10045, 10047, 0, 131}) {
        EXPECT_FALSE(payloadFile(resource)) << resource;
    }
}

}  // namespace
}  // namespace tambrell::install
