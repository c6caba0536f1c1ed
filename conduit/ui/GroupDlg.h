#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Dialog.h"

namespace tambrell {

class Settings;
struct GroupOutcome;

// The base of the group administration's working dialogs: their own copy of the settings with the
// group directory resolved, the group lists, and the messages they share.
class GroupDlg : public ui::Dialog {
public:
    GroupDlg(ui::DialogTemplate dialogTemplate, std::uint16_t languageOffset);
    ~GroupDlg() override;

protected:
    // Lists the groups of the group directory in the drop-down `id`, sorted, and selects the
    // first that begins with the current group. Says so when there are none.
    void FillGroupList(int id);
    // The group chosen in the drop-down `id` as the files name it; empty when none is.
    [[nodiscard]] std::string chosenGroup(int id) const;
    // Title and control texts by text id, in the dialog's language.
    void label(int titleId, const std::vector<std::pair<int, int>>& controlTexts);
    [[nodiscard]] std::string_view say(int textId) const;
    // Asks "TITLE: WHAT ?" with OK and Cancel; true for OK.
    [[nodiscard]] bool confirm(int titleId, std::string_view what) const;
    void askForAGroup() const;
    // Tells why a change of the group files was refused or failed; nothing for one that was done.
    void report(const GroupOutcome& outcome) const;

    [[nodiscard]] Settings& settings() { return *settings_; }
    [[nodiscard]] std::uint16_t languageOffset() const { return languageOffset_; }

private:
    std::uint16_t languageOffset_;
    std::unique_ptr<Settings> settings_;
};

}  // namespace tambrell
