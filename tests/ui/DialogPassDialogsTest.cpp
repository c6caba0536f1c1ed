#include "conduit/ui/DialogPassDialogs.h"

#include <gtest/gtest.h>

#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

TEST(DialogPassDialogsTest, MessagesOfAPassAreMessageBoxes) {
    test::ScriptedMessages messages;
    DialogPassDialogs dialogs;
    dialogs.reportDataFileUnreadable("/somewhere/tambrell.db");
    dialogs.showMessage("tambrelldat: M\xFCller cannot be written");
    EXPECT_EQ(messages.shown, (std::vector<std::string>{
                                  "TMBRL_DC | Can't open DATAFILE",
                                  "TAMBRELL Conduit: | tambrelldat: Müller cannot be written"}));
    EXPECT_NE(dialogs.progress(), nullptr);
}

}  // namespace
}  // namespace tambrell
