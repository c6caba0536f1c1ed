#pragma once

#include <string>
#include <string_view>

#include "install/uninstall/UninstallReport.h"

namespace tambrell {

// The uninstaller's texts for the user, in UTF-8, by language: 0 German, 1 English, 2 Dutch.
class UninstallTexts {
public:
    explicit UninstallTexts(int language);

    [[nodiscard]] static std::string_view caption();
    [[nodiscard]] std::string_view question() const;
    // What the uninstall did, for the message box that ends it.
    [[nodiscard]] std::string summary(const UninstallReport& report) const;

private:
    [[nodiscard]] std::string_view text(int id) const;
    // One line per item with that outcome, each naming the key or file and the reason.
    [[nodiscard]] static std::string listItems(const UninstallReport& report,
                                               UninstallItem::Outcome outcome);

    int language_;
};

}  // namespace tambrell
