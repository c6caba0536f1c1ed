#include "tools/TerminalPassDialogs.h"

#include <unistd.h>

#include <iostream>

#include "conduit/app/HeldFileWait.h"
#include "conduit/data/ExportFile.h"
#include "tools/TerminalProgress.h"
#include "tools/TerminalText.h"

namespace tambrell::tool {

TerminalPassDialogs::TerminalPassDialogs(std::string_view command, int waitSeconds,
                                         bool showProgress)
    : prefix_("tambrell " + std::string(command) + ": "),
      waitSeconds_(waitSeconds),
      progress_(showProgress && isatty(STDERR_FILENO) ? std::make_unique<TerminalProgress>()
                                                      : nullptr) {}

TerminalPassDialogs::~TerminalPassDialogs() = default;

bool TerminalPassDialogs::waitForDataFile(ExportFile& file) {
    bool counting = false;
    const bool opened = waitForHeldFile(file, waitSeconds_, [&](int left) {
        std::cerr << '\r' << prefix_ << forTerminal(file.dataPath()) << " is in use, waiting "
                  << left << " s " << std::flush;
        counting = true;
    });
    if (opened) {
        std::cerr << '\n';
        return true;
    }
    std::cerr << (counting ? "\n" : "") << prefix_ << forTerminal(file.dataPath())
              << heldFileReason(file) << "; nothing was written\n";
    reportedProblems_ = true;
    return false;
}

void TerminalPassDialogs::reportDataFileUnreadable(const std::string& path) {
    std::cerr << prefix_ << "Can't open DATAFILE: " << forTerminal(path) << '\n';
    reportedProblems_ = true;
}

void TerminalPassDialogs::showMessage(std::string_view text) {
    std::cerr << prefix_ << forTerminal(text) << '\n';
}

void TerminalPassDialogs::showNotice(std::string_view text) {
    const std::size_t end = text.find_last_not_of('\n');
    std::cerr << prefix_ << text.substr(0, end == std::string_view::npos ? 0 : end + 1) << '\n';
}

ProgressDisplay* TerminalPassDialogs::progress() {
    return progress_.get();
}

}  // namespace tambrell::tool
