#include "conduit/ui/HyperLink.h"

#include <array>
#include <utility>

#include "conduit/ui/InterfaceTexts.h"
#include "platform/Registry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"

namespace tambrell {

namespace {

// The registry's values are read into a buffer of this many characters, the command line is
// built in one of twice that; what does not fit is not started.
constexpr std::size_t kValueBuffer = 260;
constexpr std::size_t kCommandBuffer = 2 * kValueBuffer;

// The unnamed value of a key under HKEY_CLASSES_ROOT; a missing value reads as empty. A value
// that does not fit the buffer fails like a missing key: cut, it would name the wrong thing.
bool readClassesRootValue(std::string_view subKey, std::string& value) {
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, subKey, &key) != kRegistrySuccess) {
        return false;
    }
    std::string data;
    RegQueryValueEx(key, "", nullptr, &data, nullptr);
    RegCloseKey(key);
    value = data.substr(0, data.find('\0'));
    return value.size() < kValueBuffer;
}

// The command that opens ".htm" files, with the target in place of its "%1". The search for
// "%1" needs no care for multibyte characters: in UTF-8 no byte of one is an ASCII character.
bool browserCommand(std::string_view target, std::string& commandLine) {
    std::string htmClass;
    if (!readClassesRootValue(".htm", htmClass) ||
        !readClassesRootValue(htmClass + "\\shell\\open\\command", commandLine)) {
        return false;
    }
    std::size_t placeholder = commandLine.find("\"%1\"");
    if (placeholder == std::string::npos) {
        placeholder = commandLine.find("%1");
    }
    if (placeholder != std::string::npos) {
        commandLine.resize(placeholder);
    }
    commandLine.append(" ").append(target);
    return commandLine.size() < kCommandBuffer;
}

constexpr std::array<std::pair<int, const char*>, 13> kErrorTexts{{
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30,
     "The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
     "processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
}};

}  // namespace

void HyperLink::attach(ui::Dialog& dialog, int id) {
    dialog_ = &dialog;
    id_ = id;
    if (target_.empty()) {
        target_ = dialog.text(id);
    } else if (dialog.text(id).empty()) {
        dialog.setText(id, target_);
    }
    dialog.setClickHandler(id, [this] { click(); });
    refit();
    dialog.setCursor(id, kLinkCursor);
    dialog.setToolTip(id, target_);
    redraw();
}

void HyperLink::setTarget(std::string_view target) {
    target_ = target;
    refit();
    if (dialog_ != nullptr) {
        dialog_->setToolTip(id_, target_);
    }
}

void HyperLink::setColours(ui::Rgb link, ui::Rgb visited) {
    linkColour_ = link;
    visitedColour_ = visited;
    redraw();
}

void HyperLink::setVisited(bool visited) {
    visited_ = visited;
    redraw();
}

void HyperLink::setUnderline(bool underline) {
    underline_ = underline;
    redraw();
}

void HyperLink::setAdjustToFit(bool adjustToFit) {
    adjustToFit_ = adjustToFit;
    refit();
}

void HyperLink::click() {
    const int result = open(target_);
    if (result > 32) {
        setVisited(true);
        return;
    }
    ui::showMessageBox("Unable to open hyperlink:\n\n" + errorText(result), kProgramTitle,
                       ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
}

int HyperLink::open(std::string_view target) {
    const int result = ui::shellOpen(target);
    if (result > 32) {
        return result;
    }
    std::string commandLine;
    if (!browserCommand(target, commandLine)) {
        return result;
    }
    return ui::startProgram(commandLine);
}

std::string HyperLink::errorText(int code) {
    for (const auto& [known, text] : kErrorTexts) {
        if (known == code) {
            return text;
        }
    }
    return "Unknown Error (" + std::to_string(code) + ") occurred.";
}

void HyperLink::redraw() {
    if (dialog_ == nullptr) {
        return;
    }
    dialog_->setTextColour(id_, visited_ ? visitedColour_ : linkColour_);
    dialog_->setUnderline(id_, underline_);
}

// Shrinks the control to its text, keeping the side or centre that its alignment holds.
void HyperLink::refit() {
    if (dialog_ == nullptr || !adjustToFit_) {
        return;
    }
    ui::PixelRect rect = dialog_->controlRect(id_);
    const ui::PixelSize text = dialog_->textExtent(id_);
    const unsigned style = dialog_->style(id_);
    if ((style & ui::kCenterImage) != 0) {
        rect.y += (rect.height - text.height) / 2;
    }
    rect.height = text.height;
    if ((style & ui::kCentered) != 0) {
        rect.x += (rect.width - text.width) / 2;
    } else if ((style & ui::kRightAligned) != 0) {
        rect.x += rect.width - text.width;
    }
    rect.width = text.width;
    dialog_->moveControl(id_, rect);
}

}  // namespace tambrell
