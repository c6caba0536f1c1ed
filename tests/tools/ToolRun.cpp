/*
 * Runs a program through the shell with every argument shell-quoted, sends its standard output and
 * error to two files in a temporary folder and reads both back into a ToolResult. runTool and
 * runProgram pass no prefix. runToolInMemory prefixes a ulimit, so the limit holds only in the
 * shell that starts the program.
 */
#include "tools/ToolRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "TestFiles.h"

namespace tambrell::test {

namespace {

ToolResult runCommand(std::string command, const std::string& program,
                      const std::vector<std::string>& arguments) {
    TempDir dir;
    command += shellQuoted(program);
    for (const std::string& argument : arguments) {
        command += ' ' + shellQuoted(argument);
    }
    command += " >" + shellQuoted(dir.file("out")) + " 2>" + shellQuoted(dir.file("err"));
    const int status = std::system(command.c_str());
    ToolResult result;
    // A program ended by a signal has no exit status and is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readBytes(dir.file("out"));
    result.err = readBytes(dir.file("err"));
    return result;
}

}  // namespace

ToolResult runTool(const std::vector<std::string>& arguments) {
    return runCommand({}, TAMBRELL_TOOL, arguments);
}

ToolResult runToolInMemory(const std::vector<std::string>& arguments, std::size_t kibibytes) {
    // The && keeps the program from starting if the ulimit itself fails.
    return runCommand("ulimit -v " + std::to_string(kibibytes) + " && ", TAMBRELL_TOOL, arguments);
}

ToolResult runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    return runCommand({}, program, arguments);
}

}  // namespace tambrell::test
