#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

class ExportFile;
class ProgressDisplay;

// What a conduit pass shows the user. The dialogs implement it with windows, the command-line
// tool with the terminal, tests with a recording stand-in; the pass itself shows nothing.
class PassDialogs {
public:
    virtual ~PassDialogs() = default;

    // The export settings dialog, so that the user can check the choice before the pass.
    virtual void showExportSettings() = 0;
    // Waits while another program holds the group file, trying to open `file` again; true when
    // it is open afterwards.
    virtual bool waitForDataFile(ExportFile& file) = 0;
    // The group file could not be read: "Can't open DATAFILE".
    virtual void reportDataFileUnreadable(const std::string& path) = 0;
    // A problem, in Windows-1252 as the export data and the service report it.
    virtual void showMessage(std::string_view text) = 0;
    // One of the conduit's own messages in the user's language, UTF-8 as the interface texts are.
    virtual void showNotice(std::string_view text) = 0;
    // A problem of the run: the interface text `textId` with "%1", "%2", ... replaced by
    // `details` (names, numbers, reasons), which are Windows-1252 as the export data and the
    // service give them. A display that knows no language shows the English text as a message.
    virtual void showProblem(int textId, const std::vector<std::string>& details);
    // The display of the write loops; none shows no progress.
    virtual ProgressDisplay* progress() = 0;
};

}  // namespace tambrell
