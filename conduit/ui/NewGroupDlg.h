#pragma once

#include <cstdint>

#include "conduit/ui/GroupDlg.h"

namespace tambrell {

// Asks for the name of a new group, creates its empty group file and makes it the current group.
// Stays open until a group was created or the user cancels.
class NewGroupDlg final : public GroupDlg {
public:
    static constexpr int kName = 1071;

    explicit NewGroupDlg(std::uint16_t languageOffset);

protected:
    void onInit() override;
    void onOk() override;
};

}  // namespace tambrell
