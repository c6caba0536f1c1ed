/*
 * Checks that DialogPassDialogs sends a pass's reports and messages through the message box layer.
 * ScriptedMessages records each one as "caption | text". It also checks that a problem's text
 * follows the language offset given to the constructor: 0, 1000 and 2000 each give their own
 * wording.
 */
#include "conduit/ui/DialogPassDialogs.h"

#include <gtest/gtest.h>

#include "conduit/ui/PassProblems.h"
#include "ui/ScriptedDesktop.h"

namespace tambrell {
namespace {

TEST(DialogPassDialogsTest, MessagesOfAPassAreMessageBoxes) {
    test::ScriptedMessages messages;
    DialogPassDialogs dialogs(0);
    dialogs.reportDataFileUnreadable("/somewhere/tambrell.db");
    dialogs.showMessage("tambrelldat: M\xFCller cannot be written");
    // The unreadable-data-file report has a caption and text of its own and does not show the path
    // passed to it.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{
                                  "TMBRL_DC | Can't open DATAFILE",
                                  "TAMBRELL Conduit: | tambrelldat: Müller cannot be written"}));
    EXPECT_NE(dialogs.progress(), nullptr);
}

TEST(DialogPassDialogsTest, ProblemsOfAPassSpeakTheUsersLanguage) {
    struct Case {
        std::uint16_t language;
        const char* shown;
    };
    const Case cases[] = {
        {0, "TAMBRELL Conduit: | M\u00fcller.db: kann nicht zur\u00fcckgeschrieben werden"},
        {1000, "TAMBRELL Conduit: | M\u00fcller.db: cannot be written back"},
        {2000, "TAMBRELL Conduit: | M\u00fcller.db: kan niet worden teruggeschreven"},
    };
    for (const Case& c : cases) {
        // A fresh ScriptedMessages is made in each loop pass, so each case compares only the
        // message its own dialogs showed.
        test::ScriptedMessages messages;
        DialogPassDialogs dialogs(c.language);
        dialogs.showProblem(kNotWrittenBack, {"M\xFCller.db"});
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.shown});
    }
}

}  // namespace
}  // namespace tambrell
