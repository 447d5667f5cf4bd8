#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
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
        auto loaded = LoadShippedScript("ep1_level2_spoil_breakfast.json");
        ASSERT_TRUE(loaded);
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

/// A shipped level played by its script up to one of its actions; then the pupil holds still.
struct Hold {
    const char* name;
    const char* script;
    int episode, level;
    /// The action after which he holds still: a click of this path, or a look at this point.
    const char* click;
    Vector3 lookAt;
    /// The object under the crosshair, which carries the button on every frame of the hold.
    const char* holder;
};
void PrintTo(const Hold& h, std::ostream* os) { *os << h.name; }

const Hold kHolds[] = {
    // The star from the shelf is removed 2 s after it was taken, while he looks at the sauce.
    {"SauceAfterTheStar", "ep1_level2_spoil_breakfast", 1, 2, nullptr, {7, 0.05f, -7}, "ChilliSauce"},
    // The itching powder he has just put into the chest is put away while the closet holds the
    // button.
    {"ClosetAfterThePowder", "ep3_level4_itchy_jacket", 3, 4, "HUD/HUDItems/DropButton", {}, "BedroomCloset"},
};

class HoldingStill : public LevelScene, public ::testing::WithParamInterface<Hold> {
public:
    HoldingStill() { shippedHouse = true; }
};

// Whatever else is let go of meanwhile, the item the crosshair holds keeps the button pressable.
TEST_P(HoldingStill, TheItemUnderTheCrosshairKeepsTheButtonPressable) {
    const Hold& hold = GetParam();
    std::vector<platform::LoadError> errors;
    auto loaded = platform::InputScript::Load(
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + hold.script + ".json", errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().message);
    platform::InputScript& script = *loaded;
    const auto& actions = script.actions();
    std::size_t last = 0;
    while (last < actions.size() &&
           !(hold.click ? actions[last].kind == platform::InputAction::Kind::Click && actions[last].path == hold.click
                        : actions[last].kind == platform::InputAction::Kind::LookAt &&
                              platform::SqrMagnitude(actions[last].point - hold.lookAt) < 1e-6f))
        ++last;
    ASSERT_LT(last, actions.size()) << "the script has no such action";
    BuildAfterSplash(hold.episode, hold.level, 7);  // the seed its runs take
    if (HasFatalFailure()) return;
    InteractionWithView* scanner = hub->playerController->interactionWithView();
    platform::Button* button = hud->interactButton.get();
    ASSERT_NE(scanner, nullptr);
    ASSERT_NE(button, nullptr);
    const auto done = [&] { return !script.current() || script.current() > &actions[last]; };
    for (const double end = world().unscaledTime() + 120; world().unscaledTime() < end && !done();) {
        script.ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    ASSERT_TRUE(done()) << "the script never got there";

    // The scan runs every 0.1 s: by the next one the crosshair has the item.
    const auto bound = [&] {
        const auto* target = scanner->currentlyDetectedItem.get();
        return target && target->isDetected && target->gameObject().name() == hold.holder && button->interactable;
    };
    for (const double end = world().unscaledTime() + 0.2; world().unscaledTime() < end && !bound();) world().RunFrame();
    ASSERT_TRUE(bound()) << "the crosshair never takes " << hold.holder;
    int framesLost = 0;
    std::ostringstream lost;
    for (const double from = world().unscaledTime(); world().unscaledTime() < from + 2.5;) {
        world().RunFrame();
        if (bound()) continue;
        if (framesLost++ == 0)
            lost << "first at " << world().unscaledTime() - from << " s: button "
                 << (button->interactable ? "pressable" : "not pressable") << ", under the crosshair "
                 << (scanner->currentlyDetectedItem ? scanner->currentlyDetectedItem->gameObject().name() : "nothing");
    }
    EXPECT_EQ(framesLost, 0) << lost.str();
}

INSTANTIATE_TEST_SUITE_P(Shipped, HoldingStill, ::testing::ValuesIn(kHolds),
                         [](const ::testing::TestParamInfo<Hold>& info) { return std::string(info.param.name); });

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
