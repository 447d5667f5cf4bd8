#include <gtest/gtest.h>

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputScript.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ActionBasedItemPlacer.h"
#include "player/placers/BreakfastLvlManager.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerState.h"
#include "support/LevelScene.h"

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
    GameObject* Prop(const std::string& path) { return Object("Ep1Level2(Clone)/" + path); }
};

TEST_F(BreakfastLevelProps, TheScriptedPlayMeetsTheHallSoundTheShelfSwingTheVanFadeAndTheLastInstruction) {
    std::vector<platform::LoadError> errors;
    auto loaded = platform::InputScript::Load(
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level2_spoil_breakfast.json", errors);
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
