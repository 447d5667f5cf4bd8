#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemCollection.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"

namespace {

using Pranklore_5::ItemCollection;

/// The second level's first play, driven by its shipped script up to the moment the pupil has
/// turned his view onto the chilli sauce on the store room floor. There the script is left: he
/// holds still, and the cases watch the interact button or press it themselves.
class SauceUnderTheCrosshair : public LevelScene {
public:
    SauceUnderTheCrosshair() { shippedHouse = true; }

    void PlayUntilTheViewRestsOnTheSauce() {
        std::vector<platform::LoadError> errors;
        auto loaded = platform::InputScript::Load(
            std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level2_spoil_breakfast.json", errors);
        ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().message);
        BuildAfterSplash(1, 2, 7);  // the seed its runs take
        if (HasFatalFailure()) return;
        ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
        GameObject* object = Object("Ep1Level2(Clone)/ChilliSauce");
        ASSERT_NE(object, nullptr);
        sauce = object->GetComponent<ItemCollection>();
        ASSERT_NE(sauce, nullptr);
        scanner = hub->playerController->interactionWithView();
        ASSERT_NE(scanner, nullptr);
        button = hud->interactButton.get();
        ASSERT_NE(button, nullptr);

        platform::InputScript& script = *loaded;
        const auto lookingAtTheSauce = [&] {
            const platform::InputAction* a = script.current();
            return a && a->kind == platform::InputAction::Kind::LookAt &&
                   std::fabs(a->point.x - object->transform().position().x) < 1e-3f &&
                   std::fabs(a->point.z - object->transform().position().z) < 1e-3f;
        };
        const auto play = [&](const std::function<bool()>& reached, double seconds) {
            for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end && !reached();) {
                script.ApplyDue(world(), nullptr);
                world().RunFrame();
            }
            return reached();
        };
        ASSERT_TRUE(play(lookingAtTheSauce, 90)) << "the script never turns to the sauce";
        ASSERT_TRUE(play([&] { return !lookingAtTheSauce(); }, 5)) << "the view never arrives at the sauce";
        // The scan runs every 0.1 s: it has found the sauce by the next one at the latest.
        ASSERT_TRUE(play([&] { return Bound(); }, 0.2)) << "the crosshair never takes the sauce";
    }

    /// The sauce holds the interact button and the button can be pressed.
    bool Bound() const {
        return scanner->currentlyDetectedItem.get() == sauce && sauce->isDetected && button->interactable;
    }
    bool Taken() const {
        const InventoryManager* inventory = hub->inventoryManager.get();
        return inventory && inventory->currentItem.get() == sauce;
    }

    ItemCollection* sauce = nullptr;
    InteractionWithView* scanner = nullptr;
    platform::Button* button = nullptr;
};

// Holding still, the button stays pressable and carries the sauce on every frame, also when the
// star collected just before on the shelf is removed behind his back.
TEST_F(SauceUnderTheCrosshair, HoldingStillKeepsTheInteractButtonSteady) {
    PlayUntilTheViewRestsOnTheSauce();
    if (HasFatalFailure()) return;
    const double from = world().unscaledTime();
    std::ostringstream lost;
    int framesLost = 0;
    while (world().unscaledTime() < from + 2.5) {
        world().RunFrame();
        if (Bound()) continue;
        if (framesLost++ == 0)
            lost << "first at " << world().unscaledTime() - from << " s: button "
                 << (button->interactable ? "pressable" : "not pressable") << ", sauce "
                 << (sauce->isDetected ? "bound" : "not bound");
    }
    EXPECT_EQ(framesLost, 0) << lost.str();
}

// A press at any moment while he holds still takes the sauce. The delays count from the first
// frame after the view's arrival, one frame later than the script's own wait (0.3 s).
class SauceUnderTheCrosshairPress : public SauceUnderTheCrosshair, public ::testing::WithParamInterface<double> {};

TEST_P(SauceUnderTheCrosshairPress, APressAtThatMomentTakesTheSauce) {
    PlayUntilTheViewRestsOnTheSauce();
    if (HasFatalFailure()) return;
    std::vector<platform::LoadError> errors;
    auto press = platform::InputScript::Parse(
        platform::Json::parse("[{\"wait\": " + std::to_string(GetParam()) +
                              "}, {\"click\": \"HUD/HUDItems/InteractButton\"}]"),
        "press.json", errors);
    ASSERT_TRUE(press) << (errors.empty() ? "" : errors.front().message);
    while (!press->finished()) {
        press->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    // The collect flight takes 1 s before the sauce is in his hands.
    for (const double end = world().unscaledTime() + 2; world().unscaledTime() < end && !Taken();) world().RunFrame();
    EXPECT_TRUE(Taken()) << "the press " << GetParam() << " s after the view arrived was lost";
}

INSTANTIATE_TEST_SUITE_P(Delays, SauceUnderTheCrosshairPress, ::testing::Values(0.1, 0.2, 0.25, 0.3, 0.6, 1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "After" + std::to_string(static_cast<int>(std::lround(info.param * 1000))) + "ms";
                         });

}  // namespace
