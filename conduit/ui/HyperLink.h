#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Dialog.h"

namespace tambrell {

// Turns a static text of a dialog into a link: coloured and underlined, with the link cursor and
// the target as its tooltip. A click opens the target with the desktop, or failing that with the
// command registered for ".htm" files, and turns the link to the visited colour; a failure is
// reported in a message box.
class HyperLink {
public:
    static constexpr ui::Rgb kLinkColour{0, 0, 238};
    static constexpr ui::Rgb kVisitedColour{85, 26, 139};
    static constexpr int kLinkCursor = 129;

    // Binds the link to the static text `id` of the dialog, whose window must exist. Without a
    // target the text becomes the target; without a text the target becomes the text.
    void attach(ui::Dialog& dialog, int id);

    void setTarget(std::string_view target);
    [[nodiscard]] const std::string& target() const { return target_; }
    void setColours(ui::Rgb link, ui::Rgb visited);
    void setVisited(bool visited);
    [[nodiscard]] bool visited() const { return visited_; }
    void setUnderline(bool underline);
    void setAdjustToFit(bool adjustToFit);

    // What a click does.
    void click();

    // Opens `target` as described above; the shell's result code, success above 32 (or above 31
    // when the registered command was started).
    static int open(std::string_view target);
    // The text of the message box for a failed open.
    [[nodiscard]] static std::string errorText(int code);

private:
    void redraw();
    void refit();

    ui::Dialog* dialog_ = nullptr;
    int id_ = 0;
    ui::Rgb linkColour_ = kLinkColour;
    ui::Rgb visitedColour_ = kVisitedColour;
    bool visited_ = false;
    bool underline_ = true;
    bool adjustToFit_ = true;
    std::string target_;
};

}  // namespace tambrell
