#include <gtest/gtest.h>

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputScript.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ActionBasedItemPlacer.h"
#include "player/placers/AnimatedItemPlacer.h"
#include "game_core/sound/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/placers/BreakfastLvlManager.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerState.h"
#include "support/FixtureData.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

/// Episode 1 level 2 as a fresh store builds it (its tutorial variant, "Ep1Level2"), played
/// by its committed input script or with its own key put to its props.
class BreakfastLevelProps : public LevelScene {
public:
    BreakfastLevelProps() { shippedHouse = true; }

    void BuildLevel() {
        Build(1, 2);
        ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    }
    void PlayScriptUntil(platform::InputScript& script, double seconds) {
        while (world().unscaledTime() < seconds) {
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
        }
    }
    /// The same level reached from the splash scene, whose persistent sound manager and item
    /// catalog the level then uses.
    void BuildLevelAfterSplash() {
        BuildAfterSplash(1, 2);
        if (HasFatalFailure()) return;
        ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    }
    GameObject* Prop(const std::string& path) { return Object("Ep1Level2(Clone)/" + path); }
};

TEST_F(BreakfastLevelProps, TheScriptedPlayMeetsTheHallSoundTheShelfSwingTheVanFadeAndTheLastInstruction) {
    std::vector<platform::LoadError> errors;
    // The shipped script takes the lock pick from the stock; this one, its key route, leaves
    // the stock alone and takes the key from the lawn.
    auto loaded = platform::InputScript::Load(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level2_key_route.json", errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().message);
    platform::InputScript& script = *loaded;
    BuildLevel();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Prop("Street/Fireworks"), nullptr) << "the level removes what a breakfast morning does not use";
    EXPECT_NE(Prop("PizzaPrank")->GetComponent<BreakfastLvlManager>(), nullptr);

    auto* ambience = Prop("Street/StreetAmbience")->GetComponent<platform::AudioSource>();
    auto* engine = Prop("Street/DeliveryVan")->GetComponent<platform::AudioSource>();
    ASSERT_NE(ambience, nullptr);
    ASSERT_NE(engine, nullptr);
    PlayScriptUntil(script, 5);
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_FLOAT_EQ(engine->volume, 0.5f);
    PlayScriptUntil(script, 13);
    EXPECT_FLOAT_EQ(engine->volume, 0.15f) << "the van's engine fades as it drives off";

    // Walking into the hall stops the street and switches the exit on, once.
    PlayScriptUntil(script, 41.5);
    EXPECT_FALSE(ambience->isPlaying());
    EXPECT_TRUE(Shown("Ep1Level2(Clone)/HallExit"));
    EXPECT_FALSE(Shown("Ep1Level2(Clone)/HallEntrance"));

    // The script takes the key route: the key opens the padlock while the lock step runs, and the
    // star behind the door ends the tutorial and marks the level played.
    PlayScriptUntil(script, 48.0);
    ASSERT_NE(Pranklore_5::TutorialsHandler::instance.get(), nullptr);
    EXPECT_TRUE(Pranklore_5::TutorialsHandler::instance->CurrentTutorialIs(Pranklore_5::TutorialType::STAR_COLLECT_TUTORIAL));
    PlayScriptUntil(script, 49.0);
    EXPECT_EQ(Pranklore_5::TutorialsHandler::instance.get(), nullptr);
    EXPECT_EQ(store().GetInt("ITLP1", 0), 1);

    // Taking the sauce swings the shelf door open and back.
    Transform& shelf = Prop("BreakfastProps/StoreRoomShelf/ShelfDoor")->transform();
    PlayScriptUntil(script, 50.9);
    EXPECT_NEAR(shelf.localEulerAngles().y, 280.0f, 2.0f);
    PlayScriptUntil(script, 52.2);
    EXPECT_NEAR(platform::Quat::Angle(shelf.localRotation(), platform::Quat::identity), 0.0f, 1.0f);

    // The sauce on the pizza moves the instruction to its last step and freezes it there.
    PlayScriptUntil(script, 61);
    EXPECT_EQ(Constant::InstructionsCount, 2);
    EXPECT_FALSE(hub->canUpdateContext);
    PlayScriptUntil(script, 85);
    EXPECT_TRUE(hud->isLevelCompleted);
}

TEST_F(BreakfastLevelProps, TheKeyPutToTheBareWireShocksAndToTheLizardTankBitesUnlessGlovesProtectFromTheWire) {
    struct Case {
        const char* prop;
        bool gloves;
        const char* shownObject;
        bool fails;
    };
    const Case cases[] = {
        {"BreakfastProps/BareWire", false, "BreakfastProps/BareWire/Sparks", true},
        {"BreakfastProps/BareWire", true, "BreakfastProps/BareWire/Sparks", false},
        {"BreakfastProps/LizardTank", false, "BreakfastProps/LizardTank/LizardLunge", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + (c.gloves ? " with gloves" : ""));
        BuildLevel();
        if (HasFatalFailure()) return;
        PastLevelStart();
        PlayerController* player = hub->playerController.get();
        ASSERT_NE(player, nullptr);
        if (c.gloves) {
            DummyItem* gloves = player->itemsHolder->GetItemByItemName(ItemName::GLOVES);
            ASSERT_NE(gloves, nullptr);
            gloves->Toggle_Object(true);  // worn, as the stock's gloves are
            ASSERT_TRUE(player->itemsHolder->IsWearingGloves());
        }
        auto* placer = Prop(c.prop)->GetComponent<Pranklore_5::ActionBasedItemPlacer>();
        auto* key = Prop("GreenDoorKey")->GetComponent<Pranklore_5::ItemCollection>();
        ASSERT_NE(placer, nullptr);
        ASSERT_NE(key, nullptr);
        bool fits = false;
        placer->CheckDependency(key, fits);
        EXPECT_TRUE(fits);
        placer->ApplyItem(key, nullptr, true);
        world().Step(0.5);
        EXPECT_TRUE(Shown("Ep1Level2(Clone)/" + std::string(c.shownObject)));
        const bool hurt = player->_playerState == PlayerState::ELECTRIC_SHOCK ||
                          player->_playerState == PlayerState::LIZZARDBITTEN;
        EXPECT_EQ(hurt, c.fails);
        world().Step(3);
        EXPECT_EQ(hud->isLevelFailed, c.fails);
    }
}

}  // namespace

namespace {

TEST_F(BreakfastLevelProps, TheKeyBoxOpensAndShutsWithItsSoundsAndTheFridgeNoteTypesItselfAndGoes) {
    BuildLevelAfterSplash();
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    auto* note = Prop("FridgeNote/Text")->GetComponent<platform::Text>();
    ASSERT_NE(note, nullptr);
    const std::string whole = "Breakfast at nine. Hands off my pizza!";
    world().Step(1.0);
    EXPECT_GT(note->text.size(), 3u);
    EXPECT_LT(note->text.size(), whole.size()) << "typed letter by letter";
    EXPECT_EQ(whole.rfind(note->text, 0), 0u) << note->text;

    auto* box = Prop("BreakfastProps/KeyBox")->GetComponent<Pranklore_5::AnimatedItemPlacer>();
    auto* key = Prop("GreenDoorKey")->GetComponent<Pranklore_5::ItemCollection>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(key, nullptr);
    SoundManager* sound = SoundManager::instance.get();
    ASSERT_TRUE(sound && sound->efxSource);
    bool fits = false;
    box->CheckDependency(key, fits);
    EXPECT_TRUE(fits);
    box->ApplyItem(key, nullptr, true);
    world().Step(0.3);
    EXPECT_EQ(sound->efxSource->clip.name, "CabinOpen") << "the box opens";
    world().Step(1.0);
    EXPECT_EQ(sound->efxSource->clip.name, "CabinClose") << "and shuts again";

    world().Step(12);
    EXPECT_FALSE(Shown("Ep1Level2(Clone)/FridgeNote/Text")) << "the note goes after its time";
    EXPECT_EQ(note->text, whole);
}

TEST_F(BreakfastLevelProps, TheYardsOlderTutorialsTurnTheViewToTheParcelPauseOnTheLookHintAndLightThePoster) {
    BuildLevel();
    ASSERT_FALSE(HasFatalFailure());
    world().Step(9);  // past the intro cutaway
    PlayerController* player = hub->playerController.get();
    auto* movement = player->controller3DExample.get();
    const std::string yard = "Ep1Level2(Clone)/OldTutorialsYard/";
    GameObject* corner = Object(yard + "CollectCorner");
    ASSERT_NE(corner, nullptr);

    // The camera walking into the corner holds him and turns his view to the parcel; a second
    // later the collect button shows.
    player->transform().SetPosition(corner->transform().position());
    Frames(3);
    EXPECT_EQ(movement->movementSpeed, 0.0f);
    EXPECT_FALSE(Shown(yard + "Buttons/CollectButton"));
    world().Step(1.2);
    ASSERT_TRUE(Shown(yard + "Buttons/CollectButton"));
    const Transform& camera = hub->playerCam->transform();
    const Vector3 parcel = Object(yard + "CollectCorner/Parcel")->transform().position();
    EXPECT_LT(platform::Quat::Angle(camera.rotation(), platform::Quat::LookRotation(parcel - camera.position())), 3.0f);

    // The button: the look hint pauses the game until its OK, and he walks again.
    Object(yard + "Buttons/CollectButton")->GetComponent<platform::Button>()->Click();
    Frames(1);
    EXPECT_FALSE(Shown(yard + "Buttons/CollectButton"));
    EXPECT_TRUE(Shown(yard + "Buttons/LookPadHint"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(movement->movementSpeed, 3.0f);
    Object(yard + "Buttons/LookPadHint/OkButton")->GetComponent<platform::Button>()->Click();
    Frames(1);
    EXPECT_FALSE(Shown(yard + "Buttons/LookPadHint"));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The radar zone goes once he steps in; the poster lights its glow once he sees it.
    player->transform().SetPosition(Object(yard + "RadarZone")->transform().position());
    Frames(3);
    EXPECT_FALSE(Shown(yard + "RadarZone"));
    EXPECT_FALSE(Shown(yard + "Poster/Glow"));
    Transform& pivot = *hub->playerCam->transform().parent();
    const Vector3 poster = Object(yard + "Poster")->transform().position();
    player->transform().SetPosition(poster + Vector3{0.5f, -1.5f, -0.5f});  // close up: the pupil's camera sees 1 m
    hub->playerCam->GetComponent<CameraFollowExample>()->SetEnabled(false);  // the view held where it is put
    hub->playerCam->transform().SetLocalRotation(platform::Quat::identity);
    pivot.SetRotation(platform::Quat::LookRotation(poster - camera.position()));
    Frames(2);
    EXPECT_TRUE(Shown(yard + "Poster/Glow"));
}

// The yard's collect corner turns his view to the parcel on its own: walked into with his view
// pitched down, as the look pad leaves it, the turn must still leave the look pad able to bring
// his view to any point once its button and its look hint are done with. Played by the runner
// from a fresh store as a player meets it: a second play of the level (the pause's Retry), her
// intro skipped, and the corner reached with the back key's pause opening as he walks in, or with
// the stick let go there.
TEST(YardCollectCorner, LeavesTheLookPadAbleToTurnHisViewAfterItsButtonWithOrWithoutAPauseAsHeWalksIn) {
    const std::string road = R"([{"wait": 9.117}, {"click": "HUD/PauseButton"}, {"wait": 0.267},
        {"click": "HUD/PauseScreen/Panel/RetryButton"}, {"wait": 29.1}, {"click": "LoadingScreen/Continue"},
        {"wait": 2.533}, {"look": [-0.57, -0.3]}, {"wait": 1.633}, {"joystick": [-0.38, -0.83]}, {"wait": 0.433},
        {"click": "HUD/Assistant/SkipButton"}, {"wait": 3.8}, )";
    const std::string corner = R"(, {"waitFor": "Ep1Level2(Clone)/OldTutorialsYard/Buttons/CollectButton"},
        {"click": "Ep1Level2(Clone)/OldTutorialsYard/Buttons/CollectButton"},
        {"waitFor": "Ep1Level2(Clone)/OldTutorialsYard/Buttons/LookPadHint/OkButton"},
        {"click": "Ep1Level2(Clone)/OldTutorialsYard/Buttons/LookPadHint/OkButton"}, {"wait": 0.5},
        {"lookAt": [0, 1.5, 0]}, {"wait": 2}])";
    struct Case {
        const char* what;
        const char* walksIn;  // the actions as he walks into the corner
    };
    for (const Case& c : {Case{"the back key's pause", R"({"key": "Escape"}, {"wait": 0.783},
                                                          {"click": "HUD/PauseScreen/Panel/ResumeButton"})"},
                          Case{"the stick let go", R"({"wait": 0.05}, {"joystick": [0, 0]}, {"wait": 0.783})"}}) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir temp;
        testsupport::WriteBytes(temp / "corner.json", road + c.walksIn + corner);
        const testsupport::RunResult run = testsupport::Runner(
            "play --scene GamePlay --episode 1 --level 2 --variant A --seed 1797772965 --seconds 85 --script " +
            (temp / "corner.json").string() + " " + testsupport::ConsentAnsweredSave(temp / "prefs.db"));
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.out.find("design    Tutorial:Step3"), std::string::npos) << "the corner's button\n" << run.out;
        const std::size_t look = run.out.find("input     look at (0, 1.5, 0)");
        ASSERT_NE(look, std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("gave up", look), std::string::npos) << "his view never came to the point\n" << run.out;
    }
}

}  // namespace
