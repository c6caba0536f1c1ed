#pragma once

#include <cstdint>

#include "conduit/ui/GroupDlg.h"

namespace tambrell {

// Deletes the chosen group's files, after asking. Stays open for further deletions until the
// user closes it.
class DeleteGroupDlg final : public GroupDlg {
public:
    static constexpr int kGroups = 1005;

    explicit DeleteGroupDlg(std::uint16_t languageOffset);

protected:
    void onInit() override;
    void onOk() override;
};

}  // namespace tambrell
