// The caged-cat and hair-dye pieces built in code beside the fixture house, at z 60: the cage's
// FreeCat volume at x 0, the cat watcher, the cat that leaves its cage a second after it is let
// out, and the shower's hair-dye volume, which the shipped teacher walks into.

#include <gtest/gtest.h>

#include <string>

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "level_content/pranks/BottleMixing.h"
#include "level_content/reactions/CatPlaced.h"
#include "level_content/reactions/CatRepositioning.h"
#include "level_content/reactions/ChangeHairColorClass.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "player/legacy/FreeCat.h"
#include "support/GamePlayScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using platform::Vector3;

// Builds the cat and shower pieces by hand on top of the gameplay scene. Trigger volumes and a
// tagged probe are moved into each other instead of walking a character, so a test decides in
// which frame an overlap begins and ends.
class CatAndHair : public GamePlayScene {
public:
    static constexpr float kZ = 60;

    // The box is a trigger, so it reports what enters and leaves without blocking it. `at` is the
    // centre: a size of 2 reaches 1 to each side.
    GameObject* Volume(const std::string& name, Vector3 at, Vector3 size) {
        GameObject* o = world().CreateGameObject(name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return o;
    }
    // Carries the player camera's tag and a small solid box, and starts 30 units to the side,
    // outside the cage's volume. A test moves it in and out.
    GameObject* CameraProbe() {
        GameObject* o = world().CreateGameObject("CameraProbe");
        o->SetTag(Constant::TAG::PLAYER_CAM);
        o->transform().SetPosition({-30, 1, kZ});
        o->AddComponent<platform::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        return o;
    }
    // Starts switched off, so a button seen active was switched on by the component under test.
    GameObject* ButtonObject(const std::string& name) {
        GameObject* o = world().CreateGameObject(name);
        o->AddComponent<platform::Button>();
        o->SetActive(false);
        return o;
    }
};

TEST_F(CatAndHair, TheCageShowsItsButtonWhileTheCameraIsInsideAndItsPressRunsOnlyTheButtonsOwnCalls) {
    GameObject* cage = Volume("Cage", {0, 1, kZ}, {2, 2, 2});
    GameObject* button = ButtonObject("CageButton");
    GameObject* cat = world().CreateGameObject("CagedCat");
    auto* freeCat = cage->AddComponent<FreeCat>();
    freeCat->interactionBtn = button;
    freeCat->objCol = cage->GetComponent<platform::BoxCollider>();
    // These lists, the zero delay and showLevelComplete would each leave a visible trace if the
    // press ran the base interaction: the cat switched off or the level completed. The checks
    // after the press rely on them being set.
    freeCat->objectsToDisable = {cat};
    freeCat->objectsDisableTime = {0};
    freeCat->showLevelComplete = true;
    Frames(2);

    GameObject* camera = CameraProbe();
    camera->transform().SetPosition({0, 1, kZ});
    // The overlap is noticed while frames run, so a moved probe needs them before the button is
    // looked at.
    Frames(2);
    ASSERT_TRUE(button->activeSelf());
    EXPECT_TRUE(freeCat->IsBound());

    int ownCalls = 0;
    button->GetComponent<platform::Button>()->onClick.AddListener([&] { ++ownCalls; });
    button->GetComponent<platform::Button>()->onClick.Invoke();
    // A full second gives anything the press might have started with a delay time to show.
    world().Step(1.0);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_TRUE(button->activeSelf()) << "the press leaves the button as it was";
    EXPECT_TRUE(cat->activeSelf()) << "none of the base interaction's lists run";
    EXPECT_TRUE(cage->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(hud->isLevelCompleted);

    camera->transform().SetPosition({-30, 1, kZ});
    Frames(2);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(freeCat->IsBound());
}

TEST_F(CatAndHair, TheWatcherRaisesCatPlaceEachFrameOnlyWhileTheCatIsOut) {
    GameObject* cat = world().CreateGameObject("Cat");
    cat->SetActive(false);
    auto* watcher = world().CreateGameObject("CatWatcher")->AddComponent<CatPlaced>();
    watcher->Cat = cat;
    int raised = 0;
    // CatPlace is a static event, so the listener is added to the class and not to this watcher.
    CatPlaced::CatPlace.AddListener([&] { ++raised; });
    Frames(3);
    EXPECT_EQ(raised, 0);
    cat->SetActive(true);
    Frames(3);
    // One raise for each of the three frames with the cat out. The event repeats for as long as
    // the cat is active, so a listener has to cope with more than one call.
    EXPECT_EQ(raised, 3);
    cat->SetActive(false);
    Frames(3);
    EXPECT_EQ(raised, 3);
    // The watcher must check its cat each frame, since the reference can be cleared while it runs.
    watcher->Cat = nullptr;
    Frames(1);
    EXPECT_EQ(raised, 3) << "a watcher without its cat raises nothing";
}

TEST_F(CatAndHair, ACatLetOutLeavesItsCageASecondLaterWhereItStands) {
    struct Case {
        const char* name;
        bool unparent;
    };
    // The two cases differ only in ShouldUnParentObject. The one that keeps its parent shows that
    // the flag, and not the delay alone, decides.
    for (const Case& c : {Case{"unparented", true}, Case{"kept", false}}) {
        SCOPED_TRACE(c.name);
        GameObject* freed = world().CreateGameObject(std::string("FreedCat") + c.name);
        freed->transform().SetPosition({3, 0, kZ});
        // With the parent off, the cat below it is inactive too, so its one-second wait cannot
        // begin until the parent is switched on.
        freed->SetActive(false);
        GameObject* cat = world().CreateGameObject("Cat");
        cat->transform().SetParent(&freed->transform());
        // Set after the parenting, so it counts from the cage at (3, 0, 60) and puts the cat at
        // (4, 0, 60) in the world.
        cat->transform().SetLocalPosition({1, 0, 0});
        auto* mover = cat->AddComponent<CatRepositioning>();
        mover->ObjectToUnParent = cat;
        mover->ShouldUnParentObject = c.unparent;
        world().Step(2.0);
        EXPECT_EQ(cat->transform().parent(), &freed->transform()) << "nothing happens while it stays caged";

        freed->SetActive(true);
        // 0.9 s is just before the one-second mark and the 0.2 s below goes just past it.
        world().Step(0.9);
        EXPECT_EQ(cat->transform().parent(), &freed->transform());
        world().Step(0.2);
        if (c.unparent) {
            EXPECT_EQ(cat->transform().parent(), nullptr);
            // Leaving the parent keeps the world position. Had the local offset been kept instead,
            // the cat would jump to (1, 0, 0).
            EXPECT_NEAR(platform::Distance(cat->transform().position(), Vector3{4, 0, kZ}), 0, 1e-4f);
        } else {
            EXPECT_EQ(cat->transform().parent(), &freed->transform());
        }
    }
}

// Adds the shower with its bottles, mirror spot and view to the scene's own teacher. The two tests
// differ in bottles->mixed, which is false unless a test sets it; nothing here hands the bottles
// to the hair component.
class HairDye : public CatAndHair {
public:
    void SetUp() override {
        CatAndHair::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it is checked here
        // before the scene's objects are used.
        if (HasFatalFailure()) return;
        bottles = world().CreateGameObject("Shampoo")->AddComponent<BottleMixing>();
        target = world().CreateGameObject("MirrorSpot");
        // Two units from where she stands now, so the run is short and its destination is known.
        target->transform().SetPosition(TeacherAt() + Vector3{2, 0, 0});
        target->SetActive(false);
        view = world().CreateGameObject("HairView");
        view->SetActive(false);
        // Starts away from her, so that nothing fires before a test calls SheWalksIn.
        shower = Volume("ShowerTrigger", {0, 1, -40}, {1.6f, 2, 1.6f});
        hair = shower->AddComponent<ChangeHairColorClass>();
        hair->target = target;
        hair->camForHairChangeView = view;
        hair->ChangeColor.AddListener([this] { ++colourChanges; });
        Frames(2);
    }
    Vector3 TeacherAt() { return hub->neighbourController->transform().position(); }
    /// Puts the shower's volume around her, as her walk into it would.
    void SheWalksIn() {
        // The volume is moved to her, not she to it, so her own navigation is left undisturbed. It
        // is raised by 1 because the box is 2 high and centred on its position.
        shower->transform().SetPosition(TeacherAt() + Vector3{0, 1, 0});
        Frames(2);
    }

    BottleMixing* bottles = nullptr;
    GameObject* target = nullptr;
    GameObject* view = nullptr;
    GameObject* shower = nullptr;
    ChangeHairColorClass* hair = nullptr;
    int colourChanges = 0;
};

TEST_F(HairDye, UnmixedSheWalksThroughTheShowerAsIfNothingWereThere) {
    SheWalksIn();
    // 4 s is longer than the whole mixed sequence of about 3.5 s, so a late effect would be caught
    // as well.
    world().Step(4.0);
    EXPECT_TRUE(hub->wayPointMovement->enabled());
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(colourChanges, 0);
}

TEST_F(HairDye, MixedTheShowerStopsHerRoutineRunsHerToTheMirrorAndOpensTheHairView) {
    bottles->mixed = true;
    NeighbourController& teacher = *hub->neighbourController;
    SheWalksIn();
    EXPECT_FALSE(hub->wayPointMovement->enabled()) << "her routine stops at once";
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(colourChanges, 1);
    // The secondary camera is optional in the scene and is only checked when she has one.
    if (teacher.secondaryCamera) {
        EXPECT_FALSE(teacher.secondaryCamera->activeSelf());
    }

    // Her run begins 2 s after the shower: at 1.9 s her speed is not yet 5, at 2.1 s it is.
    world().Step(1.9);
    EXPECT_NE(teacher.NavAgent->speed, 5.0f) << "she stands 2 s before she runs";
    world().Step(0.2);
    EXPECT_FLOAT_EQ(teacher.NavAgent->speed, 5.0f);
    EXPECT_NEAR(platform::Distance(teacher.NavAgent->destination(), target->transform().position()), 0, 0.5f);
    EXPECT_FALSE(view->activeSelf());
    // 2 s of standing and 1.5 s of running make 3.5 s; this step ends at about 3.6 s.
    world().Step(1.5);
    EXPECT_TRUE(view->activeSelf()) << "the hair view opens 1.5 s into her run";
}

}  // namespace
