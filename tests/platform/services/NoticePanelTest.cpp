/*
 * Shows a notice during a mission, changes the scene and presses its button, checking that only
 * the press takes it away.
 */
#include "../../level/GameplayFixture.h"

#include "level/PlayMode.h"
#include "platform/services/NoticePanel.h"

namespace {

using NoticePanelTest = GameplayTest;

TEST_F(NoticePanelTest, ANoticeStaysOverEverySceneUntilItsOkIsPressed) {
    play(PlayMode::Mission, 1);
    platform::NoticePanel::show(*engine_, "Progress will not be saved this run: the folder is read-only");
    frames(1);
    EXPECT_TRUE(at("/NoticePanel/Panel").activeInHierarchy());
    EXPECT_EQ(textAt("/NoticePanel/Panel/Message"), "Progress will not be saved this run: the folder is read-only");

    // The menu replaces the mission, so the notice must not belong to the scene that was loaded
    // when it was shown.
    engine_->loadSceneNow("MainMenu");
    frames(1);
    EXPECT_TRUE(at("/NoticePanel/Panel").activeInHierarchy()) << "a scene load does not take it away";

    ASSERT_TRUE(at("/NoticePanel/Panel/Ok").getComponent<platform::Button>()->tap());
    frames(1);
    EXPECT_FALSE(at("/NoticePanel/Panel").activeInHierarchy());
}

} // namespace
