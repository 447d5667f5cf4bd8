// The small trigger and switch helpers that episode 1's levels 3 to 6 carry, in the shipped
// gameplay scene with the shipped levels: the win volumes, the timed and triggered switches, the
// random picks, the level switches and the spawner, each as its level uses it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/LevelData.h"
#include "level_content/reactions/PinReaction.h"
#include "platform/Engine.h"
#include "game_core/state/Constant.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/doors/DoorManual.h"
#include "player/items/FixedPointItem.h"
#include "player/items/GiftCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "support/LevelScene.h"
#include "teacher/TeacherEnums.h"
#include "teacher/chase/NeighbourController.h"
#include "platform/animation/Animator.h"

namespace {

using platform::Vector3;

class LevelHelpers : public LevelScene {
public:
    LevelHelpers() { shippedHouse = true; }

    /// Builds `variant` ("Ep1Level6B") of the level: the first seed that picks it, as a replay with
    /// that luck would.
    void BuildVariant(int episode, int levelNumber, const std::string& variant) {
        for (std::uint32_t seed = 1; seed < 64; ++seed) {
            Build(episode, levelNumber, seed);
            if (HasFatalFailure()) return;
            if (BuiltName() == variant + "(Clone)") {
                PastLevelStart();
                return;
            }
        }
        FAIL() << "no seed builds " << variant;
    }
    GameObject& Part(const std::string& path) {
        Transform* t = level()->transform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the level");
        return t->gameObject();
    }
    bool On(const std::string& path) { return Part(path).activeSelf(); }
    bool Until(const std::function<bool()>& done, double seconds) {
        for (const double end = world().time() + seconds; world().time() < end && !done();) world().Step(1.0 / 60);
        return done();
    }
    /// Puts her at `at`, as if she had walked there.
    void TeacherTo(Vector3 at) {
        hub->neighbourController->NavAgent->Warp(at);
        world().Step(0.1);
    }
    void PupilTo(Vector3 at) {
        hub->player->transform().SetPosition(at);
        world().Step(0.1);
    }
    void Press(const std::string& path) { Part(path).GetComponent<platform::Button>()->onClick.Invoke(); }
};

TEST_F(LevelHelpers, LevelThreesTelevisionSparksWhenCutAndHerArrivalAtHerSpotWinsFiveSecondsLater) {
    BuildVariant(1, 3, "Ep1Level3");
    EXPECT_FALSE(On("LivingRoomCurtain")) << "drawn back in level 3";
    Part("MessedTv").SetActive(true);  // what the cut cable switches on
    world().Step(0.3);
    EXPECT_FALSE(On("MessedTv/Sparks"));
    world().Step(0.4);
    EXPECT_TRUE(On("MessedTv/Sparks")) << "half a second after the cut";
    world().Step(1.6);
    EXPECT_FALSE(On("MessedTv/Sparks")) << "they die down";

    EXPECT_FALSE(hud->isLevelCompleted);
    TeacherTo(Part("MessedTv/AngryPoint").transform().position());
    world().Step(4.5);
    EXPECT_FALSE(hud->isLevelCompleted) << "she stands and glares first";
    world().Step(1.0);
    EXPECT_TRUE(hud->isLevelCompleted);
}

TEST_F(LevelHelpers, LevelFoursReminderGoesAfterTwoSecondsAndTheBurntCostumeSmoulders) {
    for (const char* variant : {"Ep1Level4", "Ep1Level4B"}) {
        SCOPED_TRACE(variant);
        BuildVariant(1, 4, variant);
        ASSERT_FALSE(HasFatalFailure());
        // The level has run 1.6 s of play: the reminder still shows, and goes at 2 s.
        EXPECT_TRUE(On("Messages/PartyReminder"));
        world().Step(0.6);
        EXPECT_FALSE(On("Messages/PartyReminder"));

        auto& placer = *Part("CostumePrank").GetComponent<Pranklore_5::LevelBasedItemPlacer>();
        auto& matches = *Part("MatchBox").GetComponent<Pranklore_5::ItemCollection>();
        ASSERT_FALSE(placer.placementPoints.empty());
        placer.ApplyItem(&matches, &placer.placementPoints[0], false);
        ASSERT_TRUE(Until([&] { return On("Costume/Dress/Burner"); }, 20)) << "the fire never started";
        EXPECT_TRUE(On("Costume/Sequins"));
        EXPECT_FALSE(On("Costume/Smoke"));
        world().Step(1.1);
        EXPECT_FALSE(On("Costume/Sequins")) << "burnt a second in";
        EXPECT_FALSE(On("Costume/Smoke"));
        world().Step(1.0);
        EXPECT_TRUE(On("Costume/Smoke")) << "smoking two seconds in";
    }
}

// Level 4's first variant ends on the porch: her yell at the burnt costume no longer wins by itself; 3.5 s
// later the pupil's coffee stands out there, and drinking it is the win.
class CoffeeOnThePorch : public LevelHelpers {
public:
    /// Burns her costume and waits on the porch until the coffee stands out there.
    void PourCoffee() {
        BuildVariant(1, 4, "Ep1Level4");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(On("Coffee")) << "no coffee before the prank";
        auto& placer = *Part("CostumePrank").GetComponent<Pranklore_5::LevelBasedItemPlacer>();
        auto& matches = *Part("MatchBox").GetComponent<Pranklore_5::ItemCollection>();
        ASSERT_FALSE(placer.placementPoints.empty());
        placer.ApplyItem(&matches, &placer.placementPoints[0], false);
        PupilTo({3, 0, -13});  // waiting on the porch
        ASSERT_TRUE(Until([&] { return On("Coffee"); }, 60)) << "the coffee never came out";
        eye = world().FindWithTag(Constant::TAG::PLAYER_CAM);
        ASSERT_NE(eye, nullptr);
        camera = eye->GetComponent<platform::Camera>();
        ASSERT_NE(camera, nullptr);
    }
    /// Stands the pupil `away` metres (along the floor) before the cup, facing it, and taps it
    /// through his own camera, with the game paused for the tap when `paused`.
    void TapCupFrom(float away, bool paused) {
        const Vector3 top = Part("Coffee").transform().position() + Vector3{0, 0.125f, 0};
        Vector3 ahead = eye->transform().forward();
        ahead.y = 0;
        ahead = platform::Normalized(ahead);
        for (int i = 0; i < 2; ++i) {
            Vector3 off = eye->transform().position() - hub->player->transform().position();
            off.y = 0;
            Vector3 at = top - ahead * away - off;
            at.y = 0;
            PupilTo(at);
        }
        if (paused) platform::Time::SetTimeScale(0);
        const Vector3 onScreen = camera->WorldToScreenPoint(top);
        platform::Input::system().Tap(platform::Vector2{onScreen.x, onScreen.y});
        world().StepFrames(3);
        if (paused) platform::Time::SetTimeScale(1);
    }

    GameObject* eye = nullptr;
    platform::Camera* camera = nullptr;
};

TEST_F(CoffeeOnThePorch, LevelFourIsWonByTheCoffeeOnThePorchOnceHerCostumeHasBurnt) {
    PourCoffee();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(hud->isLevelCompleted) << "her yell alone wins nothing";
    GameObject& cup = Part("Coffee");
    struct Case {
        const char* what;
        float away;
        bool paused;
        bool wins;
    };
    for (const Case& c : {Case{"from the porch steps, out of reach", 3.6f, false, false},
                          Case{"within reach while the game is paused", 1.5f, true, false},
                          Case{"within reach", 1.5f, false, true}}) {
        SCOPED_TRACE(c.what);
        const Vector3 before = cup.transform().position();
        TapCupFrom(c.away, c.paused);
        EXPECT_EQ(hud->isLevelCompleted, c.wins);
        EXPECT_EQ(platform::Distance(before, cup.transform().position()) > 0.5f, c.wins) << "the cup tips away";
    }
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the win stops the game";
    platform::Time::SetTimeScale(1);
}

// The cup stops the game before it opens the complete screen, and the game stays stopped: the
// screen still counts its coins and brings its buttons, and Home still leaves for the menu.
TEST_F(CoffeeOnThePorch, TheCompleteScreenOfTheCoffeeWinBringsItsButtonsAndHomeLeavesWhileTheGameStandsStill) {
    PourCoffee();
    ASSERT_FALSE(HasFatalFailure());
    TapCupFrom(1.5f, false);
    ASSERT_TRUE(hud->isLevelCompleted);
    ASSERT_EQ(platform::Time::timeScale(), 0.0f);
    const std::string screen = "HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup";
    world().Step(3);
    GameObject* home = world().Find(screen + "/LowerButtons/HomeButton");
    ASSERT_NE(home, nullptr) << "the Next, Retry and Home buttons never came";
    EXPECT_NE(world().Find(screen + "/LowerButtons/NextButton"), nullptr);
    GameObject* coins = Object(screen + "/RewardText");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetComponent<platform::Text>()->text, "50") << "the coins counted up";
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "nothing let the game run meanwhile";

    home->GetComponent<platform::Button>()->Click();
    world().Step(2.5);
    EXPECT_EQ(world().activeScene(), "Menu");
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "the menu does not stand frozen";
}

TEST_F(LevelHelpers, LevelFoursMatchesLieFlatOnTheirPointByTheCostume) {
    BuildVariant(1, 4, "Ep1Level4");
    auto& placer = *Part("CostumePrank").GetComponent<Pranklore_5::LevelBasedItemPlacer>();
    auto* matches = Part("MatchBox").GetComponent<Pranklore_5::FixedPointItem>();
    ASSERT_NE(matches, nullptr);
    const Vector3 at = Part("Costume/MatchPoint").transform().position();
    // What applying the held matches does: the placer takes them, the hands put them down.
    placer.ApplyItem(matches, &placer.placementPoints[0], true);
    hub->player->GetComponent<ItemsHolder>()->PlaceCurrentItem(matches, at, Vector3{0, 0, 0}, false);
    EXPECT_LT(platform::Distance(matches->transform().position(), at), 1e-3f) << "put right on the point";
    const Vector3 up = matches->transform().up();
    EXPECT_NEAR(std::abs(up.y), std::sin(8.0f * 3.14159265f / 180), 0.02f) << "lying down, tilted by 8 degrees";
}

TEST_F(LevelHelpers, LevelFoursPartyPresentOnlyRisesTowardThePupilAndStaysOutOfHisPockets) {
    BuildVariant(1, 4, "Ep1Level4B");
    auto* gift = Part("PartyPresent").GetComponent<Pranklore_5::GiftCollection>();
    ASSERT_NE(gift, nullptr);
    const Vector3 from = gift->transform().position();
    PupilTo(from + Vector3{0, 0, -1.5f});
    gift->OnInteraction();
    world().Step(1.2);
    EXPECT_TRUE(gift->gameObject().activeSelf()) << "it stays out in the house";
    EXPECT_GT(gift->transform().position().y, from.y + 0.4f) << "it rose toward the camera";
    EXPECT_FALSE(hub->inventoryManager->IsItemInInventory(gift)) << "nothing is carried";
    const Vector3 after = gift->transform().position();
    world().Step(1.0);
    EXPECT_LT(platform::Distance(gift->transform().position(), after), 1e-3f) << "it stays where the flight ended";
}

TEST_F(LevelHelpers, LevelFivesCushionsSwapPlacesAndOneMagazineAndOneLetterLieOut) {
    BuildVariant(1, 5, "Ep1Level5");
    EXPECT_FALSE(On("HallPanel")) << "the hall panel is away in level 5";
    std::vector<float> zs;
    for (const char* cushion : {"Cushions/Red", "Cushions/Blue", "Cushions/Green"})
        zs.push_back(Part(cushion).transform().localPosition().z);
    std::sort(zs.begin(), zs.end());
    EXPECT_NEAR(zs[0], -0.6f, 1e-4f);
    EXPECT_NEAR(zs[1], 0.0f, 1e-4f);
    EXPECT_NEAR(zs[2], 0.6f, 1e-4f) << "the three places, shared out";
    int magazines = 0;
    for (const char* m : {"Magazines/Fashion", "Magazines/Crossword", "Magazines/Gardening"}) magazines += On(m);
    EXPECT_EQ(magazines, 1);
    EXPECT_NE(On("Letters/Bill"), On("Letters/Postcard")) << "one of the two";
}

// Her body's "VexaPelvis" box reaches from the seat up to her hip, so the pin on the seat meets
// it where she sits and nowhere she only walks past.
TEST_F(LevelHelpers, LevelFivesPinPinchesHerWhenSheSitsOnThePinnedSofa) {
    BuildVariant(1, 5, "Ep1Level5");
    ASSERT_FALSE(HasFatalFailure());
    int pinches = 0;
    PinReaction::OnPinPinchReaction.AddListener([&] { ++pinches; });
    const Vector3 seat{-7.2f, 0, 3.6f};  // her SitOnSofa1 spot
    TeacherTo(seat);
    EXPECT_EQ(pinches, 0) << "no pin on the seat yet";
    TeacherTo({-6.0f, 0, 3.6f});

    Part("Sofa/Seat/Pin").SetActive(true);  // what placing the pin switches on
    TeacherTo({-6.2f, 0, 2.4f});
    EXPECT_EQ(pinches, 0) << "walking past the sofa";

    // Her routine brings her to the sofa; she sits down on the pin.
    auto sitting = [&] {
        return hub->neighbourController->EnemyAnimator->GetInteger("State") == static_cast<int>(Enemy_States::Sit) &&
               platform::Distance(hub->neighbor->transform().position(), seat) < 0.5f;
    };
    ASSERT_TRUE(Until(sitting, 180)) << "she never sat on the sofa";
    world().Step(0.5);
    EXPECT_EQ(pinches, 1) << "the pinch is raised once as she sits";
}

TEST_F(LevelHelpers, LevelSixIsWonByGettingOutOnceTheCatIsFree) {
    struct Case {
        const char* variant;
        bool flashesTheCage;
    };
    for (const Case& c : {Case{"Ep1Level6", true}, Case{"Ep1Level6B", false}}) {
        SCOPED_TRACE(c.variant);
        BuildVariant(1, 6, c.variant);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(On("ClosetSign")) << "away in level 6";
        EXPECT_FALSE(On("StoreRoomSensor/Hiss"));
        TeacherTo(Part("StoreRoomSensor").transform().position());
        world().Step(0.6);
        EXPECT_TRUE(On("StoreRoomSensor/Hiss")) << "the cat hisses as she comes in";

        // Leaving before the cat is out wins nothing.
        PupilTo({0, 0, -12});
        EXPECT_FALSE(hud->isLevelCompleted);
        PupilTo({5.4f, 0, -5});
        auto* prints = Part("CatPawPrints").GetComponent<platform::MeshRenderer>();
        ASSERT_NE(prints, nullptr);
        EXPECT_FALSE(prints->enabled());
        Press("Buttons/Cage");
        world().Step(1.2);
        EXPECT_TRUE(prints->enabled()) << "the freed cat's prints show a second later";

        PupilTo({0, 0, -12});
        EXPECT_TRUE(hud->isLevelCompleted) << "out of the house with the cat free";
        DoorManual* backDoor = nullptr;
        for (DoorManual* door : world().FindObjectsOfType<DoorManual>(true))
            if (door->name() == "BackDoor") backDoor = door;
        ASSERT_NE(backDoor, nullptr);
        EXPECT_TRUE(backDoor->isTotallyClosed) << "she has locked the back door for this level";
        EXPECT_FALSE(backDoor->enabled());
        if (c.flashesTheCage) {
            EXPECT_FALSE(On("FreedCat/CageCam"));
            world().Step(1.1);
            EXPECT_TRUE(On("FreedCat/CageCam")) << "a look back at the empty cage";
        }
    }
}

TEST_F(LevelHelpers, LevelSixLaysTwoEggsOnThePorch) {
    BuildVariant(1, 6, "Ep1Level6");
    const Vector3 porch = Part("PorchEggs").transform().position();
    int eggs = 0;
    for (Pranklore_5::ItemCollection* item : world().FindObjectsOfType<Pranklore_5::ItemCollection>())
        if (item->name().rfind("Egg", 0) == 0 && platform::Distance(item->transform().position(), porch) < 1.5f) ++eggs;
    EXPECT_EQ(eggs, 2);
}

}  // namespace
