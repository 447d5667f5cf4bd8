/*
 * Checks what the teacher does when a thrown item meets her face, her body or her sight zone: the
 * line she speaks, the pose or face she takes, how long she stands and what becomes of the item. A
 * test first builds the level past its intro and places her. Most tests then hang a moving item
 * out of reach and pass one of her zones to its OnTriggerEnter themselves, which fixes the moment
 * and the part of the contact. The remaining ones let the pupil pick up and throw an item for
 * real. An answered contact destroys the item together with its reaction component, so whatever is
 * needed afterwards is copied first and the item is watched through a Ref.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "level_content/BigItemsHitReaction.h"
#include "level_content/CakeHitReaction.h"
#include "level_content/SmallItemsHitReaction.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/LineOfSight.h"

namespace {

// Distance along the floor, with height left out: (1, 0, -5) and (1, 3, -1) are 4 apart, not 5.
float HitFlatDistance(const Vector3& a, const Vector3& b) {
    return platform::Distance(Vector3{a.x, 0, a.z}, Vector3{b.x, 0, b.z});
}

/// Level 2 of episode 1 in the shipped house, past the intro cutaway, with the shipped throwable
/// items: "ItemsToSpawn/FlowerPot" (big), "ItemsToSpawn/Cake" and "ItemsToSpawn/Egg" (small).
/// She is staged in the open hall (x -4 to 4, z -10 to 0) facing east.
class ItemHit : public LevelScene {
public:
    // Set in the constructor so that it already holds when Build runs.
    ItemHit() { shippedHouse = true; }

    void BuildPastIntro() {
        Build(1, 2);
        ASSERT_NE(level(), nullptr);
        PastLevelStart();
        // Waits at most 400 steps of 0.1 s, 40 s of play, and stops as soon as the camera is
        // released. The assertion after it tells a finished cutaway from a wait that ran out.
        for (int i = 0; i < 400 && navigator().isCameraEnlarged; ++i) world().Step(0.1);
        ASSERT_FALSE(navigator().isCameraEnlarged);
    }
    NeighbourController& teacher() { return *hub->neighbourController; }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    platform::NavMeshAgent& agent() { return *teacher().NavAgent; }
    int State() { return teacher().EnemyAnimator->GetInteger("State"); }
    int FaceState() { return teacher().EnemyAnimator->GetInteger("FaceState"); }
    // The trigger volume of one part of her body, such as "FaceHitZone", to be handed to
    // OnTriggerEnter as the collider that was met.
    platform::Collider& Zone(const std::string& name) {
        GameObject* zone = Object("Neighbour/Body/" + name);
        EXPECT_NE(zone, nullptr) << name;
        return *zone->GetComponent<platform::Collider>();
    }
    void StandHerFacingEast(Vector3 at) {
        // She is moved through her agent, not her transform, so that navigation goes on from the
        // new place. The turn comes after the move, and 1.1 s of play follow before the test goes
        // on.
        agent().Warp(at);
        teacher().transform().SetRotation(Quat::Euler(0, 90, 0));
        world().Step(1.1);
    }
    /// An item of `path` high above the hall and flying, so nothing but the test touches it.
    ItemHitReaction* Flying(const std::string& path, float speed = 8) {
        GameObject* made = world().Instantiate(path, Vector3{0, 40, -5}, Quat::identity);
        EXPECT_NE(made, nullptr) << path;
        if (!made) return nullptr;
        Frames(1);
        auto* item = made->GetComponent<Pranklore_5::ItemCollection>();
        item->Toggle_RB(true);
        // Without gravity the item keeps its height and its sideways speed for as long as the test
        // needs. That speed decides whether a contact counts as a throw: the default 8 does, while
        // 1 does not.
        item->rb->SetUseGravity(false);
        item->rb->SetVelocity(Vector3{speed, 0, 0});
        return made->GetComponent<ItemHitReaction>();
    }

    static constexpr Vector3 kHer{1, 0, -5};
};

// One item meeting one zone. A resumeAfter above 0 is the number of seconds she stands; 0 covers
// both a contact she ignores and a small item that she answers without stopping.
struct HitCase {
    const char* item;
    const char* zone;
    float resumeAfter;  // 0: she is not stopped
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.item << " on " << c.zone; }

class ItemHitByPart : public ItemHit, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ItemHitByPart, SheStandsForThePartsTimeSpeaksTakesAPoseAndTheItemIsUsedUpOnce) {
    const HitCase c = GetParam();
    BuildPastIntro();
    StandHerFacingEast(kHer);
    // The short stop of 0.1 s ends within the 0.5 s stepped next, so she is walking with a task
    // when the item strikes. Without that, the later comparisons with her walking speed would
    // prove nothing.
    teacher().EnemyActionsOnItemHitting(0.1f);  // she sets off for her task again
    world().Step(0.5);
    Task* task = navigator().nextTask.get();
    ASSERT_NE(task, nullptr);
    const float walking = agent().speed;
    ASSERT_GT(walking, 0);

    ItemHitReaction* reaction = Flying(c.item);
    ASSERT_NE(reaction, nullptr);
    Ref<GameObject> item(&reaction->gameObject());
    // Copied, not referenced: the reaction and its lists are gone once the contact has been
    // answered.
    const std::vector<AudioClip> lines =
        std::string(c.zone) == "BodyHitZone" ? reaction->propHitOnBodyDialogue : reaction->propHitOnFaceDialogue;
    const std::vector<Enemy_States> poses =
        std::string(c.zone) == "BodyHitZone" ? reaction->animationsOnBodyHit : reaction->animationsOnFaceHit;
    const bool small = dynamic_cast<SmallItemsHitReaction*>(reaction) != nullptr;
    // Tells the two meanings of resumeAfter 0 apart. The egg on her face is answered although its
    // time is 0; the egg on her body and every item on "LineOfSight" are not.
    const bool answers = c.resumeAfter > 0 || (small && std::string(c.zone) == "FaceHitZone");

    reaction->OnTriggerEnter(Zone(c.zone));
    if (!answers) {
        EXPECT_TRUE(item) << "an unanswered contact leaves the item in the world";
        EXPECT_FALSE(reaction->IsObjectHit);
        EXPECT_FLOAT_EQ(agent().speed, walking);
        return;
    }
    EXPECT_FALSE(item) << "removed at once";
    platform::LipSync& lips = *teacher().lipSyncReference;
    EXPECT_TRUE(lips.isPlaying());
    EXPECT_NE(std::find(lines.begin(), lines.end(), lips.currentClip()), lines.end()) << "a line of the part's list";
    // The item and the line are checked straight after the contact, the animator only after a
    // frame has run.
    Frames(1);
    // A small item shows on her face layer, which gets full weight, while her walk and her task go
    // on. The other items pose her whole body instead and leave the face layer at weight 0.
    if (small) {
        EXPECT_EQ(FaceState(), static_cast<int>(Enemy_Face_States::LowHitOnFace));
        EXPECT_FLOAT_EQ(teacher().EnemyAnimator->GetLayerWeight(static_cast<int>(AnimationLayerNames::FaceLayer)), 1);
        world().Step(1.0);
        EXPECT_FLOAT_EQ(agent().speed, walking) << "a small hit never stops her";
        EXPECT_EQ(navigator().nextTask.get(), task);
        return;
    }
    EXPECT_NE(std::find(poses.begin(), poses.end(), static_cast<Enemy_States>(State())), poses.end())
        << "a pose of the part's list";
    EXPECT_FLOAT_EQ(teacher().EnemyAnimator->GetLayerWeight(static_cast<int>(AnimationLayerNames::FaceLayer)), 0);
    // Brackets the moment she walks again. For the flower pot on her face, 8 s, she must still
    // stand at about 7.8 s and be moving at about 8.2 s.
    world().Step(c.resumeAfter - 0.2);
    EXPECT_FLOAT_EQ(agent().speed, 0) << "she stands until the part's time has passed";
    world().Step(0.4);
    EXPECT_FLOAT_EQ(agent().speed, task->navAgentSpeedToStartNavigation) << "her routine resumes";
}

// Three items on three zones each. The flower pot and the cake stop her on face and body, for
// different times; the egg never does.
INSTANTIATE_TEST_SUITE_P(
    Parts, ItemHitByPart,
    ::testing::Values(HitCase{"ItemsToSpawn/FlowerPot", "FaceHitZone", 8}, HitCase{"ItemsToSpawn/FlowerPot", "BodyHitZone", 7},
                      HitCase{"ItemsToSpawn/FlowerPot", "LineOfSight", 0}, HitCase{"ItemsToSpawn/Cake", "FaceHitZone", 7},
                      HitCase{"ItemsToSpawn/Cake", "BodyHitZone", 9}, HitCase{"ItemsToSpawn/Cake", "LineOfSight", 0},
                      HitCase{"ItemsToSpawn/Egg", "FaceHitZone", 0}, HitCase{"ItemsToSpawn/Egg", "BodyHitZone", 0},
                      HitCase{"ItemsToSpawn/Egg", "LineOfSight", 0}),
    [](const ::testing::TestParamInfo<HitCase>& info) {
        // Drops the 13 characters of "ItemsToSpawn/", since a test name may not hold a slash: the
        // first case becomes "FlowerPotOnFaceHitZone".
        std::string name = std::string(info.param.item).substr(13) + "On" + info.param.zone;
        return name;
    });

// The face zone is used because all three items would be answered there at full speed, so only the
// low speed can explain that nothing happens.
TEST_F(ItemHit, AContactWhileTheItemIsNotFlyingDoesNothing) {
    BuildPastIntro();
    StandHerFacingEast(kHer);
    for (const char* path : {"ItemsToSpawn/FlowerPot", "ItemsToSpawn/Cake", "ItemsToSpawn/Egg"}) {
        SCOPED_TRACE(path);
        ItemHitReaction* reaction = Flying(path, 1);  // slower than it counts as thrown
        ASSERT_NE(reaction, nullptr);
        Ref<GameObject> item(&reaction->gameObject());
        reaction->OnTriggerEnter(Zone("FaceHitZone"));
        EXPECT_TRUE(item);
        EXPECT_FALSE(reaction->IsObjectHit);
    }
}

TEST_F(ItemHit, EmptyListsAreSkippedWithAWarningAndSheIsStillStopped) {
    BuildPastIntro();
    StandHerFacingEast(kHer);
    ItemHitReaction* reaction = Flying("ItemsToSpawn/Cake");
    ASSERT_NE(reaction, nullptr);
    reaction->propHitOnFaceDialogue.clear();
    reaction->animationsOnFaceHit.clear();
    // Holds the number of all log lines so far, not only warnings. The search starts there, so a
    // warning logged while the level was built does not count.
    const std::size_t warningsBefore = platform::Log::Lines().size();
    reaction->OnTriggerEnter(Zone("FaceHitZone"));
    bool warned = false;
    for (std::size_t i = warningsBefore; i < platform::Log::Lines().size(); ++i)
        warned = warned || platform::Log::Lines()[i].level == platform::LogLevel::Warning;
    EXPECT_TRUE(warned);
    // With no line and no pose to pick, the stop must still take place.
    EXPECT_FLOAT_EQ(agent().speed, 0);
}

// The ambience must be raised again by something that outlives the item, because the egg is
// destroyed at the contact, long before her line ends.
TEST_F(ItemHit, TheAmbienceComesBackAfterTheLineAndTheHitSoundIsHeardThoughTheItemIsGone) {
    BuildPastIntro();
    StandHerFacingEast(kHer);
    GameObject* ambienceObject = world().Find("Ambience Sound");
    ASSERT_NE(ambienceObject, nullptr) << "the gameplay scene holds the house's ambience";
    auto* ambience = ambienceObject->GetComponent<AudioSource>();
    ASSERT_NE(ambience, nullptr);
    // A known starting volume, against which the lowered (below 0.5) and restored (at least 0.79)
    // values are judged.
    ambience->volume = 0.8f;
    platform::AudioLog& log = world().GetOrAddSystem<platform::AudioSystem>().log();
    // Cleared after the level is built and she is placed, so the count below covers the hit alone.
    log.Clear();
    ItemHitReaction* reaction = Flying("ItemsToSpawn/Egg");
    ASSERT_NE(reaction, nullptr);
    ASSERT_FALSE(reaction->propHitOnFaceDialogue.empty());
    // With a single clip in the list the picked line is known, and so is its length.
    reaction->propHitOnFaceDialogue = {reaction->propHitOnFaceDialogue[0]};
    const float lineLength = platform::ClipLength(reaction->propHitOnFaceDialogue[0]);
    // The first volume check comes 0.9 s after the hit and has to fall while she is still
    // speaking.
    ASSERT_GT(lineLength, 1.0f);
    Ref<GameObject> item(&reaction->gameObject());
    reaction->OnTriggerEnter(Zone("FaceHitZone"));
    ASSERT_FALSE(item);
    // Either way of playing the clip is accepted, but the two together must come to one.
    EXPECT_EQ(log.Count(platform::AudioOperation::Play, "Drop") + log.Count(platform::AudioOperation::PlayOneShot, "Drop"),
              1u)
        << "the hit sound plays once where the item struck";
    world().Step(0.9);
    EXPECT_LT(ambience->volume, 0.5f) << "lowered while she speaks";
    // Ends 1 s after the line would: for a line of 2 s the volume is read at 0.9 s and again at
    // 3.0 s.
    world().Step(lineLength + 0.1);
    EXPECT_GE(ambience->volume, 0.79f) << "raised again after the line, though the item is gone";
}

TEST_F(ItemHit, TheCakeAndSmallItemsTurnHerAFractionTowardThePupilABigItemLeavesHerFacing) {
    struct Case {
        const char* item;
        bool turns;
    } cases[] = {{"ItemsToSpawn/Cake", true}, {"ItemsToSpawn/Egg", true}, {"ItemsToSpawn/FlowerPot", false}};
    BuildPastIntro();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        StandHerFacingEast(kHer);
        // Due north of her, raised: only the flat direction counts.
        hub->player->transform().SetPosition(kHer + Vector3{0, 3, 4});
        // Facing east, her forward is about (1, 0, 0), and the pupil stands toward +z. A turn
        // toward him therefore shows as a growing z, and the limit of 0.1 below keeps it under
        // about 6 degrees.
        const Vector3 before = teacher().transform().forward();
        ItemHitReaction* reaction = Flying(c.item);
        ASSERT_NE(reaction, nullptr);
        reaction->OnTriggerEnter(Zone("FaceHitZone"));
        const Vector3 after = teacher().transform().forward();
        EXPECT_NEAR(after.y, 0, 1e-4f) << "she stays upright";
        if (c.turns) {
            EXPECT_GT(after.z, before.z + 1e-4f) << "toward him";
            EXPECT_LT(after.z, 0.1f) << "by a small fraction only";
        } else {
            EXPECT_NEAR(platform::Distance(after, before), 0, 1e-5f);
        }
    }
}

/// The pupil behind her, out of her sight, throws the held item at her back with the real throw.
TEST_F(ItemHit, ThePupilsThrowAtHerBackStopsHerAndSheWalksHerRoutineAgain) {
    BuildPastIntro();
    StandHerFacingEast(kHer);
    PlayerController& pupil = *hub->playerController;
    // He stands 2.5 m west of her and faces east as she does, which puts her back in front of him.
    pupil.transform().SetPosition(kHer - Vector3{2.5f, 0, 0});
    pupil.transform().SetRotation(Quat::Euler(0, 90, 0));
    Frames(1);

    GameObject* made = world().Instantiate("ItemsToSpawn/FlowerPot", pupil.transform().position() + Vector3{0.5f, 1, 0.5f},
                                           Quat::identity);
    ASSERT_NE(made, nullptr);
    Frames(1);
    auto* item = made->GetComponent<Pranklore_5::ItemCollection>();
    // Picks the pot up. It counts as the current item only after the 1.05 s stepped next, and the
    // throw needs it there.
    item->OnInteraction();
    world().Step(1.05);
    ASSERT_EQ(hub->inventoryManager->currentItem.get(), item) << "in his hands";
    Ref<GameObject> thrown(made);
    Task* task = navigator().nextTask.get();
    ASSERT_NE(task, nullptr);

    pupil.itemsHolder->ThrowCurrentItem();
    // Gives the pot up to 120 frames to strike and stops at the first one in which it is gone, so
    // the times below count from the hit.
    for (int i = 0; i < 120 && thrown; ++i) Frames(1);
    ASSERT_FALSE(thrown) << "it struck her and was used up";
    EXPECT_FALSE(teacher().isAlert) << "he stayed out of her sight";
    EXPECT_FLOAT_EQ(agent().speed, 0);
    // Gone behind the bedroom's shut door, so her walk back to her task does not meet him.
    pupil.transform().SetPosition({-7, 0, -8});
    // She is checked at 6.5 s and again at 8.5 s, so the body's 7 s has passed in between.
    world().Step(6.5);
    EXPECT_FLOAT_EQ(agent().speed, 0) << "she stands for at least the body's 7 s";
    world().Step(2.0);
    EXPECT_FLOAT_EQ(agent().speed, task->navAgentSpeedToStartNavigation);
    // The speed alone would not show that she gets anywhere, so she must also come more than 1 m
    // nearer to her task within 2 s.
    const float before = HitFlatDistance(teacher().transform().position(), task->transform().position());
    world().Step(2.0);
    EXPECT_LT(HitFlatDistance(teacher().transform().position(), task->transform().position()), before - 1.0f)
        << "she walks her routine again";
}

}  // namespace

namespace {

// One throw: the item, the height aimed at and the part whose reaction must follow.
struct AimCase {
    const char* item;
    float aimHeight;  // above her feet: her face is at 1.65, her chest at 1.0
    bool atHerFace;   // the reaction the throw plays: her face's, else her body's
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.item << " at " << c.aimHeight; }

class AimedThrow : public ItemHit, public ::testing::WithParamInterface<AimCase> {};

/// The pupil takes the item away from her, stands 1.9 m beside her and turns his view to her at
/// the case's height: the crosshair offers the throw and the interact button throws it.
TEST_P(AimedThrow, TheCrosshairOffersTheThrowAndItPlaysTheReactionOfThePartAimedAt) {
    const AimCase c = GetParam();
    BuildPastIntro();
    StandHerFacingEast(kHer);
    teacher().EnemyActionsOnItemHitting(30);  // she stands for the aim
    LineOfSight::deactive = true;  // and does not turn to chase him
    PlayerController& pupil = *hub->playerController;
    pupil.transform().SetPosition(kHer + Vector3{-3, 0, -4});  // the item he takes is far from her
    Frames(1);
    GameObject* made = world().Instantiate(c.item, pupil.transform().position() + Vector3{0.5f, 1, 0.5f},
                                           Quat::identity);
    ASSERT_NE(made, nullptr);
    Frames(1);
    auto* item = made->GetComponent<Pranklore_5::ItemCollection>();
    item->OnInteraction();
    world().Step(1.05);
    ASSERT_EQ(hub->inventoryManager->currentItem.get(), item) << "in his hands";
    ItemHitReaction* reaction = made->GetComponent<ItemHitReaction>();
    ASSERT_NE(reaction, nullptr);
    // Taken before the throw, while the reaction still exists.
    const std::vector<AudioClip> lines = c.atHerFace ? reaction->propHitOnFaceDialogue : reaction->propHitOnBodyDialogue;
    Ref<GameObject> thrown(made);
    pupil.transform().SetPosition(teacher().transform().position() + Vector3{0, 0, 1.9f});
    Frames(1);

    // The pivot is turned, not the camera, but the direction is measured from the camera, because
    // the crosshair looks from there.
    Transform& pivot = pupil.cameraPivot->transform();
    const Vector3 aim = teacher().transform().position() + Vector3{0, c.aimHeight, 0};
    pivot.SetRotation(Quat::LookRotation(platform::Normalized(aim - hub->playerCam->transform().position())));
    world().Step(0.3);
    ASSERT_TRUE(pupil.interactionWithView()->isDetected) << "the crosshair offers the throw at her";
    // The throw goes through the button the player presses, so the offer at the crosshair, the
    // button and the flight are tested together.
    hub->mhud->interactButton->Click();
    // Worked out before the item flies, since the cast needs the living reaction.
    const bool small = dynamic_cast<SmallItemsHitReaction*>(reaction) != nullptr;
    for (int i = 0; i < 120 && thrown; ++i) Frames(1);
    ASSERT_FALSE(thrown) << "it struck her and was used up";
    platform::LipSync& lips = *teacher().lipSyncReference;
    EXPECT_NE(std::find(lines.begin(), lines.end(), lips.currentClip()), lines.end())
        << "a line of her " << (c.atHerFace ? "face" : "body") << "'s list, not " << lips.currentClip().name;
    if (small) {
        Frames(1);
        EXPECT_EQ(FaceState(), static_cast<int>(Enemy_Face_States::LowHitOnFace));
    }
}

// The egg is thrown at her face only: on her body it is not answered, so it would not be used up
// and the wait for that would fail.
INSTANTIATE_TEST_SUITE_P(Throws, AimedThrow,
                         ::testing::Values(AimCase{"ItemsToSpawn/Egg", 1.65f, true},
                                           AimCase{"ItemsToSpawn/Cake", 1.65f, true},
                                           AimCase{"ItemsToSpawn/Cake", 1.0f, false}),
                         [](const ::testing::TestParamInfo<AimCase>& info) {
                             return std::string(info.param.item).substr(13) +
                                    (info.param.atHerFace ? "AtHerFace" : "AtHerBody");
                         });

}  // namespace
