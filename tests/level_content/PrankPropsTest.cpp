#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game_core/level/GameManager.h"
#include "level_content/props/BombPlacer.h"
#include "level_content/props/BottleMixing.h"
#include "level_content/props/ChairWithPin.h"
#include "level_content/props/GhostPaperPlacement.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "player/items/DropScript.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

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
    /// The shipped teacher has no authored waypoints; two in the open hall, colliders off.
    void GiveRoutineWaypoints() {
        for (Vector3 at : {Vector3{2, 0, -6}, Vector3{-2, 0, -8}}) {
            GameObject* o = world().CreateGameObject("PropWaypoint");
            o->transform().SetPosition(at);
            auto* box = o->AddComponent<platform::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetEnabled(false);
            Routine().wayPointsData.push_back(o->AddComponent<WayPoint>());
        }
        Frames(1);
    }
    WayPointMovement& Routine() { return *hub->wayPointMovement; }
    NeighbourController& Teacher() { return *hub->neighbourController; }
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
        GameObject* button = Made("PropButton", false);
        button->AddComponent<platform::Button>();
        GameObject* o = Made("Prop");
        auto* volume = o->AddComponent<platform::BoxCollider>();
        volume->SetIsTrigger(true);
        T* prop = o->AddComponent<T>();
        prop->interactionBtn = button;
        prop->objCol = volume;
        Frames(1);
        return prop;
    }
    void Press(Interactable& prop) { prop.interactionBtn->GetComponent<platform::Button>()->Click(); }
};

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
    EXPECT_EQ(ArmedWaypoints(), c.tutorialFollowUp ? static_cast<int>(Routine().wayPointsData.size()) : 0);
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
    world().Step(1);
    EXPECT_FALSE(chair->pinPlaced);
    EXPECT_FALSE(pin->activeSelf());
    EXPECT_TRUE(chair->objCol->enabled());
    EXPECT_TRUE(chair->interactionBtn->activeSelf()) << "the button stays for a later try";
    chair->OnTriggerExit(PlayerCamera());
    EXPECT_FALSE(chair->interactionBtn->activeSelf());
    EXPECT_FALSE(chair->IsBound());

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

struct GhostCase {
    int id;
    bool armed, sent, camera, paperHidden;
};
void PrintTo(const GhostCase& c, std::ostream* os) { *os << "id " << c.id; }

class GhostById : public PrankProps, public ::testing::WithParamInterface<GhostCase> {};

TEST_P(GhostById, TheKeyIdPicksTheOutcome) {
    const GhostCase c = GetParam();
    BuildLevel(3);
    DisarmRoutine();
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
    EXPECT_EQ(ghost->CinematicCamera->activeSelf(), c.camera);
    const Vector3 to = agent.destination();
    EXPECT_EQ(platform::Distance(Vector3{to.x, 0, to.z}, Vector3{first.x, 0, first.z}) < 0.5f, c.sent);
    EXPECT_EQ(mesh->enabled(), c.id != 51);
    world().Step(2.1);
    EXPECT_EQ(ghost->paper->activeSelf(), !c.paperHidden);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GhostById,
                         ::testing::Values(GhostCase{41, true, false, false, false},
                                           GhostCase{45, true, true, false, false},
                                           GhostCase{46, false, true, true, true},
                                           GhostCase{47, true, true, true, true},
                                           GhostCase{48, true, true, true, false},
                                           GhostCase{49, true, true, true, true},
                                           GhostCase{51, true, true, true, false},
                                           GhostCase{43, false, false, false, false}));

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
    Press(*mixing);
    EXPECT_TRUE(mixing->getMixedBool());
    world().Step(1.6);
    EXPECT_FALSE(mixing->leftBottle->activeSelf());
    mixing->leftBottle->SetActive(true);
    world().Step(1.6);
    EXPECT_FALSE(mixing->leftBottle->activeSelf()) << "the second press scheduled its own";
}

}  // namespace
