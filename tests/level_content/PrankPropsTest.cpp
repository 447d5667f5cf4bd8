/*
 * Checks what a press of a prank's button changes: the prop itself, the teacher's routine, the
 * cameras and the pupil's walking speed. The tests call the trigger callbacks by hand with the
 * player camera's collider, click the button from code and step the world to reach delayed
 * effects. Shared steps live in the PrankProps fixture and have an order: BuildLevel comes before
 * anything reached through hub, DisarmRoutine before a press whose arming is counted, and
 * OnTriggerEnter before the first Press. The last test needs no level and runs the content
 * validator over incomplete props.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game_core/level/GameManager.h"
#include "level_content/pranks/BombPlacer.h"
#include "level_content/pranks/BottleMixing.h"
#include "level_content/pranks/ChairWithPin.h"
#include "level_content/pranks/FreezerScript.h"
#include "level_content/pranks/GhostPaperPlacement.h"
#include "level_content/pranks/PaperCutting.h"
#include "level_content/pranks/Thorw_Stone.h"
#include "level_content/pranks/VandalizeFloor.h"
#include "level_content/pranks/VandalizeFloorReaction.h"
#include "level_content/pranks/sideTable.h"
#include "level_content/reactions/AngryAnimation.h"
#include "game_core/state/Constant.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Validate.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "player/items/DropScript.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/TestWorld.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

// Handed to Build so that the built level is repeatable. The shipped-chair test leans on it: level
// 3 must come out as Ep1Level3(Clone), whose key number and PinBox it uses.
constexpr std::uint32_t kPropsFirstVariantSeed = 2;

/// A level of episode 1 in the shipped house, past its start, with props made beside it.
class PrankProps : public LevelScene {
public:
    PrankProps() { shippedHouse = true; }

    void BuildLevel(int level) {
        Build(1, level, kPropsFirstVariantSeed);
        ASSERT_NE(this->level(), nullptr);
        PastLevelStart();
        GiveRoutineWaypoints();
    }
    /// Two more waypoints after the shipped teacher's own, in the open hall, colliders off, the
    /// second carrying a switched-off angry reaction.
    void GiveRoutineWaypoints() {
        // New entries go to the end of the list, so index 0 stays the shipped teacher's own first
        // waypoint, which the chair and ghost tests use as a destination.
        for (Vector3 at : {Vector3{2, 0, -6}, Vector3{-2, 0, -8}}) {
            GameObject* o = world().CreateGameObject("PropWaypoint");
            o->transform().SetPosition(at);
            auto* box = o->AddComponent<platform::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetEnabled(false);
            Routine().wayPointsData.push_back(o->AddComponent<WayPoint>());
        }
        angry = Routine().wayPointsData.back()->gameObject().AddComponent<AngryAnimation>();
        angry->SetEnabled(false);
        Frames(1);
    }
    AngryAnimation* angry = nullptr;
    WayPointMovement& Routine() { return *hub->wayPointMovement; }
    NeighbourController& Teacher() { return *hub->neighbourController; }
    // The tests pass this collider to OnTriggerEnter and OnTriggerExit in place of a real overlap.
    // The checks are EXPECT because an ASSERT does not compile in a function that returns a value.
    platform::Collider& PlayerCamera() {
        GameObject* cam = world().FindWithTag("PlayerCam");
        EXPECT_NE(cam, nullptr);
        auto* collider = cam->GetComponent<platform::Collider>();
        EXPECT_NE(collider, nullptr);
        return *collider;
    }
    float WalkSpeed() { return hub->playerController->controller3DExample->movementSpeed; }
    /// Every waypoint's collider off, so arming shows.
    void DisarmRoutine() {
        for (auto& p : Routine().wayPointsData) p->GetComponent<platform::BoxCollider>()->SetEnabled(false);
    }
    // Counts enabled colliders, whoever enabled them. After DisarmRoutine that is what the prank
    // armed; without it, colliders that were already on would count too.
    int ArmedWaypoints() {
        int n = 0;
        for (auto& p : Routine().wayPointsData) n += p->GetComponent<platform::BoxCollider>()->enabled() ? 1 : 0;
        return n;
    }
    bool DesignEventSent(const std::string& id) {
        for (const auto& e : platform::sdk::Analytics::Current().Events())
            if (e.eventId == id) return true;
        return false;
    }
    GameObject* Made(const std::string& name, bool active = true) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    /// A prop of type T on a trigger volume with its own button, started.
    template <typename T>
    T* Prop() {
        // The button starts hidden, so finding it active later proves that the prop showed it.
        GameObject* button = Made("PropButton", false);
        button->AddComponent<platform::Button>();
        GameObject* o = Made("Prop");
        auto* volume = o->AddComponent<platform::BoxCollider>();
        volume->SetIsTrigger(true);
        T* prop = o->AddComponent<T>();
        // Both fields are set before the frame below runs, so whatever the prop does at its start
        // already finds its button and volume.
        prop->interactionBtn = button;
        prop->objCol = volume;
        Frames(1);
        return prop;
    }
    // Clicks the component directly, whether or not the button is showing; the shipped-chair test
    // relies on this when it presses again after the pin is placed.
    void Press(Interactable& prop) { prop.interactionBtn->GetComponent<platform::Button>()->Click(); }
};

// tutorialFollowUp stands for three results at once: the Tutorial:Step5 event, the arming of the
// whole routine and the swap of the arrows.
struct ChairLevelCase {
    int level;
    bool tutorialFollowUp;
};
void PrintTo(const ChairLevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class ChairByLevel : public PrankProps, public ::testing::WithParamInterface<ChairLevelCase> {};

TEST_P(ChairByLevel, OnlyTheFirstLevelsPinSendsTheTutorialStepAndArmsTheRoutine) {
    const ChairLevelCase c = GetParam();
    BuildLevel(c.level);
    DisarmRoutine();
    auto* chair = Prop<ChairWithPin>();
    chair->DestinationWaypoint = Routine().wayPointsData[0];
    // In level 1 both arrows must flip from these start states; in level 3 both must keep them.
    chair->backwardArrows = Made("Back", false);
    chair->ForwardArrows = Made("Forward");
    EXPECT_EQ(chair->neighbor.get(), &Teacher()) << "found by her tag";

    chair->OnTriggerEnter(PlayerCamera());
    ASSERT_TRUE(chair->interactionBtn->activeSelf());
    platform::sdk::Analytics::Current().ClearEvents();
    Press(*chair);
    EXPECT_TRUE(chair->pinPlaced);
    EXPECT_TRUE(ChairWithPin::isVandalize);
    EXPECT_FLOAT_EQ(WalkSpeed(), 3);
    EXPECT_FALSE(chair->objCol->enabled());
    EXPECT_FALSE(chair->interactionBtn->activeSelf());
    EXPECT_EQ(DesignEventSent("Tutorial:Step5"), c.tutorialFollowUp);
    // All or nothing: in level 1 the count must equal the whole list, shipped waypoints plus the
    // two added ones, and in level 3 it must be 0.
    EXPECT_EQ(ArmedWaypoints(), c.tutorialFollowUp ? static_cast<int>(Routine().wayPointsData.size()) : 0);
    EXPECT_FALSE(angry->enabled()) << "the pin arms the colliders only";
    world().Step(1.3);
    EXPECT_EQ(chair->backwardArrows->activeSelf(), c.tutorialFollowUp);
    EXPECT_EQ(chair->ForwardArrows->activeSelf(), !c.tutorialFollowUp);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChairByLevel,
                         ::testing::Values(ChairLevelCase{1, true}, ChairLevelCase{3, false}));

// The shipped chair of Ep1Level3 needs the pin box's key (7) collected first.
TEST_F(PrankProps, TheShippedChairDoesNothingUntilItsKeyIsCollected) {
    BuildLevel(3);
    ASSERT_EQ(BuiltName(), "Ep1Level3(Clone)");
    auto* chair = world().FindObjectOfType<ChairWithPin>();
    ASSERT_NE(chair, nullptr);
    ASSERT_EQ(chair->DependencyObjectId, 7);
    GameObject* pin = chair->objectsToEnable.at(0).get();

    chair->OnTriggerEnter(PlayerCamera());
    EXPECT_TRUE(chair->interactionBtn->activeSelf()) << "shown the moment the camera enters";
    EXPECT_TRUE(chair->IsBound());
    Press(*chair);
    // A full second is longer than the 0.6 s allowed for the pin after the valid press further
    // down, so a late placement would be caught here.
    world().Step(1);
    EXPECT_FALSE(chair->pinPlaced);
    EXPECT_FALSE(pin->activeSelf());
    EXPECT_TRUE(chair->objCol->enabled());
    EXPECT_TRUE(chair->interactionBtn->activeSelf()) << "the button stays for a later try";
    chair->OnTriggerExit(PlayerCamera());
    EXPECT_FALSE(chair->interactionBtn->activeSelf());
    EXPECT_FALSE(chair->IsBound());

    // The box is a sibling of the chair. It is taken as a plain Interactable, because the test
    // needs just the press that puts key 7 into the hub.
    Transform* box = chair->transform().parent()->Find("PinBox");
    ASSERT_NE(box, nullptr);
    auto* boxProp = box->gameObject().GetComponent<Interactable>();
    boxProp->OnTriggerEnter(PlayerCamera());
    Press(*boxProp);
    ASSERT_TRUE(hub->hasKey(7));

    chair->OnTriggerEnter(PlayerCamera());
    Press(*chair);
    EXPECT_TRUE(chair->pinPlaced);
    world().Step(0.6);
    EXPECT_TRUE(pin->activeSelf());
    EXPECT_FALSE(chair->objCol->enabled());
    Press(*chair);  // a placed pin is not placed again
    EXPECT_FALSE(chair->interactionBtn->activeSelf());
}

// Expected results for one key id. armed: a waypoint's collider and the angry reaction are on.
// sent: the teacher's destination is the first waypoint. camera: the cinematic camera is on.
// paperHidden: the paper, shown at the press, is gone again 2.1 s later.
struct GhostCase {
    int id;
    bool armed, sent, camera, paperHidden;
};
void PrintTo(const GhostCase& c, std::ostream* os) { *os << "id " << c.id; }

class GhostById : public PrankProps, public ::testing::WithParamInterface<GhostCase> {};

// The id is both given to the hub and set as the prop's dependency, so the placement must succeed
// in each case and the cases differ in what follows.
TEST_P(GhostById, TheKeyIdPicksTheOutcome) {
    const GhostCase c = GetParam();
    BuildLevel(3);
    DisarmRoutine();
    // The key is in hand before the camera enters, because targetBtn2 is expected at the entry and
    // not at the press.
    hub->AddKeyToInventory(c.id);
    auto* ghost = Prop<GhostPaperPlacement>();
    ghost->DependencyObjectId = c.id;
    ghost->paper = Made("Paper", false);
    ghost->CinematicCamera = Made("CineCamera", false);
    ghost->targetBtn2 = Made("Target", false);
    GameObject* mower = Made("Mower");
    mower->SetTag("MowingMachine");
    auto* mesh = mower->AddComponent<platform::MeshRenderer>();
    platform::NavMeshAgent& agent = *Teacher().NavAgent;
    // Pointing her at her own position replaces any earlier destination, so one found at the first
    // waypoint afterwards comes from the press.
    agent.SetDestination(Teacher().transform().position());
    const Vector3 first = Routine().wayPointsData[0]->transform().position();

    ghost->OnTriggerEnter(PlayerCamera());
    EXPECT_TRUE(ghost->targetBtn2->activeSelf()) << "the key is held";
    Press(*ghost);
    EXPECT_TRUE(ghost->paperPlaced);
    EXPECT_TRUE(ghost->paper->activeSelf());
    EXPECT_FLOAT_EQ(WalkSpeed(), 3);
    EXPECT_FALSE(ghost->objCol->enabled());
    EXPECT_EQ(ArmedWaypoints() > 0, c.armed);
    EXPECT_EQ(angry->enabled(), c.armed) << "arming switches a waypoint's reaction on";
    EXPECT_EQ(ghost->CinematicCamera->activeSelf(), c.camera);
    const Vector3 to = agent.destination();
    // Heights are set to 0 on both sides, so a destination above or below the waypoint still
    // counts; less than 0.5 units along the ground means sent.
    EXPECT_EQ(platform::Distance(Vector3{to.x, 0, to.z}, Vector3{first.x, 0, first.z}) < 0.5f, c.sent);
    EXPECT_EQ(mesh->enabled(), c.id != 51);
    world().Step(2.1);
    EXPECT_EQ(ghost->paper->activeSelf(), !c.paperHidden);
}

// The mixed cases matter: 41 arms without sending her, 46 sends her without arming, and 43 places
// the paper with none of the four follow-ups. 48 and 51 leave the paper in place, where 47 and 49
// hide it.
INSTANTIATE_TEST_SUITE_P(Outcomes, GhostById,
                         ::testing::Values(GhostCase{41, true, false, false, false},
                                           GhostCase{45, true, true, false, false},
                                           GhostCase{46, false, true, true, true},
                                           GhostCase{47, true, true, true, true},
                                           GhostCase{48, true, true, true, false},
                                           GhostCase{49, true, true, true, true},
                                           GhostCase{51, true, true, true, false},
                                           GhostCase{43, false, false, false, false}));

// The camera enters once and the button is pressed twice, with key 42 added in between. The second
// press must work without a new entry, so a refused press keeps the button bound and the key is
// looked up at the press.
TEST_F(PrankProps, APlacementWithoutItsKeyDoesNothingAndTheBombsCameraNeedsKey42) {
    BuildLevel(3);
    auto* bomb = Prop<BombPlacer>();
    bomb->DependencyObjectId = 42;
    bomb->CinematicCamera = Made("CineCamera", false);
    bomb->target2 = Made("Target2", false);
    bomb->OnTriggerEnter(PlayerCamera());
    Press(*bomb);
    EXPECT_FALSE(bomb->paperPlaced);
    EXPECT_TRUE(bomb->interactionBtn->activeSelf());
    EXPECT_FALSE(bomb->target2->activeSelf());

    hub->AddKeyToInventory(42);
    Press(*bomb);
    EXPECT_TRUE(bomb->paperPlaced);
    EXPECT_TRUE(bomb->target2->activeSelf());
    EXPECT_TRUE(bomb->CinematicCamera->activeSelf());
    EXPECT_FALSE(bomb->interactionBtn->activeSelf());
    EXPECT_FALSE(bomb->objCol->enabled());
}

TEST_F(PrankProps, BottlesMixedTwiceHideTheLeftBottleThreeSecondsAfterTheFirstPress) {
    BuildLevel(3);
    auto* mixing = Prop<BottleMixing>();
    mixing->anim = Made("Mixer");
    auto* animator = mixing->anim->AddComponent<platform::Animator>();
    animator->SetEnabled(false);
    mixing->bottle = Made("Bottle");
    auto* drop = mixing->bottle->AddComponent<DropScript>();
    drop->SetEnabled(false);
    mixing->leftBottle = Made("LeftBottle");
    mixing->enemyEnabledCollider = Made("EnemyCollider", false);

    mixing->OnTriggerEnter(PlayerCamera());
    Press(*mixing);
    EXPECT_TRUE(mixing->getMixedBool());
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(drop->enabled());
    EXPECT_TRUE(mixing->enemyEnabledCollider->activeSelf());
    world().Step(1.5);
    // Timeline from the first press: this one comes at 1.5 s. At 3.1 s the first timer, due at 3
    // s, has hidden the bottle; the test shows it again, and at 4.7 s the second timer, due at 4.5
    // s, has hidden it once more.
    Press(*mixing);
    EXPECT_TRUE(mixing->getMixedBool());
    world().Step(1.6);
    EXPECT_FALSE(mixing->leftBottle->activeSelf());
    mixing->leftBottle->SetActive(true);
    world().Step(1.6);
    EXPECT_FALSE(mixing->leftBottle->activeSelf()) << "the second press scheduled its own";
}

// Serves positions, directions and Euler angles alike. Angles are compared as plain numbers
// without wrapping, so 359.995 degrees is not near 0.
bool NearlyAt(const Vector3& a, const Vector3& b) { return platform::Distance(a, b) < 0.01f; }

TEST_F(PrankProps, CuttingShowsTheScissorsThenLeavesTheCutPaperAndOpensTheVolumeAgain) {
    BuildLevel(3);
    auto* cutting = Prop<PaperCutting>();
    cutting->papercutting = true;
    cutting->mObject = Made("Paper");
    cutting->scissor = Made("Scissor", false);
    cutting->GhostPaper = Made("CutPaper", false);
    cutting->OnTriggerEnter(PlayerCamera());
    Press(*cutting);
    EXPECT_FALSE(cutting->interactionBtn->activeSelf());
    EXPECT_FALSE(cutting->objCol->enabled()) << "no second cut while cutting";
    EXPECT_TRUE(cutting->scissor->activeSelf());
    Frames(2);
    EXPECT_FALSE(cutting->mObject->activeSelf());
    EXPECT_FALSE(cutting->scissor->activeSelf());
    EXPECT_TRUE(cutting->GhostPaper->activeSelf());
    EXPECT_TRUE(cutting->objCol->enabled());
}

// Four props are pressed in turn and share one step of 1.2 s, which covers a one-second swing. The
// earlier ones get a few frames more, since making the next prop runs a frame.
TEST_F(PrankProps, DoorsOfTheCupboardPropsSwingOpenOverASecond) {
    BuildLevel(3);
    auto* door = Prop<PaperCutting>();
    door->door = Made("Door");
    door->OnTriggerEnter(PlayerCamera());
    Press(*door);
    auto* freezer = Prop<FreezerScript>();
    freezer->door = Made("FreezerDoor");
    freezer->pics = Made("FreezerPics");
    freezer->OnTriggerEnter(PlayerCamera());
    Press(*freezer);
    auto* table = Prop<sideTable>();
    table->targetChokey = true;
    table->door = Made("TableDoor");
    table->pics = Made("TablePics", false);
    table->OnTriggerEnter(PlayerCamera());
    Press(*table);
    // The same class with targetChokey left alone: the press still switches the volume off, but
    // the door must stay at 0 degrees and the pictures hidden.
    auto* closed = Prop<sideTable>();
    closed->door = Made("ClosedDoor");
    closed->pics = Made("ClosedPics", false);
    closed->OnTriggerEnter(PlayerCamera());
    Press(*closed);
    world().Step(1.2);
    EXPECT_TRUE(NearlyAt(door->door->transform().localEulerAngles(), Vector3{0, 90, 0}));
    EXPECT_TRUE(door->objCol->enabled()) << "the door variant keeps its volume";
    EXPECT_FALSE(freezer->objCol->enabled());
    // At a pitch of -90 degrees one rotation can read back as different Euler angles, so the test
    // compares where the door's forward vector points.
    EXPECT_TRUE(NearlyAt(freezer->door->transform().localRotation() * Vec3::forward,
                         Quat::Euler(-90, 0, 0) * Vec3::forward));
    EXPECT_TRUE(NearlyAt(freezer->pics->transform().localPosition(), Vector3{0, 1.6f, 0}));
    EXPECT_TRUE(table->pics->activeSelf());
    EXPECT_TRUE(NearlyAt(table->door->transform().localEulerAngles(), Vector3{0, 90, 0}));
    EXPECT_FALSE(closed->pics->activeSelf()) << "not the target table";
    EXPECT_TRUE(NearlyAt(closed->door->transform().localEulerAngles(), Vector3{0, 0, 0}));
    EXPECT_FALSE(closed->objCol->enabled());
}

TEST_F(PrankProps, TheStoneIsThrownByItsAnimatorOnce) {
    BuildLevel(3);
    auto* stone = Prop<Thorw_Stone>();
    stone->Rock = Made("Rock");
    auto* animator = stone->Rock->AddComponent<platform::Animator>();
    animator->SetEnabled(false);
    stone->RockHighlighter = Made("Highlighter");
    stone->OnTriggerEnter(PlayerCamera());
    Press(*stone);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(stone->RockHighlighter->activeSelf());
    EXPECT_FALSE(stone->objCol->enabled());
    EXPECT_FALSE(stone->interactionBtn->activeSelf());
}

TEST_F(PrankProps, TheSprayedFloorArmsTheRoutineInLevelSevenOnlyAndStopsHerWhenSheStepsIn) {
    BuildLevel(3);
    DisarmRoutine();
    auto* floor = Prop<VandalizeFloor>();
    floor->OnTriggerEnter(PlayerCamera());
    Press(*floor);
    EXPECT_EQ(ArmedWaypoints(), 0);
    EXPECT_TRUE(floor->interactionBtn->activeSelf()) << "without a hint to update the button stays";
    // The built level stays 3; only the number changes, so the prop has to read it at the press.
    // With the flag below set too, the second press must arm all waypoints and hide the button.
    Constant::CurrLevel = 7;
    floor->ShouldUpdateHint = true;
    Press(*floor);
    EXPECT_EQ(ArmedWaypoints(), static_cast<int>(Routine().wayPointsData.size()));
    EXPECT_FALSE(floor->interactionBtn->activeSelf());
    EXPECT_TRUE(floor->objCol->enabled()) << "its collider stays on";

    GameObject* trap = Made("SprayTrap");
    auto* reaction = trap->AddComponent<VandalizeFloorReaction>();
    int feared = 0;
    VandalizeFloorReaction::fearAnimationCake.AddListener([&] { ++feared; });
    // The trap is called by hand with two colliders, the camera's and then hers. The counter must
    // stay at 0 for the first and reach 1 for the second.
    auto* body = Teacher().GetComponent<platform::Collider>();
    ASSERT_NE(body, nullptr);
    reaction->OnTriggerEnter(PlayerCamera());
    EXPECT_EQ(feared, 0) << "only the teacher";
    reaction->OnTriggerEnter(*body);
    EXPECT_EQ(feared, 1);
    EXPECT_FLOAT_EQ(Teacher().NavAgent->speed, 0);
}

// Bare and fine props stand side by side, so the rules must tell them apart. BareStone has its
// button, which leaves Rock as its one missing field.
TEST(PrankPropRules, APropWithoutItsButtonAndAStoneWithoutItsRockAreReported) {
    testing_support::TestWorld w;
    w.content->AddTemplate("Levels/Pranks", R"({"object": {"name": "Pranks", "children": [
      {"name": "Button", "components": [{"type": "Button"}]},
      {"name": "Rock"},
      {"name": "BareChair", "components": [{"type": "ChairWithPin"}]},
      {"name": "FineChair", "components": [{"type": "ChairWithPin", "interactionBtn": {"ref": "Pranks/Button"}}]},
      {"name": "BareBottles", "components": [{"type": "BottleMixing"}]},
      {"name": "BareStone", "components": [{"type": "Thorw_Stone", "interactionBtn": {"ref": "Pranks/Button"}}]},
      {"name": "FineStone", "components": [
        {"type": "Thorw_Stone", "interactionBtn": {"ref": "Pranks/Button"}, "Rock": {"ref": "Pranks/Rock"}}]}
    ]}})");
    const platform::ValidationReport report = platform::ValidateContent(w.content);
    std::vector<std::string> found;
    // Sorting makes the result independent of the order the validator reports in. The whole list
    // is compared, so an extra finding fails as well as a missing one.
    for (const platform::LoadError& e : report.errors) found.push_back(e.object + " " + e.field);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Pranks/BareBottles BottleMixing.interactionBtn",
                                               "Pranks/BareChair ChairWithPin.interactionBtn",
                                               "Pranks/BareStone Thorw_Stone.Rock"}));
}

}  // namespace
