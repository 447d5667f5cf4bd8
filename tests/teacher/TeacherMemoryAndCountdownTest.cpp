/*
 * Checks what the teacher remembers between scenes and the countdown after which she sets off for
 * the player. The memory tests seed two stored strings or leave them absent, start an EnemyAI,
 * change its chances and play counters, and switch it off, which writes both back to the store.
 * One test repeats this over real level loads. The countdown tests drive WayPointMovement in the
 * gameplay scene, where the same play counters shorten the starting time.
 */
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game_core/state/Constant.h"
#include "platform/render/Camera.h"
#include "player/items/ItemKinds.h"
#include "support/GamePlayScene.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"

namespace {

// Builds the stored form of n zero counters, such as "[0,0,0]" for 3. While the counters have one
// digit, counter i sits at character 1 + 2 * i, which is how the tests below patch a single one:
// counter 3 is character 7.
std::string Zeros(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
    return s + "]";
}

class TeacherMemory : public GameCoreFixture {
protected:
    /// A memory on its own object, started and then switched off as at a scene end.
    EnemyAI* Start(std::vector<ItemName> kinds) {
        GameObject* o = world_.CreateGameObject("Teacher");
        // The object is inactive while the component is added, so its start waits until the
        // observed kinds are set; the first start builds the chances from them.
        o->SetActive(false);
        ai_ = o->AddComponent<EnemyAI>();
        ai_->itemsCanObserved = std::move(kinds);
        o->SetActive(true);
        world_.RunFrame();
        return ai_;
    }
    // Switching the object off makes the AI save its chances and counters, so a test that checks
    // changed values in the store must call this first.
    void End() { ai_->gameObject().SetActive(false); }
    std::string Stored(const char* key) { return store().GetString(key, ""); }
    platform::World world_;
    EnemyAI* ai_ = nullptr;
};

TEST_F(TeacherMemory, TheFirstRunStoresFullChancesAndZeroCounters) {
    Start({ItemName::BEAR_TRAP, ItemName::CAKE});
    // Already stored by the start, without End. The keys follow the order of ItemName, as the
    // std::map keeps them, not the order in which the kinds were given.
    EXPECT_EQ(Stored("TrackOfEnemyObservedItem"), "{\"CAKE\":100.0,\"BEAR_TRAP\":100.0}");
    EXPECT_EQ(Stored("TrackOfLevelPlayIterations"), Zeros(23));
    EXPECT_TRUE(ai_->ShouldEncounterWithObservedItem(ItemName::BEAR_TRAP));
    EXPECT_FALSE(ai_->ShouldEncounterWithObservedItem(ItemName::NEEDLE)) << "a kind without an entry: never";
}

TEST_F(TeacherMemory, ChancesFallByAQuarterAndAreStoredAtTheSceneEnd) {
    Start({ItemName::BEAR_TRAP});
    // Each call leaves three quarters of the chance: 100 becomes 75, then 56.25.
    ai_->SetProbabilityForObservedItems(ItemName::BEAR_TRAP);
    ai_->SetProbabilityForObservedItems(ItemName::BEAR_TRAP);
    // NEEDLE has no entry, so the call gives it one at 0, which a cut by a quarter leaves at 0.
    ai_->SetProbabilityForObservedItems(ItemName::NEEDLE);
    End();
    EXPECT_EQ(Stored("TrackOfEnemyObservedItem"), "{\"NEEDLE\":0.0,\"BEAR_TRAP\":56.25}");
}

TEST_F(TeacherMemory, ALevelsPlayCounterStopsAtThree) {
    Start({});
    // Levels count from 1 and the list from 0, so level 4 is index 3. Five calls leave it at 3.
    Constant::CurrLevel = 4;
    for (int i = 0; i < 5; ++i) ai_->IncreaseLevelPlayIterations();
    EXPECT_EQ(ai_->levelPlayIterations[3], 3);
    Constant::CurrLevel = 99;  // no such level: refused without touching the list
    ai_->IncreaseLevelPlayIterations();
    End();
    std::string expected = Zeros(23);
    expected[7] = '3';
    EXPECT_EQ(Stored("TrackOfLevelPlayIterations"), expected);
}

TEST_F(TeacherMemory, AShortStoredListIsPaddedAndALongOneKept) {
    store().SetString("TrackOfLevelPlayIterations", "[1,2]");
    Start({});
    ASSERT_EQ(ai_->levelPlayIterations.size(), 23u);
    EXPECT_EQ(ai_->levelPlayIterations[1], 2);
    EXPECT_EQ(ai_->levelPlayIterations[22], 0);
    End();

    // Starts over within one test. Googletest calls SetUp before the body and TearDown after it,
    // so this pair must run in this order to keep the calls balanced. The world is a member and
    // lives on, with the first teacher switched off in it.
    TearDown();
    SetUp();
    store().SetString("TrackOfLevelPlayIterations", Zeros(30));
    Start({});
    EXPECT_EQ(ai_->levelPlayIterations.size(), 30u);
}

TEST_F(TeacherMemory, UnreadableStoredMemoryStartsAfreshAndIsReplacedOnlyWhenSheSavesHerOwn) {
    store().SetString("TrackOfEnemyObservedItem", "{broken");
    // This is valid JSON, but one element is no number, so the whole list is given up and the
    // leading 1 is lost with it. The chances are treated differently: there a bad entry is skipped
    // by itself.
    store().SetString("TrackOfLevelPlayIterations", "[1,\"x\"]");
    Start({ItemName::CAKE});
    EXPECT_EQ(ai_->enemyObservedItems, (std::map<ItemName, float>{{ItemName::CAKE, 100.0f}})) << "as on first use";
    EXPECT_EQ(ai_->levelPlayIterations, std::vector<int>(23, 0));
    EXPECT_EQ(Stored("TrackOfEnemyObservedItem"), "{broken") << "not written over when she starts";
    EXPECT_EQ(Stored("TrackOfLevelPlayIterations"), "[1,\"x\"]");
    // Both memories are changed before the scene ends, so both stored strings are replaced: level
    // 1 counts at index 0, and CAKE falls from 100 to 75.
    Constant::CurrLevel = 1;
    ai_->IncreaseLevelPlayIterations();
    ai_->SetProbabilityForObservedItems(ItemName::CAKE);
    End();
    EXPECT_EQ(Stored("TrackOfEnemyObservedItem"), "{\"CAKE\":75.0}");
    std::string expected = Zeros(23);
    expected[1] = '1';
    EXPECT_EQ(Stored("TrackOfLevelPlayIterations"), expected);
}

TEST_F(TeacherMemory, StoredChancesOfUnknownKindsAreSkippedAndTheRestHeldToZeroToAHundred) {
    // 250 and 1e30 are held to 100 and -3.5 to 0, 12.5 stays, and DRAGON (no such kind) and NEEDLE
    // (no number) get no entry.
    store().SetString("TrackOfEnemyObservedItem",
                      R"({"BEAR_TRAP":250,"CAKE":-3.5,"DRAGON":50.0,"NEEDLE":"x","SAW":1e30,"OIL":12.5})");
    // Counters are held to the range 0 to 3 on loading: 7 becomes 3, -2 becomes 0 and 2 stays.
    store().SetString("TrackOfLevelPlayIterations", "[7,-2,2]");
    Start({ItemName::HAMMER});
    EXPECT_EQ(ai_->enemyObservedItems, (std::map<ItemName, float>{{ItemName::CAKE, 0.0f},
                                                                  {ItemName::OIL, 12.5f},
                                                                  {ItemName::BEAR_TRAP, 100.0f},
                                                                  {ItemName::SAW, 100.0f}}))
        << "a readable memory is not a first use: HAMMER gets no entry";
    EXPECT_EQ(ai_->levelPlayIterations[0], 3);
    EXPECT_EQ(ai_->levelPlayIterations[1], 0);
    EXPECT_EQ(ai_->levelPlayIterations[2], 2);
    End();
    EXPECT_EQ(Stored("TrackOfEnemyObservedItem"), R"({"CAKE":0.0,"OIL":12.5,"BEAR_TRAP":100.0,"SAW":100.0})");
}

TEST_F(TeacherMemory, AChanceThatIsNoNumberIsLeftOutOfTheStoreAndNeverFallenFor) {
    Start({ItemName::BEAR_TRAP, ItemName::CAKE, ItemName::SAW});
    ai_->enemyObservedItems[ItemName::CAKE] = std::numeric_limits<float>::quiet_NaN();
    ai_->enemyObservedItems[ItemName::SAW] = std::numeric_limits<float>::infinity();
    // NaN times three quarters is still NaN, so the usual fall does not bring the chance back into
    // range.
    ai_->SetProbabilityForObservedItems(ItemName::CAKE);
    // The answer is drawn at random, so one false would prove little; twenty in a row make a
    // wrongly positive chance show.
    for (int draw = 0; draw < 20; ++draw) EXPECT_FALSE(ai_->ShouldEncounterWithObservedItem(ItemName::CAKE));
    End();
    // JSON has no way to write NaN or infinity. The NaN entry is dropped, while the infinite one
    // is held to 100.
    EXPECT_EQ(Stored("TrackOfEnemyObservedItem"), R"({"BEAR_TRAP":100.0,"SAW":100.0})");
    // The store stays readable: the next start keeps what she had learnt.
    Start({});
    EXPECT_EQ(ai_->enemyObservedItems.size(), 2u);
}

TEST_F(TeacherMemory, AChanceWornDownStaysAPlainDecimal) {
    Start({ItemName::BEAR_TRAP});
    // A C++ stream would by default write this value as 1e-05; the store expects it without an
    // exponent.
    ai_->enemyObservedItems[ItemName::BEAR_TRAP] = 0.00001f;
    End();
    EXPECT_EQ(Stored("TrackOfEnemyObservedItem"), R"({"BEAR_TRAP":0.00001})");
}

/// Level 3 of episode 1 played three times over one store, each play started as the loading
/// screen starts it; the shipped teacher's kinds are CAKE, NEEDLE, BEAR_TRAP and RADIO, and in
/// each play she falls for one bear trap. Each play's memory is read back from the store after
/// its scene ends.
class TeacherMemoryOverPlays : public LevelScene {};

TEST_F(TeacherMemoryOverPlays, ThreePlaysOfALevelAreReadBackFromTheStoreInTheirStoredForm) {
    struct Play {
        const char* chances;
        char count;
    };
    // Each play starts from the chance the last one stored: 100 * 0.75 = 75, then 56.25, then
    // 42.1875. A float holds these exactly, so the strings can be compared whole.
    const Play plays[] = {{R"({"CAKE":100.0,"NEEDLE":100.0,"BEAR_TRAP":75.0,"RADIO":100.0})", '1'},
                          {R"({"CAKE":100.0,"NEEDLE":100.0,"BEAR_TRAP":56.25,"RADIO":100.0})", '2'},
                          {R"({"CAKE":100.0,"NEEDLE":100.0,"BEAR_TRAP":42.1875,"RADIO":100.0})", '3'}};
    Load(1, 3);
    for (const Play& play : plays) {
        SCOPED_TRACE(play.count);
        // A fatal failure inside Load or Reload returns only from that helper, so the test must
        // stop itself before it uses the scene.
        ASSERT_FALSE(HasFatalFailure());
        Begin();
        hub->enemyAI->SetProbabilityForObservedItems(ItemName::BEAR_TRAP);
        Reload();  // the scene ends
        ASSERT_FALSE(HasFatalFailure());
        std::string counts = Zeros(23);
        counts[5] = play.count;  // index 2: level 3 of any episode
        EXPECT_EQ(store().GetString("TrackOfEnemyObservedItem", ""), play.chances);
        EXPECT_EQ(store().GetString("TrackOfLevelPlayIterations", ""), counts);
    }
}

/// The teacher's countdown starts from 80 s here, whatever the scene's teacher is authored with.
class Countdown : public GamePlayScene {
protected:
    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        navigator().remainingTimeValue = 80;
    }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
};

TEST_F(Countdown, ReduceCameraHandsTheLevelBackAndStartsTheCountdownShortenedByReplays) {
    Constant::CurrLevel = 4;
    hub->enemyAI->levelPlayIterations[3] = 3;
    // Enlarges first so that ReduceCamera has something to undo: the hidden HUD, the full-screen
    // camera and the player camera's far plane drawn in to 1.
    navigator().EnlargeCamera();
    EXPECT_FALSE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(Shown("Neighbour/SecondaryCameraRig/FullScreenCamera"));
    EXPECT_EQ(hub->playerCam->GetComponent<platform::Camera>()->farClipPlane, 1.0f);

    navigator().ReduceCamera();
    EXPECT_FALSE(navigator().isCameraEnlarged);
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(Shown("HUD/JoyStick"));
    EXPECT_TRUE(Shown("Neighbour/SecondaryCameraRig/2ndaryCamera (1)"));
    EXPECT_FALSE(Shown("Neighbour/SecondaryCameraRig/FullScreenCamera"));
    EXPECT_EQ(hub->playerCam->GetComponent<platform::Camera>()->farClipPlane, 35.0f);
    // The level number times its play counter comes off the start value: 80 - 4 * 3 = 68.
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, 80 - 4 * 3);
    // The countdown drops by 1 each second, so three ticks take 68 to 65. The extra 0.05 s keeps
    // the check clear of the tick itself.
    world().Step(3.05);
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, 65);
}

TEST_F(Countdown, EachReduceCameraAddsATickingLoop) {
    Constant::CurrLevel = 1;
    hub->enemyAI->levelPlayIterations[0] = 1;
    navigator().ReduceCamera();
    navigator().ReduceCamera();
    world().Step(2.05);
    // Level 1 with one play starts at 80 - 1 * 1 = 79. The second call sets 79 again but does not
    // end the first loop, so two loops with two ticks each take off 4.
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, 79 - 4);
}

TEST_F(Countdown, AtZeroSheSetsOffUnlessSheIsChasingOrTheLevelIsWon) {
    Constant::CurrLevel = 1;
    navigator().remainingTimeValue = 1;
    // With no plays counted nothing comes off, so the countdown starts at 1 and has run out by the
    // first tick.
    hub->enemyAI->levelPlayIterations[0] = 0;
    hub->neighbourController->isAlert = true;
    navigator().ReduceCamera();
    world().Step(2.05);
    EXPECT_FALSE(navigator().isMovingToPlayer) << "no walk during a chase";
    hub->neighbourController->isAlert = false;
    // One more second holds one more tick. The loop has to go on ticking at zero during the chase,
    // or she would never set off afterwards.
    world().Step(1.0);
    EXPECT_TRUE(navigator().isMovingToPlayer) << "the first tick after the chase";
}

}  // namespace
