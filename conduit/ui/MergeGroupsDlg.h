#pragma once

#include <cstdint>

#include "conduit/ui/GroupDlg.h"

namespace tambrell {

// Merges two groups into a target, which may be either of them: the target holds the first group
// whole and the second group's employees that the first lacks.
class MergeGroupsDlg final : public GroupDlg {
public:
    static constexpr int kFirst = 1078;
    static constexpr int kSecond = 1006;
    static constexpr int kTarget = 1007;

    explicit MergeGroupsDlg(std::uint16_t languageOffset);

protected:
    void onInit() override;
    void onOk() override;
};

}  // namespace tambrell
