/*
 * Builds a dialog of three sorted drop-down lists, for the first group, the second group and the
 * target, fills each with the group names when it opens, and on OK merges the chosen groups
 * through GroupRewrites::MergeGroups under a wait cursor. The dialog closes only when the merge
 * reports done; a missing choice or a failed merge leaves it open for another try.
 */
#include "conduit/ui/MergeGroupsDlg.h"

#include <string>

#include "conduit/groups/GroupRewrites.h"
#include "platform/ui/WaitCursor.h"

namespace tambrell {

namespace {

ui::DialogTemplate mergeGroupsTemplate() {
    using ui::ControlKind;
    using M = MergeGroupsDlg;
    // Id shared by the "+" and "=" signs between the lists; no code addresses them, so both can
    // use the same id.
    constexpr int kDecoration = -1;
    return {"Gruppen merge",
            178,
            110,
            {
                {1068, ControlKind::GroupBox, "", 7, 3, 164, 78},
                {M::kFirst, ControlKind::DropDownList, "", 36, 10, 105, 110, ui::kSorted},
                {kDecoration, ControlKind::Static, "+", 84, 25, 8, 8},
                {M::kSecond, ControlKind::DropDownList, "", 36, 34, 105, 110, ui::kSorted},
                {kDecoration, ControlKind::Static, "=", 84, 49, 8, 8},
                {M::kTarget, ControlKind::DropDownList, "", 36, 58, 105, 110, ui::kSorted},
                {ui::kIdOk, ControlKind::DefaultPushButton, "", 31, 89, 55, 14},
                {ui::kIdCancel, ControlKind::PushButton, "", 91, 89, 55, 14},
            }};
}

}  // namespace

MergeGroupsDlg::MergeGroupsDlg(std::uint16_t languageOffset)
    : GroupDlg(mergeGroupsTemplate(), languageOffset) {}

void MergeGroupsDlg::onInit() {
    // Text ids from the shared table: 909 is "merge groups", 102 "group" for the group box, 905
    // "merge" for OK and 2 "cancel".
    label(909, {{1068, 102}, {ui::kIdOk, 905}, {ui::kIdCancel, 2}});
    for (const int list : {kFirst, kSecond, kTarget}) {
        FillGroupList(list);
    }
}

void MergeGroupsDlg::onOk() {
    const std::string first = chosenGroup(kFirst);
    const std::string second = chosenGroup(kSecond);
    const std::string target = chosenGroup(kTarget);
    // All three lists need a choice; an empty name stands for a list left unchosen, and the merge
    // is not attempted.
    if (first.empty() || second.empty() || target.empty()) {
        askForAGroup();
        return;
    }
    GroupOutcome outcome;
    {
        // The inner block ends the wait cursor before report can show a message about the outcome.
        const ui::WaitCursor waiting;
        outcome = GroupRewrites::MergeGroups(first, second, target);
    }
    if (!outcome.done()) {
        report(outcome);
        return;
    }
    endDialog(ui::kIdOk);
}

}  // namespace tambrell
