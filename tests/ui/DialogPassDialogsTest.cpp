#include "conduit/ui/DialogPassDialogs.h"

#include <gtest/gtest.h>

#include "platform/ui/MessageBox.h"

namespace tambrell {
namespace {

class Recorder final : public ui::MessageResponder {
public:
    int answer(const ui::MessageBoxRequest& request) override {
        shown.push_back(request.caption + " | " + request.text);
        return ui::kIdOk;
    }
    std::vector<std::string> shown;
};

TEST(DialogPassDialogsTest, MessagesOfAPassAreMessageBoxes) {
    Recorder recorder;
    ui::setMessageResponder(&recorder);
    DialogPassDialogs dialogs;
    dialogs.reportDataFileUnreadable("/somewhere/tambrell.db");
    dialogs.showMessage("tambrelldat: M\xFCller cannot be written");
    ui::setMessageResponder(nullptr);
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{
                                  "TMBRL_DC | Can't open DATAFILE",
                                  "TAMBRELL Conduit: | tambrelldat: Müller cannot be written"}));
    EXPECT_NE(dialogs.progress(), nullptr);
}

}  // namespace
}  // namespace tambrell
