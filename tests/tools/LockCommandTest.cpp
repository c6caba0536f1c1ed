#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "TestFiles.h"
#include "conduit/data/RegistryKey.h"
#include "platform/File.h"
#include "platform/RegistryFixture.h"

namespace tambrell {
namespace {

// `tambrell lock` running beside the test, its standard input and standard error on pipes, so
// that the test knows from the message when the file is held and chooses when to release it.
class LockProcess {
public:
    LockProcess() {
        int input[2];
        int errors[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
        std::string tool = TAMBRELL_TOOL;
        std::string command = "lock";
        char* arguments[] = {tool.data(), command.data(), nullptr};
        if (posix_spawn(&pid_, tool.c_str(), &actions, nullptr, arguments, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(errors[1]);
        input_ = input[1];
        errors_ = errors[0];
    }

    ~LockProcess() {
        closeInput();
        wait();
        ::close(errors_);
    }

    LockProcess(const LockProcess&) = delete;
    LockProcess& operator=(const LockProcess&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }

    // Up to and with the next newline, or what is left when the process ends first.
    std::string readErrorLine() {
        std::string line;
        char c;
        while (line.empty() || line.back() != '\n') {
            if (::read(errors_, &c, 1) != 1) {
                break;
            }
            line += c;
        }
        return line;
    }

    void send(std::string_view text) {
        ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void closeInput() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
    }

    // The exit code; -1 when the process did not end by exiting.
    int wait() {
        if (pid_ > 0) {
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int errors_ = -1;
    int exitCode_ = -1;
};

const char* const kImportKey = "SOFTWARE\\KESTRANE\\TAMBRELL\\Import";

bool useImportDirectory(const std::string& directory) {
    return RegistryKey::WriteString(HKEY_LOCAL_MACHINE, kImportKey,
                                    "Notes_TAMBRELL_Exportverzeichnis", directory);
}

TEST(LockCommandTest, DeniesWritersUntilReleased) {
    const struct {
        const char* name;
        std::string_view input;  // empty: standard input is closed
    } releases[] = {{"a line", "\n"}, {"closing standard input", ""}};
    for (const auto& release : releases) {
        test::ScopedRegistry registry;
        test::TempDir import;
        const std::string group = import.file("tambrell.db");
        test::writeBytes(group, "group");
        ASSERT_TRUE(useImportDirectory(import.path()));

        LockProcess lock;
        ASSERT_TRUE(lock.started());
        ASSERT_EQ(lock.readErrorLine(),
                  "Locked " + group + "; press Enter or close standard input to release\n");
        EXPECT_EQ(File::open(group, "rb+", ShareMode::DenyNone), nullptr) << release.name;
        EXPECT_NE(File::open(group, "rb", ShareMode::DenyNone), nullptr) << release.name;

        if (release.input.empty()) {
            lock.closeInput();
        } else {
            lock.send(release.input);
        }
        EXPECT_EQ(lock.wait(), 0) << release.name;
        EXPECT_NE(File::open(group, "rb+", ShareMode::DenyNone), nullptr) << release.name;
        EXPECT_EQ(test::readBytes(group), "group") << release.name;
    }
}

TEST(LockCommandTest, NamesWhatCannotBeLocked) {
    const struct {
        const char* name;
        const char* storeBytes;  // nullptr: a working store
        const char* groupBytes;  // nullptr: no group file
        bool writtenMeanwhile;   // another program has the group file open for writing
        const char* reason;      // follows the path of the store or the group file
    } cases[] = {
        {"a broken store", "not a database", "group", false, ": file is not a database"},
        {"no group file", nullptr, nullptr, false,
         ": cannot open for reading and writing: No such file or directory"},
        {"a group file being written", nullptr, "group", true,
         ": cannot open for reading and writing: in use by another program"},
    };
    for (const auto& c : cases) {
        test::ScopedRegistry registry;
        test::TempDir import;
        const std::string group = import.file("tambrell.db");
        if (c.storeBytes != nullptr) {
            test::writeBytes(registry.path(), c.storeBytes);
        } else {
            ASSERT_TRUE(useImportDirectory(import.path()));
        }
        if (c.groupBytes != nullptr) {
            test::writeBytes(group, c.groupBytes);
        }
        const auto writer =
            c.writtenMeanwhile ? File::open(group, "rb+", ShareMode::DenyNone) : nullptr;
        ASSERT_EQ(writer != nullptr, c.writtenMeanwhile) << c.name;

        LockProcess lock;
        ASSERT_TRUE(lock.started());
        lock.closeInput();
        const std::string path = c.storeBytes != nullptr ? registry.path() : group;
        EXPECT_EQ(lock.readErrorLine(), "tambrell: " + path + c.reason + "\n") << c.name;
        EXPECT_EQ(lock.wait(), 1) << c.name;
    }
}

}  // namespace
}  // namespace tambrell
