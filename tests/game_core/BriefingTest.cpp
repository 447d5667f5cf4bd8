/*
 * Covers the briefing at the start of a level: when its skip button appears, what a press on it
 * settles, how the screen is handed back after a cinematic, and which sentence is shown. Most
 * tests build a level, replay it to raise its play count, step the world past the level's wait and
 * then look at the HUD. The episode, the level and the game type are static values that the tests
 * set directly, and the briefing's text and timers depend on them. A level has to be built before
 * the helpers that read the hub's enemy or the assistant's wait are used.
 */
#include <string>
#include <vector>

#include "game_core/hints/Assistant.h"
#include "game_core/hints/AssistantText.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/ui/Selectable.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"

namespace {

class Briefing : public LevelScene {
public:
    // Null while there is no hub, or when the hub has no assistant; PastSkipWait() uses the result
    // unchecked.
    Assistant* assistant() { return hub ? hub->assistant.get() : nullptr; }
    bool SkipShown() { return Shown("HUD/Assistant/SkipButton"); }
    // Levels count from 1 and the array from 0, so level 2 reads element 1. CurrLevel must be at
    // least 1: a 0 would become a huge index in the cast.
    int Plays() { return hub->enemyAI->levelPlayIterations[static_cast<std::size_t>(Constant::CurrLevel - 1)]; }
    /// Just past the level's wait before the skip decision.
    void PastSkipWait() { world().Step(assistant()->skipCinematicWaitTime + 0.1); }
};

TEST_F(Briefing, TheSkipButtonShowsOnlyFromTheSecondPlayOnAfterTheLevelsWait) {
    Build(1, 2);
    ASSERT_NE(assistant(), nullptr);
    EXPECT_TRUE(Shown("HUD/Assistant")) << "the level start switches the briefing on";
    // The assistant carries the level's own wait, which is why PastSkipWait() can read it from the
    // assistant.
    EXPECT_FLOAT_EQ(assistant()->skipCinematicWaitTime, static_cast<float>(level()->skipCinematicWaitTime));
    EXPECT_EQ(Plays(), 1);
    PastSkipWait();
    EXPECT_FALSE(SkipShown()) << "first play";

    Replay();
    EXPECT_EQ(Plays(), 2);
    const double wait = assistant()->skipCinematicWaitTime;
    // The two steps bracket the decision: the first stops 0.1 seconds short of the wait, the
    // second ends 0.1 seconds past it.
    world().Step(wait - 0.1);
    EXPECT_FALSE(SkipShown()) << "still waiting";
    world().Step(0.2);
    EXPECT_TRUE(SkipShown()) << "second play";

    Replay();
    PastSkipWait();
    EXPECT_TRUE(SkipShown()) << "third play";
}

TEST_F(Briefing, TheWaitRunsFromContinueNotFromTheFrozenLevelStart) {
    Build(1, 2);
    Replay();
    // The level start ran at time scale 0; a long frozen stretch does not count toward the wait.
    Time::SetTimeScale(0);
    // Ten seconds are stepped while the scale is 0, and the button must stay hidden. Once the
    // scale is 1 again, PastSkipWait() still has to step the whole wait.
    world().Step(10);
    EXPECT_FALSE(SkipShown());
    Time::SetTimeScale(1);
    PastSkipWait();
    EXPECT_TRUE(SkipShown());
}

TEST_F(Briefing, ALevelThatForbidsSkippingNeverOffersTheButton) {
    Build(1, 2);
    Replay();
    // Changed only after the replay has built the level, so the test relies on the flag being read
    // when the wait ends, not when the level starts.
    level()->canSkipeCinematic = false;
    // With the button already on, a hidden button at the end shows that the decision switches it
    // off and does not merely leave it alone.
    Object("HUD/Assistant/SkipButton")->SetActive(true);  // whatever it showed before
    PastSkipWait();
    EXPECT_FALSE(SkipShown());
}

TEST_F(Briefing, TheTutorialLevelOneKeepsTheButtonAsAuthored) {
    struct Case {
        const char* what;
        bool authoredShown;
    };
    for (const Case& c : {Case{"authored hidden", false}, Case{"authored shown", true}}) {
        SCOPED_TRACE(c.what);
        // Run by hand to give the second case a fresh world as well; GoogleTest still makes its
        // own calls around the whole test.
        TearDown();
        SetUp();
        Build(1, 1);
        Replay();
        ASSERT_TRUE(level()->IsTutorialLevel);
        // From the second play on another level would offer the button, so a button that stays
        // hidden here is due to the tutorial and not to a first play.
        ASSERT_GT(Plays(), 1);
        // Both starting states are tried: either one alone could not tell "left as it was" from
        // "always hidden" or "always shown".
        Object("HUD/Assistant/SkipButton")->SetActive(c.authoredShown);
        PastSkipWait();
        EXPECT_EQ(SkipShown(), c.authoredShown);
    }
}

TEST_F(Briefing, LevelOneOnceItsTutorialIsPlayedOffersTheSkipOnReplays) {
    Build(1, 1);
    // Stored before the replay, because the level built by that replay is the one that must no
    // longer be a tutorial.
    PreferenceManager::SetTutorialLevelPlayed(0);
    Replay();
    ASSERT_FALSE(level()->IsTutorialLevel) << BuiltName();
    PastSkipWait();
    EXPECT_TRUE(SkipShown());
}

TEST_F(Briefing, TheSkipDecisionIsScheduledInSinglePlayOnly) {
    Build(1, 2);
    struct Case {
        CentralVariables::gType type;
        bool scheduled;
    };
    for (const Case& c : {Case{CentralVariables::gType::single, true}, Case{CentralVariables::gType::multi, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CentralVariables::GAME_TYPE = c.type;
        GameObject* holder = world().CreateGameObject("Briefing");
        // The component is added while its holder is off, so that it is activated in one go once
        // the case's game type is in place.
        holder->SetActive(false);
        auto* briefing = holder->AddComponent<Assistant>();
        holder->SetActive(true);
        Frames(1);
        // The timer is looked up by the method's name as text, so renaming the method means
        // changing this string too; the compiler will not notice.
        EXPECT_EQ(briefing->IsInvoking("CheckCinematicSkipButtonStatus"), c.scheduled);
    }
    // The loop ends with the multiplayer type in a static variable; later tests must not inherit
    // it.
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
}

TEST_F(Briefing, TheSkipEndsTheCutawayAndGivesTheTimedObjectsTheirFinalStateAtOnce) {
    Build(1, 2);
    Replay();
    PastSkipWait();
    ASSERT_TRUE(SkipShown());
    ASSERT_FALSE(level()->objectsToShowOnStart.empty());
    ASSERT_FALSE(level()->objectsToHideOnStart.empty());
    GameObject* toShow = level()->objectsToShowOnStart[0].get();
    GameObject* toHide = level()->objectsToHideOnStart[0].get();
    // Both objects must still be in their starting state, or the checks after the click would pass
    // without the click having done anything.
    ASSERT_FALSE(toShow->activeSelf()) << "still pending";
    ASSERT_TRUE(toHide->activeSelf()) << "still pending";
    WayPointMovement* navigator = hub->wayPointMovement.get();
    navigator->EnlargeCamera();  // the cutaway is on
    ASSERT_FALSE(Shown("HUD/HUDItems"));

    Object("HUD/Assistant/SkipButton")->GetComponent<platform::Button>()->Click();

    EXPECT_TRUE(toShow->activeSelf());
    EXPECT_FALSE(toHide->activeSelf());
    EXPECT_FALSE(navigator->isCameraEnlarged);
    // The skip does not simply show the HUD: whether its items return is the level's own setting.
    EXPECT_EQ(Shown("HUD/HUDItems"), level()->showHUDInStart);
    EXPECT_FALSE(SkipShown());
    // The timers stopped: nothing switches back later.
    toShow->SetActive(false);
    toHide->SetActive(true);
    // Both objects were just put back to their state before the skip, so a timer that was still
    // running would flip one of them when it fired.
    world().Step(6);
    EXPECT_FALSE(toShow->activeSelf());
    EXPECT_TRUE(toHide->activeSelf());
}

TEST_F(Briefing, TheCutawayEndingByItselfHidesTheSkipButton) {
    Build(1, 2);
    Replay();
    PastSkipWait();
    ASSERT_TRUE(SkipShown());
    // Nobody presses the button here; the end of the cutaway alone has to take it away.
    hub->wayPointMovement->ReduceCamera();
    EXPECT_FALSE(SkipShown());
}

/// The gameplay scene with no level built: nothing else hands the screen back meanwhile.
class IntroCameraHandBack : public GamePlayScene {};

TEST_F(IntroCameraHandBack, TheEndOfTheIntroCamerasCinematicHandsTheScreenBackOnce) {
    Assistant* briefing = hub->assistant.get();
    ASSERT_NE(briefing, nullptr);
    GameObject* briefingObject = &briefing->gameObject();
    briefingObject->SetActive(true);
    GameObject* camera = world().CreateGameObject("IntroCamera");
    auto* mover = camera->AddComponent<WayPointMovement>();
    // Ties the briefing to this camera's mover, whose end of cinematic it waits for.
    briefing->CineCam = mover;
    // The HUD items and the joystick are switched off by hand, as during a cinematic, so that
    // finding them on later can only come from the hand-back.
    hud->ToggleHudItems(false);
    hud->JoyStick->SetActive(false);
    Frames(2);
    EXPECT_FALSE(Shown("HUD/HUDItems")) << "the cinematic is still running";
    EXPECT_TRUE(briefingObject->activeSelf());

    // The end is signalled directly instead of moving the camera along a path; the frame after it
    // gives the briefing time to react.
    mover->OnCinematicEnd();
    Frames(1);
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(Shown("HUD/EnergyPanel"));
    EXPECT_TRUE(hud->JoyStick->activeSelf());
    EXPECT_FALSE(briefingObject->activeSelf());
    EXPECT_FALSE(camera->activeSelf());

    // Switched on again later, the briefing does not hand the screen back a second time.
    hud->ToggleHudItems(false);
    // The same briefing object is switched on again, and this time it must stay on with the HUD
    // items hidden, the reverse of the first hand-back.
    briefingObject->SetActive(true);
    Frames(2);
    EXPECT_FALSE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(briefingObject->activeSelf());
}

TEST(BriefingSentences, EachEpisodeHasItsTableAndLevelNGetsSentenceNMinusOne) {
    struct Case {
        int episode;
        std::size_t count;
        std::size_t index;
        std::string sentence;
    };
    // The index is the level less one: index 2 of episode 1 belongs to level 3. Sentences are
    // compared character by character, so the odd spacing, spelling and line breaks are part of
    // what is expected.
    const std::vector<Case> cases = {
        {1, 10, 0,
         "Enter the house, get the pin from the coat and place it over couch so that it pinch to Vexa when she sits\n"},
        {1, 10, 2,
         "You have to scare Vexa.\nThrow the blanket out of the window but first you have to find a crowbar to open "
         "the window. "},
        {1, 10, 4, "Put pink dye in Vexa shampoo in washroom to tease her\n Do it before she comes"},
        {1, 10, 5, "Get the pictures  of Vexa Foster children from the cupboard, whom she enforced alot of torture"},
        {1, 10, 9, "Vexa hide something in the basement.Expose her to find her hidden secret"},
        {2, 5, 4,
         "This chandler is about to fall.So you have to take Vexa near it just before it falls to scare her.You can "
         "do this by finding a cat outside the house and placing it over the sofa."},
        {3, 10, 3, "Knock the main door to distract Vexa then go to the room and break her TV"},
        {4, 8, 1,
         "Vexa is going to fill bath tub to take bath.You have to hide bath salt and place it in her bedroom's "
         "cupboard.\n And mix Jello in bath tub before she arrives."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.episode);
        const std::vector<std::string>* table = AssistantText::ForEpisode(c.episode);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->size(), c.count);
        // Stops the test before the lookup below could read past the end of a short table.
        ASSERT_LT(c.index, table->size());
        EXPECT_EQ((*table)[c.index], c.sentence);
    }
    EXPECT_EQ(AssistantText::ForEpisode(0), nullptr);
    EXPECT_EQ(AssistantText::ForEpisode(5), nullptr);
    EXPECT_EQ(AssistantText::InstructionEp1()[7].back(), '\n');
    EXPECT_EQ(AssistantText::InstructionEp1()[8].back(), ' ');
}

TEST_F(Briefing, ShowAssistantOpensThePanelWithTheLevelsSentenceOfTheEpisode) {
    Build(1, 2);
    platform::Text* label = assistant()->instruction.get();
    ASSERT_NE(label, nullptr);
    struct Case {
        int episode;
        int level;
        std::string text;
    };
    // Episode 2 has five sentences, at indexes 0 to 4. Level 6 would need index 5, so the label
    // has to keep the text it had.
    const std::vector<Case> cases = {
        {1, 2, AssistantText::InstructionEp1()[1]},
        {2, 3, AssistantText::InstructionEp2()[2]},
        {4, 8, AssistantText::InstructionEp4()[7]},
        {5, 2, "untouched"},   // no table: no text set
        {2, 6, "untouched"},   // past the table: no text rather than a read past its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.episode) + "/" + std::to_string(c.level));
        // The panel and its parent are both switched off, so ShowAssistant() has to open each of
        // them in every case.
        Object("HUD/Assistant/Panel")->SetActive(false);
        Object("HUD/Assistant")->SetActive(false);
        // A marker that no table contains: it tells a label that was left alone from one that was
        // set to an empty text.
        label->text = "untouched";
        Constant::CurrEP = c.episode;
        LevelSpawner::currentLevel = c.level;
        hud->ShowAssistant();
        EXPECT_TRUE(Shown("HUD/Assistant"));
        EXPECT_TRUE(Shown("HUD/Assistant/Panel"));
        EXPECT_EQ(label->text, c.text);
    }
}

TEST_F(Briefing, TheTypewriterTypesTheSentenceACharacterEvery50Milliseconds) {
    Build(1, 2);
    Constant::CurrEP = 1;
    LevelSpawner::currentLevel = 10;
    const std::string& sentence = AssistantText::InstructionEp1()[9];
    platform::Text* label = assistant()->instruction.get();
    // The sentence does not start with "old", so the prefix check below fails if the typing adds
    // to the earlier text instead of replacing it.
    label->text = "old";
    assistant()->StartCoroutine(assistant()->showTextTypewriter());
    world().Step(0.5);
    // At 50 milliseconds a character, half a second is enough for about ten, far fewer than the
    // sentence has.
    EXPECT_LT(label->text.size(), sentence.size());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(sentence.rfind(label->text, 0), 0u) << "a prefix of the sentence: " << label->text;
    // Steps the time the whole sentence needs on top of the half second already gone, which leaves
    // that half second as a margin.
    world().Step(0.05 * static_cast<double>(sentence.size()));
    EXPECT_EQ(label->text, sentence);
}

}  // namespace
