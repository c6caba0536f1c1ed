#pragma once

#include <string>
#include <string_view>

#include "platform/ui/DialogTemplate.h"

namespace tambrell::ui {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Information, Stop, Question, Exclamation };

// A message box as it was asked for; texts in UTF-8.
struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Information;
};

// Answers message boxes in place of the user; tests script the answers and see what was shown.
class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    // The id of the button pressed: kIdOk or kIdCancel.
    virtual int answer(const MessageBoxRequest& request) = 0;
};

// Shows a modal message box and gives the id of the button pressed.
int showMessageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                   MessageIcon icon);

// From now on `responder` answers the message boxes; none shows them to the user again.
void setMessageResponder(MessageResponder* responder);

}  // namespace tambrell::ui
