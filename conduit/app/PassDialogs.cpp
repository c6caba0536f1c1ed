#include "conduit/app/PassDialogs.h"

#include "conduit/ui/InterfaceTexts.h"

namespace tambrell {

void PassDialogs::showProblem(int textId, const std::vector<std::string>& details) {
    showMessage(fillIn(interfaceText(textId, kEnglishOffset), details));
}

}  // namespace tambrell
