// The side props and hooks of episode 1's levels 11 to 14, which the level scripts never use or
// cannot see: the items she notices by sight, the taps and the bell that pull her away, the
// flap and the sauna step she walks through, and the fade that brings her to the gate for her
// parcel. Each is played in the shipped level over the shipped house.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game_core/hud/HUD.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/items/InteractableItem.h"
#include "player/items/ItemRefs.h"
#include "player/props/FixedItemsInteractable.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectPointsManager.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/distraction/RedirectVexaToAPoint.h"
#include "teacher/hooks/DisableDetection.h"
#include "teacher/hooks/EnableDetection.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"
#include "teacher/senses/EnemyObserveableItem.h"
#include "teacher/senses/EnemyObservence.h"
#include "teacher/senses/LineOfSight.h"

namespace {

using Pranklore_5::FixedItemsInteractable;

class EpisodeOneSideProp : public LevelScene {
public:
    EpisodeOneSideProp() { shippedHouse = true; }

protected:
    /// Level `level` of episode 1 built and past its start, the pupil put far off her routes.
    void Play(int level) {
        Build(1, level);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(this->level(), nullptr);
        ASSERT_TRUE(hub->player);
        hub->player->transform().SetPosition({-25, 0, -25});
        PastLevelStart();
    }
    /// The level's object at `path` below its root.
    GameObject* LevelObject(const std::string& path) {
        Transform* found = level() ? level()->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    /// Uses the fixed prop at `path` as the pupil's interact button does.
    void Use(const std::string& path) {
        GameObject* prop = LevelObject(path);
        ASSERT_NE(prop, nullptr) << path;
        auto* tap = prop->GetComponent<FixedItemsInteractable>();
        ASSERT_NE(tap, nullptr) << path;
        ASSERT_TRUE(tap->isInteractable);
        tap->OnInteraction();
    }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    NeighbourController& teacher() { return *hub->neighbourController; }
    platform::NavMeshAgent& agent() { return *navigator().navAgent; }
    int State() { return teacher().EnemyAnimator->GetInteger("State"); }
    static float Flat(const Vector3& a, const Vector3& b) {
        return platform::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }
    /// Frames until `done` holds, at most `seconds`; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// The point reached: its trigger switches its own collider off when she walks in.
    static bool Reached(GameObject* point) {
        auto* box = point->GetComponent<platform::BoxCollider>();
        return box && !box->enabled();
    }
};

// Level 11's cake on the kitchen counter and level 14's needle on the living-room floor lie on
// her routine: she sees each, walks to it, plays its encounter there, learns, and goes on.
struct SeenItem {
    int level;
    const char* item;       // the noticeable point, below the level's root
    const char* body;       // what the encounter takes away ("" when nothing)
    ItemName kind;
    Enemy_States encounter;
};
void PrintTo(const SeenItem& c, std::ostream* os) { *os << "level " << c.level << " " << c.item; }

class ItemSheSees : public EpisodeOneSideProp, public ::testing::WithParamInterface<SeenItem> {};

TEST_P(ItemSheSees, SheWalksToItPlaysItsEncounterLearnsAndGoesOn) {
    const SeenItem& c = GetParam();
    Play(c.level);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* point = LevelObject(c.item);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(hub->enemyAI->enemyObservedItems[c.kind], 100.0f) << "a fresh install falls for it";
    auto* observence = Object("Neighbour/ItemObservence")->GetComponent<EnemyObservence>();
    ASSERT_NE(observence, nullptr);

    ASSERT_TRUE(StepUntil([&] { return navigator().enemyObservence.get() == observence; }, 60))
        << "she sees it on her way and sets off";
    EXPECT_EQ(observence->itemToObserve->itemName, c.kind);
    EXPECT_LT(Flat(agent().destination(), point->transform().position()), 0.3f);

    ASSERT_TRUE(StepUntil([&] { return !point->activeSelf(); }, 10)) << "she reaches it";
    EXPECT_EQ(State(), static_cast<int>(c.encounter));
    EXPECT_EQ(hub->enemyAI->enemyObservedItems[c.kind], 75.0f) << "she learns";
    if (*c.body) {
        GameObject* body = LevelObject(c.body);
        ASSERT_NE(body, nullptr);
        world().Step(1.6);
        EXPECT_FALSE(body->activeSelf()) << "eaten";
    }
    world().Step(4.5);
    EXPECT_GT(agent().speed, 0.0f) << "she goes back to her routine";
    EXPECT_NE(State(), static_cast<int>(c.encounter));
}

INSTANTIATE_TEST_SUITE_P(Levels, ItemSheSees,
                         ::testing::Values(SeenItem{11, "KitchenCake/NoticePoint", "KitchenCake/Sponge", ItemName::CAKE,
                                                    Enemy_States::EatCakeStanding},
                                           SeenItem{14, "SewingNeedle/NoticePoint", "", ItemName::NEEDLE,
                                                    Enemy_States::GrabItemGroundSingleHand}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Her encounter with the cake switches her sight off until she goes on. Left for home through
// the pause right then, the next level's teacher starts seeing.
TEST_F(EpisodeOneSideProp, ALevelLeftDuringHerItemEncounterLeavesTheNextLevelsTeacherSeeing) {
    Play(11);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* point = LevelObject("KitchenCake/NoticePoint");
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !point->activeSelf(); }, 70)) << "she reaches the cake";
    ASSERT_TRUE(LineOfSight::deactive) << "her encounter has her sight off";
    for (const char* button : {"HUD/PauseButton", "HUD/PauseScreen/Panel/HomeButton"}) {
        GameObject* pressed = world().Find(button);
        ASSERT_NE(pressed, nullptr) << button;
        pressed->GetComponent<platform::Button>()->Click();
        Frames(2);
    }
    ASSERT_TRUE(StepUntil([&] { return world().activeScene() == "Menu"; }, 5)) << "home";

    // The next level starts with her sight on, before any step of her routine sets it.
    Build(1, 14);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(LineOfSight::deactive) << "the last level's encounter left her blind";
}

TEST_F(EpisodeOneSideProp, TheLarderFlapSwingsOpenAsSheBrushesPastAndShutsBehindHer) {
    Play(11);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* flap = LevelObject("LarderFlap");
    ASSERT_NE(flap, nullptr);
    auto turned = [&] { return flap->transform().localEulerAngles().y; };
    ASSERT_TRUE(StepUntil([&] { return turned() > 90.0f; }, 60)) << "it opens for her in level 11";
    ASSERT_TRUE(StepUntil([&] { return turned() < 1.0f || turned() > 359.0f; }, 20)) << "and shuts once she is through";
}

TEST_F(EpisodeOneSideProp, TheFirecrackerReportsItselfToTheLevelsItemList) {
    Play(11);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ItemRefs::instance);
    GameObject* firecracker = LevelObject("Firecracker");
    ASSERT_NE(firecracker, nullptr);
    bool listed = false;
    for (const auto& item : ItemRefs::instance->items) listed |= item.get() && &item->gameObject() == firecracker;
    EXPECT_TRUE(listed);
}

TEST_F(EpisodeOneSideProp, TheWashBasinTapDrawsHerToTheBasinWhereTheDyedWaterColoursHerHair) {
    Play(12);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* water = LevelObject("WashBasin/RunningWater");
    GameObject* point = LevelObject("WashBasin/BasinPoint");
    ASSERT_NE(water, nullptr);
    ASSERT_NE(point, nullptr);
    auto* manager = LevelObject("RedirectPoints")->GetComponent<RedirectPointsManager>();
    ASSERT_NE(manager, nullptr);

    Use("WashBasin");
    EXPECT_TRUE(water->activeSelf()) << "the tap runs";
    world().Step(1.2);
    EXPECT_TRUE(manager->isRoutineRunning) << "the running water asks for the basin point";
    EXPECT_FALSE(point->activeSelf());
    world().Step(1.0);
    EXPECT_TRUE(point->activeSelf());
    EXPECT_FALSE(manager->isRoutineRunning);
    world().Step(2.2);
    EXPECT_EQ(navigator().distractPoint.get(), point->GetComponent<RedirectToMe>()) << "she sets off";

    ASSERT_TRUE(StepUntil([&] { return Reached(point); }, 40)) << "she reaches the basin";
    EXPECT_EQ(State(), static_cast<int>(Enemy_States::BrushHair));
    EXPECT_EQ(teacher().bodyMesh->material().name(), "DyedHair");
    EXPECT_FALSE(teacher().secondaryCamera->activeSelf()) << "her picture-in-picture is off";
    world().Step(1.2);
    EXPECT_FALSE(water->activeSelf()) << "she shuts the tap";
    world().Step(5.0);
    EXPECT_FALSE(navigator().isDistracted) << "and goes back to her routine";
}

TEST_F(EpisodeOneSideProp, TheGardenHoseHidesHerCameraWhileSheWalksToItAndShowsItWhenSheArrives) {
    Play(13);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* spray = LevelObject("GardenHose/Spray");
    GameObject* point = LevelObject("GardenHose/Spray/HosePoint");
    ASSERT_NE(point, nullptr);
    world().Step(10.0);  // past the intro cutaway
    Use("GardenHose");
    EXPECT_TRUE(spray->activeSelf());
    EXPECT_FALSE(teacher().secondaryCamera->activeSelf()) << "hidden as the point comes on";
    world().Step(2.2);
    EXPECT_EQ(navigator().distractPoint.get(), point->GetComponent<RedirectToMe>());
    ASSERT_TRUE(StepUntil([&] { return Reached(point); }, 40)) << "she reaches the hose";
    EXPECT_TRUE(teacher().secondaryCamera->activeSelf()) << "shown again on arrival";
    EXPECT_EQ(State(), static_cast<int>(Enemy_States::LookAround));
    world().Step(2.2);
    EXPECT_FALSE(spray->activeSelf()) << "she turns it off";
    world().Step(2.5);
    EXPECT_FALSE(navigator().isDistracted);
}

TEST_F(EpisodeOneSideProp, TheYardBellSetsHerChasingUntilSheGivesUpSixSecondsLater) {
    Play(13);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(teacher().isAlert);
    Use("YardBell");
    EXPECT_TRUE(teacher().isAlert) << "she runs after the pupil";
    EXPECT_TRUE(teacher().continuousChase);
    world().Step(5.5);
    EXPECT_TRUE(teacher().continuousChase);
    world().Step(1.0);
    EXPECT_TRUE(LevelObject("YardBell/Ringing/GiveUp")->activeSelf());
    EXPECT_FALSE(teacher().continuousChase) << "she gives up the chase";
}

// A chase she gives up without a catch ends as one the pupil escaped: she looks round, and a few
// seconds later she is on her way to her task again rather than standing where she stopped.
TEST_F(EpisodeOneSideProp, AfterTheYardBellsChaseGivesUpSheIsOnHerWayToHerTaskWithinSeconds) {
    Play(13);
    ASSERT_FALSE(HasFatalFailure());
    Use("YardBell");
    ASSERT_TRUE(teacher().isAlert);
    ASSERT_TRUE(StepUntil([&] { return LevelObject("YardBell/Ringing/GiveUp")->activeSelf(); }, 7));
    EXPECT_FALSE(teacher().isAlert);
    EXPECT_EQ(State(), static_cast<int>(Enemy_States::LookAround));
    EXPECT_FLOAT_EQ(agent().speed, 0);
    // Her task then, or the next one should she reach it in the meantime.
    const auto walkingToHerTask = [this] {
        const Task* task = navigator().nextTask.get();
        return task && agent().speed > 0 && Flat(agent().destination(), task->transform().position()) < 1.0f;
    };
    ASSERT_TRUE(StepUntil(walkingToHerTask, 6)) << "she sets off for her task";
    Task* task = navigator().nextTask.get();
    EXPECT_EQ(State(), static_cast<int>(task->animationOnStartNavigation));
    const Vector3 goal = task->transform().position();
    const float before = Flat(teacher().transform().position(), goal);
    world().Step(2.0);
    EXPECT_LT(Flat(teacher().transform().position(), goal), before - 0.5f) << "and walks there";
}

TEST_F(EpisodeOneSideProp, DrivenOutOfTheSaunaSheIsSentOnFromItsDoorToWhereSheCoughs) {
    Play(13);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return State() == static_cast<int>(Enemy_States::SitAndRelaxInSauna); }, 90))
        << "she sits in her sauna";
    GameObject* step = LevelObject("SaunaDoorStep");
    GameObject* spot = LevelObject("SaunaDoorStep/CoughSpot");
    GameObject* success = LevelObject("StinkSuccessPoint");
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(success, nullptr);
    EXPECT_FALSE(step->activeSelf()) << "her way in is left alone";
    success->SetActive(true);  // as the vent does once the stink bomb is in
    const Vector3 at = spot->transform().position();
    ASSERT_TRUE(StepUntil([&] { return Flat(agent().destination(), at) < 0.15f; }, 15))
        << "the door step sends her on to the spot";
    EXPECT_TRUE(step->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return hud->isLevelCompleted; }, 15)) << "where she coughs and the level is won";
}

TEST_F(EpisodeOneSideProp, TheSaunaHooksBindToHerNavigatorAndFindHerHub) {
    Play(13);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* hooks = LevelObject("SaunaHooks");
    ASSERT_NE(hooks, nullptr);
    EXPECT_EQ(hooks->GetComponent<RedirectVexaToAPoint>()->neighbor.get(), &teacher());
    world().Step(1.0);  // its delayed call binds both
    EXPECT_EQ(hooks->GetComponent<DisableDetection>()->CineCam.get(), &navigator());
    EXPECT_EQ(hooks->GetComponent<EnableDetection>()->CineCam.get(), &navigator());
    const std::size_t bound = navigator().OnWayPointReached.listenerCount();
    hooks->SetActive(false);
    EXPECT_EQ(navigator().OnWayPointReached.listenerCount(), bound - 1) << "only the disabling one lets go";
}

TEST_F(EpisodeOneSideProp, TheParcelInTheBinFadesToHerAtTheMainDoorAndTheCourierSaysThereIsNone) {
    Play(14);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* success = LevelObject("NoParcelPoint");
    GameObject* courier = LevelObject("Courier");
    GameObject* step = LevelObject("MainDoorStep");
    auto* fade = LevelObject("FadeCanvas/Fade")->GetComponent<platform::Image>();
    ASSERT_NE(success, nullptr);
    ASSERT_NE(fade, nullptr);
    success->SetActive(true);  // as the dustbin does once the parcel is in
    world().Step(0.5);
    EXPECT_GT(fade->color.a, 0.3f) << "the screen darkens";
    ASSERT_TRUE(StepUntil([&] { return courier->activeSelf(); }, 2));
    EXPECT_LT(Flat(hub->neighbor->transform().position(), step->transform().position()), 0.3f)
        << "she stands at the main door";
    EXPECT_FALSE(navigator().enabled());
    EXPECT_EQ(courier->GetComponent<platform::LipSync>()->currentClip().name, "CourierNoParcel");
    ASSERT_TRUE(StepUntil([&] { return fade->color.a <= 0.0f; }, 2)) << "and lightens again";
    ASSERT_TRUE(StepUntil([&] { return Reached(success); }, 30)) << "she walks to the gate";
    EXPECT_EQ(State(), static_cast<int>(Enemy_States::CallingForParcel));
    EXPECT_TRUE(StepUntil([&] { return hud->isLevelCompleted; }, 6)) << "and the level is won";
}

}  // namespace
