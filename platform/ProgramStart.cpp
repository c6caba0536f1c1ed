#include "platform/ProgramStart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/File.h"

namespace tambrell {
namespace {

// Runs in the forked child, where only async-signal-safe calls are allowed: a new session,
// standard input from /dev/null, and a second fork so that the program is nobody's child here
// and never lingers as a zombie. An exec failure travels back through `report` as its errno.
[[noreturn]] void becomeProgram(const char* path, char* const* argv, int report) {
    setsid();
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
    }
    const pid_t program = fork();
    if (program > 0) {
        _exit(0);
    }
    if (program == 0) {
        execv(path, argv);
    }
    const int reason = errno;
    (void)!write(report, &reason, sizeof reason);
    _exit(127);
}

}  // namespace

bool IsExecutableFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

bool StartDetachedProgram(const std::string& path, const std::vector<std::string>& arguments,
                          std::string& error) {
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = path + ": cannot start: " + describeFileError(errno);
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        becomeProgram(path.c_str(), argv.data(), report[1]);
    }
    close(report[1]);
    int reason = child < 0 ? errno : 0;
    if (child > 0) {
        waitpid(child, nullptr, 0);
        // The pipe closes unread when exec succeeds; otherwise it carries exec's errno.
        while (read(report[0], &reason, sizeof reason) < 0 && errno == EINTR) {
        }
    }
    close(report[0]);
    if (reason != 0) {
        error = path + ": cannot start: " + describeFileError(reason);
        return false;
    }
    return true;
}

}  // namespace tambrell
