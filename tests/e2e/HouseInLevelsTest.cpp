// What the levels do to the shipped house's doors as they are built: the on-open lists a level's
// door copy hands to the house's door, and the front gate's padlock in the second level.
#include <gtest/gtest.h>

#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "platform/core/World.h"
#include "player/doors/DoorManual.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/DoorLocked.h"
#include "support/LevelScene.h"

namespace {

class HouseInLevels : public LevelScene {
public:
    HouseInLevels() { shippedHouse = true; }

protected:
    DoorManual* HouseDoor(int index) { return hub->doorLockManager->allDoors.at(static_cast<std::size_t>(index)).get(); }
    GameObject* LevelObject(const std::string& path) {
        Transform* found = level() ? level()->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
};

TEST_F(HouseInLevels, TheFirstLevelsDoorCopyHandsTheBedroomDoorItsLampAndGoesOff) {
    Build(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)") << "a fresh store builds the tutorial's first variant";
    PastLevelStart();
    DoorManual* bedroom = HouseDoor(4);
    GameObject* copy = LevelObject("BedroomDoorLists");
    GameObject* lamp = LevelObject("BedroomLamp");
    ASSERT_TRUE(bedroom && copy && lamp);
    EXPECT_FALSE(copy->activeSelf()) << "the copy is spent once the door took its lists";
    ASSERT_EQ(bedroom->objectsToEnableOnOpen.size(), 1u);
    EXPECT_EQ(bedroom->objectsToEnableOnOpen.front().get(), lamp);
    EXPECT_TRUE(bedroom->objectsToEnableOnClose.empty()) << "the door's own on-close lists stay";
    EXPECT_FALSE(lamp->activeSelf());
    bedroom->InterActDoor();
    world().Step(0.4);
    EXPECT_TRUE(bedroom->isOpen);
    EXPECT_TRUE(lamp->activeSelf()) << "opening the bedroom door lights its lamp";
}

TEST_F(HouseInLevels, TheSecondLevelLocksTheFrontGateWithItsPadlockWhereTheMarkerSays) {
    Build(1, 2);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    DoorManual* gate = HouseDoor(45);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->gameObject().name(), "FrontGate");
    EXPECT_TRUE(gate->isLocked) << BuiltName();
    ASSERT_TRUE(gate->LockOnDoor);
    const Vector3 marker = hub->doorLockManager->MainGateLockTransform->position();
    const Vector3 local = gate->LockOnDoor->transform().localPosition();
    EXPECT_NEAR(local.x, marker.x, 1e-3f);
    EXPECT_NEAR(local.y, marker.y, 1e-3f);
    EXPECT_NEAR(local.z, marker.z, 1e-3f);
}

}  // namespace
