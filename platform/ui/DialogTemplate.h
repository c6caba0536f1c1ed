#pragma once

#include <string>
#include <vector>

namespace tambrell::ui {

// The ids of the OK and Cancel buttons, and the codes a dialog ends with through them.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    Static,
    GroupBox,
    Edit,
    ListBox,
    DropDownList,
    DropDownCombo,  // a drop-down list with an edit field
    CheckBox,
    RadioButton,
    ProgressBar,
    Icon,    // the text is the number of the icon resource
    Bitmap,  // the text is the number of the bitmap resource
};

// Style flags of a control, as the templates give them.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kReadOnly = 1u << 0,
    kDigitsOnly = 1u << 1,
    kCentered = 1u << 2,
    kRightAligned = 1u << 3,
    kSorted = 1u << 4,
    kGroupStart = 1u << 5,   // the first radio button of a group
    kNoPrefix = 1u << 6,     // an "&" in the text is shown, not a mnemonic
    kNotify = 1u << 7,       // a static text that reports clicks
    kCenterImage = 1u << 8,  // a static text centred vertically
};

// One control of a dialog template; position and size in dialog units. Texts in UTF-8.
struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned style = kStyleNone;
    int lengthLimit = 0;  // for an edit: 0 is no limit
};

struct DialogTemplate {
    std::string title;
    int width = 0;  // dialog units
    int height = 0;
    std::vector<ControlTemplate> controls;
    // Without a system menu the title bar has no close box either: the window goes away only
    // when its logic says so.
    bool systemMenu = true;
};

}  // namespace tambrell::ui
