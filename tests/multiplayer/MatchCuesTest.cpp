/*
 * Checks three small cues of a multiplayer match: a blinking caution image, a timed hint that
 * points at the sit button, and a trigger that changes the instruction line when the gift room is
 * entered. The timed cues are sampled 0.1 s before and after the moment a change is due. The
 * trigger test moves a collider in and out and compares the text, the tutorial step and the
 * collider's state. Since the match state is static, its table rebuilds fixture and world for each
 * case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "multiplayer/EscapeCaution.h"
#include "multiplayer/MultiplayerStartTutorial.h"
#include "multiplayer/RoomEnterCheck.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using Mode = CentralVariables::MP_MODE;
using Step = CentralVariables::MP_TS;

class MatchCues : public GameCoreFixture {
protected:
    /// The next case of a table: a fresh install over a fresh world.
    void Again() {
        TearDown();
        // The old world is destroyed before the new one is built; assigning straight away would
        // have both alive for a moment, as the new one is made first.
        w.world.reset();
        w.world = std::make_unique<platform::World>(w.content);
        SetUp();
    }
    testing_support::TestWorld w;
};

// The image's own enabled flag is what blinks, while the object stays active. The samples at 0.9,
// 1.1, 2.1 and 3.1 s expect on, off, on, off.
TEST_F(MatchCues, TheCautionBlinksASecondOffASecondOnAndGoesOnFromWhereItWasLeft) {
    GameObject* caution = w->CreateGameObject("Caution");
    caution->SetActive(false);
    auto* image = caution->AddComponent<platform::Image>();
    caution->AddComponent<EscapeCaution>();
    caution->SetActive(true);
    w->Step(0.9);
    EXPECT_TRUE(image->enabled());
    w->Step(0.2);
    EXPECT_FALSE(image->enabled());
    w->Step(1.0);
    EXPECT_TRUE(image->enabled());
    w->Step(1.0);
    ASSERT_FALSE(image->enabled());

    caution->SetActive(false);  // hidden while the image is off: the blink ends there
    w->Step(3.0);
    EXPECT_FALSE(image->enabled());
    caution->SetActive(true);
    // The restarted cycle hides at 1 s an image that is already off, so the first visible change
    // comes at 2 s: still off at 1.9, on at 2.1.
    w->Step(1.9);
    EXPECT_FALSE(image->enabled()) << "a new showing waits a second, then hides, then shows";
    w->Step(0.2);
    EXPECT_TRUE(image->enabled());
}

TEST_F(MatchCues, TheStartHintMovesTheHandToTheSitButtonASecondIn) {
    GameObject* hint = w->CreateGameObject("TutorialPopup");
    hint->SetActive(false);
    auto* tutorial = hint->AddComponent<MultiplayerStartTutorial>();
    tutorial->Hand = w->CreateGameObject("Hand", &hint->transform());
    tutorial->Hand2 = w->CreateGameObject("Hand2", &hint->transform());
    // Starts hidden so that its appearance can be credited to the hint.
    tutorial->Hand2->SetActive(false);
    tutorial->Tutorialtext = w->CreateGameObject("Text", &hint->transform())->AddComponent<platform::Text>();
    hint->SetActive(true);
    w->Step(0.9);
    EXPECT_TRUE(tutorial->Hand->activeSelf());
    EXPECT_EQ(tutorial->Tutorialtext->text, "");
    w->Step(0.2);
    EXPECT_FALSE(tutorial->Hand->activeSelf());
    EXPECT_TRUE(tutorial->Hand2->activeSelf());
    EXPECT_EQ(tutorial->Tutorialtext->text, "Use this button to sit");
}

TEST_F(MatchCues, OnlyTheThiefsCameraEnteringTheGiftRoomTellsOnceToCollectTheBox) {
    struct Case {
        const char* what;
        Mode mode;
        const char* tag;
        bool withText;
        bool tells;
    };
    for (const Case& c : {Case{"the thief's camera", Mode::Theif, "PlayerCam", true, true},
                          Case{"the teacher's camera", Mode::Neighbor, "PlayerCam", true, false},
                          Case{"the thief's body", Mode::Theif, "Player", true, false},
                          Case{"no instruction line", Mode::Theif, "PlayerCam", false, false}}) {
        SCOPED_TRACE(c.what);
        // Tutorial_Step and GAME_MODE are static, so without a fresh start the first case's
        // CollectGiftBox would carry over into the cases that expect ReachRoom.
        Again();
        CentralVariables::GAME_MODE = c.mode;
        GameObject* room = w->CreateGameObject("GiftRoom");
        auto* box = room->AddComponent<platform::BoxCollider>();
        box->SetSize({4, 3, 4});
        box->SetIsTrigger(true);
        auto* check = room->AddComponent<RoomEnterCheck>();
        auto* line = w->CreateGameObject("AssistantText")->AddComponent<platform::Text>();
        line->text = "Enter the house.";
        // In the last case the line exists but is not given to the trigger, which must then do
        // nothing: no step forward, and the collider stays on.
        if (c.withText) check->AssistantText = line;
        GameObject* walker = w->CreateGameObject("Walker");
        walker->SetTag(c.tag);
        walker->AddComponent<platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        // Begins outside the 4 x 3 x 4 box around the origin and runs a frame there, so that
        // moving to the origin counts as an entry.
        walker->transform().SetPosition({20, 0, 0});
        w.Frame();
        for (int visit = 0; visit < 2; ++visit) {
            // Put back before each visit, so that a second telling would show up and not be
            // mistaken for the text left by the first.
            line->text = "Enter the house.";
            walker->transform().SetPosition({0, 0, 0});
            w.Frame(2);
            const bool told = visit == 0 && c.tells;
            EXPECT_EQ(line->text, told ? "Collect the GiftBox." : "Enter the house.") << "visit " << visit;
            walker->transform().SetPosition({20, 0, 0});
            w.Frame(2);
        }
        EXPECT_EQ(CentralVariables::Tutorial_Step, c.tells ? Step::CollectGiftBox : Step::ReachRoom);
        // Telling the player turns the room's collider off, which is what keeps the second visit
        // silent.
        EXPECT_EQ(box->enabled(), !c.tells);
    }
}

}  // namespace
