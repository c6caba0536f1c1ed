#pragma once

#include <functional>
#include <string>

namespace tambrell {

class ExportFile;

// Waits while another program holds the group file: once a second, for at most `seconds`, tries
// to open `file` again, telling `onWait` how many seconds are left before each try. Any failure
// other than the file being held ends the wait at once, as waiting cannot mend it. True when the
// file is open afterwards.
bool waitForHeldFile(ExportFile& file, int seconds, const std::function<void(int)>& onWait);

// Why a group file is still not open after the wait, to follow its path in a message.
[[nodiscard]] std::string heldFileReason(const ExportFile& file);

}  // namespace tambrell
