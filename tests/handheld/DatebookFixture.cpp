#include "handheld/DatebookFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "TestFiles.h"

namespace tambrell::test {

void writeDatebook(const std::string& description, const std::string& path) {
    const std::string descriptionPath = path + ".json";
    const std::string errorPath = path + ".err";
    writeBytes(descriptionPath, description);
    const std::string command = "perl " + shellQuoted(TAMBRELL_MAKE_DATEBOOK) + " " +
                                shellQuoted(descriptionPath) + " " + shellQuoted(path) + " 2>" +
                                shellQuoted(errorPath);
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "perl with Palm::Datebook failed (run scripts/install-deps.sh): "
        << readBytes(errorPath);
}

}  // namespace tambrell::test
