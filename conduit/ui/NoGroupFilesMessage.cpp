#include "conduit/ui/NoGroupFilesMessage.h"

#include <string>

#include "conduit/data/Settings.h"
#include "conduit/ui/InterfaceTexts.h"
#include "platform/ui/MessageBox.h"

namespace tambrell {

namespace {

constexpr int kNoDatabasesFound = 801;
constexpr int kChangeDirectoriesOrCreate = 802;
constexpr int kImportDirectory = 206;
constexpr int kWorkingDirectory = 207;

}  // namespace

void showNoGroupFiles(const Settings& settings, std::uint16_t languageOffset) {
    const auto say = [languageOffset](int id) {
        return std::string(interfaceText(id, languageOffset));
    };
    const std::string text = say(kNoDatabasesFound) + "\n\n " + say(kImportDirectory) + "  : " +
                             settings.importDirectory + "\n" + say(kWorkingDirectory) + " : " +
                             settings.workingDirectory + "\n\n\n" + say(kChangeDirectoriesOrCreate);
    ui::showMessageBox(text, "TAMBRELL Conduit:", ui::MessageButtons::Ok, ui::MessageIcon::None);
}

}  // namespace tambrell
