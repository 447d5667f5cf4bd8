// The level triggers and position helpers that episode 1's levels carry for their stories, each
// played by an input script in the shipped level over the shipped house and watched at the
// moment the pupil meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/input/InputScript.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/SphereCollider.h"
#include "player/doors/DoorManual.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemCollection.h"
#include "support/FixtureData.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"

namespace {

using platform::Vector3;

class LevelTriggersInPlay : public LevelScene {
public:
    LevelTriggersInPlay() { shippedHouse = true; }

protected:
    /// Loads `file` (under tests/data/ or, with `shipped`, the game's own scripts).
    void LoadScript(const std::string& file, bool shipped = false) {
        std::vector<platform::LoadError> errors;
        const auto path = shipped ? std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts" / file
                                  : testsupport::TestDataPath("scripts/" + file);
        script = platform::InputScript::Load(path, errors);
        ASSERT_TRUE(script) << (errors.empty() ? file : errors.front().message);
    }
    /// Plays the script frame by frame until `done` holds, at most until `seconds` of play.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        while (world().unscaledTime() < seconds) {
            if (done()) return true;
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
        }
        return done();
    }
    GameObject& Part(const std::string& path) {
        Transform* t = level()->transform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the level");
        return t->gameObject();
    }
    bool Shown(const std::string& path) { return Part(path).activeInHierarchy(); }
    Vector3 PupilAt() { return hub->player->transform().position(); }
    static float Flat(const Vector3& a, const Vector3& b) { return platform::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

    std::optional<platform::InputScript> script;
};

// The spare cake stands in the kitchen's fridge: the pupil who faces the shut fridge finds its
// door, not the cake; once he has opened it he takes the cake, and may drop it again.
TEST_F(LevelTriggersInPlay, TheBirthdayLevelsSpareCakeIsTakenOnlyOnceTheFridgeIsOpen) {
    LoadScript("ep1_level7a_cake_in_the_fridge.json");
    BuildRequestedVariant(1, 7, "Ep1Level7");
    ASSERT_FALSE(HasFatalFailure());
    auto& fridge = *Part("CakeFridge").GetComponent<DoorManual>();
    auto& cake = Part("CakeFridge/SpareCake");
    auto& volume = *cake.GetComponent<platform::SphereCollider>();
    auto* item = cake.GetComponent<Pranklore_5::ItemCollection>();
    auto held = [&] { return hub->inventoryManager->GetCurrentItem() == item; };

    EXPECT_FALSE(volume.enabled()) << "the shut fridge keeps its cake";
    // The script's first press at the fridge: he faces the cake behind the shut door.
    auto& view = *hub->player->GetComponentInChildren<InteractionWithView>();
    GameObject* seen = nullptr;
    ASSERT_TRUE(PlayUntil(
        [&] {
            seen = view.objectUnderView.get();
            return fridge.isOpen;
        },
        45))
        << "the pupil never opened the fridge";
    EXPECT_EQ(seen, &Part("CakeFridge/Leaf")) << "facing the shut fridge he finds its door";
    EXPECT_FALSE(held()) << "the press that opened the fridge took nothing";
    world().Step(1.0 / 60);
    EXPECT_TRUE(volume.enabled()) << "the open fridge offers its cake";
    ASSERT_TRUE(PlayUntil(held, 45)) << "the pupil never took the cake from the open fridge";
    // Dropped in the hall, it lands on the floor like any cake of the house.
    ASSERT_TRUE(PlayUntil([&] { return !held(); }, 60)) << "the pupil never dropped the cake";
    PlayUntil([] { return false; }, world().unscaledTime() + 2);
    EXPECT_NEAR(cake.transform().position().y, 0.1f, 0.1f) << "the cake did not come to rest on the floor";
}

// Her fireworks fill the screen: the cake's own camera, on since the bomb went in, goes off as
// she walks up to the table, so the view of her arrival is not covered by it.
TEST_F(LevelTriggersInPlay, TheCakeCameraGoesOffAsSheWalksUpToTheBirthdayTable) {
    const struct {
        const char* variant;
        const char* script;
    } cases[] = {{"Ep1Level7", "ep1_level7a_birthday_cake.json"}, {"Ep1Level7B", "ep1_level7_birthday_cake.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        LoadScript(c.script, true);
        BuildRequestedVariant(1, 7, c.variant);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PlayUntil([&] { return Shown("BirthdayCake/CakeCamera"); }, 60)) << "the bomb never went in";
        const Vector3 table = Part("CakeBlast/CakeSuccessPoint").transform().position();
        auto teacherAt = [&] { return hub->neighbourController->transform().position(); };
        ASSERT_TRUE(PlayUntil([&] { return !Shown("BirthdayCake/CakeCamera"); }, 90));
        EXPECT_LT(Flat(teacherAt(), table), 2.0f) << "it went off before she came to the table";
        EXPECT_FALSE(Shown("CakeBlast/Fireworks")) << "it goes off as she walks up, before the blast";
        ASSERT_TRUE(PlayUntil([&] { return hud->isLevelCompleted; }, 120));
        EXPECT_FALSE(Shown("BirthdayCake/CakeCamera"));
    }
}

// The costume burns and she storms to it: the pupil, wherever he hid, is on the porch by his
// coffee as it comes out, and tapping it there wins.
TEST_F(LevelTriggersInPlay, TheCoffeeBreakPutsThePupilOnThePorchBesideHisCup) {
    LoadScript("ep1_level4a_coffee_break.json");
    BuildRequestedVariant(1, 4, "Ep1Level4");
    ASSERT_FALSE(HasFatalFailure());
    Vector3 before{};
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (Shown("Coffee")) return true;
            before = PupilAt();
            return false;
        },
        90))
        << "the costume never burnt";
    EXPECT_GT(Flat(before, {3.0f, 0, -12.8f}), 5.0f) << "the script waits for it in the hall";
    const Vector3 cup = Part("Coffee").transform().position();
    EXPECT_LT(Flat(PupilAt(), {3.0f, 0, -12.8f}), 0.05f) << "the pupil was not brought to the porch";
    EXPECT_LT(Flat(PupilAt(), cup), 3.0f) << "the cup is within his reach";
    EXPECT_FALSE(Shown("Coffee/PorchBreak/Seat"));
    ASSERT_TRUE(PlayUntil([&] { return hud->isLevelCompleted; }, 120)) << "tapping the cup did not win";
}

// The house marks the doors that the first levels keep shut for the pupil after the level the
// episode has reached, not the level in play: level 3 reached marks the doors its variants
// padlock, its replay once level 4 is reached marks level 4's, and later nothing.
TEST_F(LevelTriggersInPlay, TheClosedDoorsOfTheFirstLevelsFollowTheLevelReachedOnAReplay) {
    auto door = [&](const char* name) { return Object("House/Doors/" + std::string(name))->GetComponent<DoorManual>(); };
    auto marked = [&](const char* name) { return door(name)->isClosedDoor; };
    LoadScript("ep1_level3a_mess_up_television.json", true);
    LevelSpawner::requestedVariant = "Ep1Level3";
    Load(1, 3, 7);
    ASSERT_FALSE(HasFatalFailure());
    PreferenceManager::setCurrentLevel(3);  // as the menu leaves it for a player who reached level 3
    Begin();
    ASSERT_EQ(BuiltName(), "Ep1Level3(Clone)");
    EXPECT_TRUE(marked("BedroomDoor"));
    EXPECT_TRUE(marked("StoreRoomDoor"));
    EXPECT_FALSE(marked("KitchenDoor"));
    PlayUntil([] { return false; }, 2.0);
    EXPECT_TRUE(door("BedroomDoor")->isLocked) << "the marked door is the one padlocked";
    ASSERT_TRUE(PlayUntil([&] { return hud->isLevelCompleted; }, 150)) << "the level's script did not win";
    for (int frame = 0; frame < 600 && PreferenceManager::getCurrentLevel() != 4; ++frame) world().RunFrame();
    ASSERT_EQ(PreferenceManager::getCurrentLevel(), 4) << "the win moves the episode on";

    const struct {
        int reached;
        bool bedroom, storeRoom;
    } replays[] = {{4, false, true}, {6, false, false}};
    for (const auto& r : replays) {
        SCOPED_TRACE(r.reached);
        PreferenceManager::setCurrentLevel(r.reached);
        Replay();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(marked("BedroomDoor"), r.bedroom);
        EXPECT_EQ(marked("StoreRoomDoor"), r.storeRoom);
    }
}

// The delivery van that brought her parcel leaves by the street's east end: it is gone as it
// reaches the garden wall there, instead of driving on through the wall until its timer hides it.
TEST_F(LevelTriggersInPlay, TheParcelVanIsGoneAtTheStreetsEastEndNotThroughTheGardenWall) {
    const struct {
        const char* variant;
        const char* script;
    } cases[] = {{"Ep1Level14", "ep1_level14a_parcel.json"}, {"Ep1Level14B", "ep1_level14_parcel.json"}};
    constexpr float kGardenWall = 29.9f;  // the house's east garden wall
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        LoadScript(c.script, true);
        BuildRequestedVariant(1, 14, c.variant);
        ASSERT_FALSE(HasFatalFailure());
        GameObject& van = Part("Street/DeliveryVan");
        float farthest = van.transform().position().x;
        ASSERT_TRUE(PlayUntil(
            [&] {
                if (!van.activeSelf()) return true;
                farthest = std::max(farthest, van.transform().position().x);
                return false;
            },
            60));
        EXPECT_LT(world().time(), 25.0) << "its timer hid it, not the street's end";
        EXPECT_LT(farthest, kGardenWall) << "it drove through the garden wall";
        EXPECT_GT(farthest, Part("Street/EastEnd").transform().position().x - 3.0f)
            << "it went before the street's end";
        ASSERT_TRUE(PlayUntil([&] { return hud->isLevelCompleted; }, 150)) << "the level's script did not win";
    }
}

// The bedroom's north wall has a secret door to the living room, shut by its panel but in level
// 5, whose pupil takes the pin from her coat in the bedroom and slips through it to her sofa. She
// does not know the way: the doorway is too narrow for her navigation.
TEST_F(LevelTriggersInPlay, TheSecretDoorFromTheBedroomToTheLivingRoomIsOpenInLevelFiveOnly) {
    const struct {
        int level;
        const char* variant;
        const char* script;
        bool open;
    } cases[] = {{4, "Ep1Level4", "ep1_level4a_secret_door_shut.json", false},
                 {5, "Ep1Level5", "ep1_level5a_secret_door.json", true}};
    const Vector3 doorway{-8.7f, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        LoadScript(c.script);
        BuildRequestedVariant(1, c.level, c.variant);
        ASSERT_FALSE(HasFatalFailure());
        GameObject* panel = Object("House/Walls/SecretDoor");
        ASSERT_NE(panel, nullptr) << "the house has no secret door";
        EXPECT_EQ(panel->activeSelf(), !c.open);
        bool through = false;
        PlayUntil(
            [&] {
                const Vector3 at = PupilAt();
                through = through || (std::fabs(at.x - doorway.x) < 0.6f && at.z > 0.5f);
                return through || script->finished();
            },
            60);
        EXPECT_EQ(through, c.open) << "the pupil's walk through the secret door";
        float closest = 100;
        platform::NavMeshHit hit;
        if (platform::NavMesh::SamplePosition(doorway, hit, 1.0f)) closest = Flat(hit.position, doorway);
        EXPECT_GT(closest, 0.35f) << "her navigation reaches into the secret doorway: " << closest;
        if (c.open) {
            ASSERT_TRUE(PlayUntil([&] { return hud->isLevelCompleted; }, 150)) << "the pin did not win";
        }
    }
}

}  // namespace
