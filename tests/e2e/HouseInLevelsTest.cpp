// What the levels do to the shipped house's doors as they are built: the on-open lists a level's
// door copy hands to the house's door, and the front gate's padlock in the second level.
#include <gtest/gtest.h>

#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "platform/core/World.h"
#include "player/doors/DoorManual.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/DoorLocked.h"
#include "game_core/hud/HUD.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "player/cameras/CameraOrbit.h"
#include "player/cameras/FullScreenCameraActions.h"
#include "support/LevelScene.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

// Gives the tests two ways into a built level: the house's doors by index and the level's own
// objects by path. Both need Build to have run.
class HouseInLevels : public LevelScene {
public:
    // Set in the constructor so that it already holds when a test calls Build.
    HouseInLevels() { shippedHouse = true; }

protected:
    // The index is a place in allDoors, so reordering that list in the house changes which door a
    // test gets. An index past the end throws from at(), while an empty entry comes back as null,
    // which the tests assert against.
    DoorManual* HouseDoor(int index) { return hub->doorLockManager->allDoors.at(static_cast<std::size_t>(index)).get(); }
    // The path starts below the level's root. Null stands both for no level and for no such
    // object, so callers check the result before use.
    GameObject* LevelObject(const std::string& path) {
        Transform* found = level() ? level()->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
};

TEST_F(HouseInLevels, TheFirstLevelsDoorCopyHandsTheBedroomDoorItsLampAndGoesOff) {
    Build(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    // The object paths below belong to this variant, so another one would fail here with its name
    // and not later on a null pointer.
    ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)") << "a fresh store builds the tutorial's first variant";
    PastLevelStart();
    DoorManual* bedroom = HouseDoor(4);
    GameObject* copy = LevelObject("BedroomDoorLists");
    GameObject* lamp = LevelObject("BedroomLamp");
    ASSERT_TRUE(bedroom && copy && lamp);
    EXPECT_FALSE(copy->activeSelf()) << "the copy is spent once the door took its lists";
    // Exactly one entry, so the copy's list may not be added twice or mixed with others.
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
    // Guards the index 45: if the list of doors shifts, this says so before the lock is judged.
    EXPECT_EQ(gate->gameObject().name(), "FrontGate");
    EXPECT_TRUE(gate->isLocked) << BuiltName();
    ASSERT_TRUE(gate->LockOnDoor);
    // The marker's position() is compared with the padlock's localPosition(): the marker's
    // coordinates serve as the offset from whatever the padlock hangs on, not as a place in the
    // world.
    const Vector3 marker = hub->doorLockManager->MainGateLockTransform->position();
    const Vector3 local = gate->LockOnDoor->transform().localPosition();
    EXPECT_NEAR(local.x, marker.x, 1e-3f);
    EXPECT_NEAR(local.y, marker.y, 1e-3f);
    EXPECT_NEAR(local.z, marker.z, 1e-3f);
}

// The teacher's intro cutaway shows her full-screen camera: it starts where the small one stands,
// wider by its offset, and the picture-in-picture view is off until the cutaway hands it back.
TEST_F(HouseInLevels, TheIntroCutawayFillsTheScreenWithHerWiderCameraAndHandsThePictureInPictureBack) {
    Build(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    WayPointMovement* navigator = hub->wayPointMovement.get();
    ASSERT_NE(navigator, nullptr);
    ASSERT_NE(navigator->SecondaryCamera, nullptr);
    // Both cameras are looked up beneath this one transform, by the exact names the scene gives
    // them.
    Transform& rig = navigator->SecondaryCamera->transform();
    Transform* smallAt = rig.Find("2ndaryCamera (1)");
    Transform* fullAt = rig.Find("FullScreenCamera");
    ASSERT_TRUE(smallAt && fullAt);
    GameObject* small = &smallAt->gameObject();
    GameObject* full = &fullAt->gameObject();
    auto* actions = full->GetComponent<FullScreenCameraActions>();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->smallCamera.get(), small);
    auto* smallCamera = small->GetComponent<platform::Camera>();
    auto* fullCamera = full->GetComponent<platform::Camera>();
    ASSERT_TRUE(smallCamera && fullCamera);
    // The hub must refer to this same component, so what is asserted about the small camera also
    // holds for code that reaches it through the hub.
    ASSERT_EQ(hub->secondaryCamera.get(), smallCamera);
    // Allows up to 10 s of game time, 100 steps of 0.1, for the cutaway to begin, and stops at the
    // first step that shows it.
    for (int i = 0; i < 100 && !navigator->isCameraEnlarged; ++i) world().Step(0.1);
    ASSERT_TRUE(navigator->isCameraEnlarged) << "the first level opens on her cutaway";

    EXPECT_TRUE(full->activeInHierarchy()) << "the screen shows her while the pupil's view is cut short";
    EXPECT_FALSE(small->activeSelf());
    EXPECT_FALSE(hud->isSecondaryCamActive);
    EXPECT_FALSE(smallCamera->enabled()) << "the small view is off while the full one shows";
    // Her tasks set both rig cameras' field of view as they go; whatever narrows the full one, it
    // is widened again within 0.1 s.
    fullCamera->fieldOfView = 30;
    bool widened = false;
    // Six steps of 0.02 s make 0.12 s, just over the 0.1 s allowed. The two fields of view are
    // compared after each step, because her tasks may change either one in between.
    for (int i = 0; i < 6 && !widened; ++i) {
        world().Step(0.02);
        widened = fullCamera->fieldOfView == smallCamera->fieldOfView + actions->vOffset;
    }
    EXPECT_TRUE(widened) << fullCamera->fieldOfView << " beside " << smallCamera->fieldOfView;

    // Up to 30 s for the cutaway to run out by itself; nothing here cuts it short.
    for (int i = 0; i < 300 && navigator->isCameraEnlarged; ++i) world().Step(0.1);
    ASSERT_FALSE(navigator->isCameraEnlarged);
    EXPECT_FALSE(full->activeSelf());
    EXPECT_TRUE(small->activeSelf());
    EXPECT_TRUE(hud->isSecondaryCamActive) << "the cutaway's end turns the picture-in-picture view back on";
    EXPECT_TRUE(smallCamera->enabled());
    for (const Ref<GameObject>& element : hud->secondaryCameraElements) EXPECT_TRUE(element->activeSelf());
}

// Behind the level-complete screen a camera orbits the house; a drag on the world turns it.
TEST_F(HouseInLevels, AWonLevelShowsTheHouseFromAnOrbitCameraThatADragTurns) {
    Build(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    ASSERT_NE(hud->LevelWinScreenCamera, nullptr);
    GameObject& view = *hud->LevelWinScreenCamera;
    auto* orbit = view.GetComponent<CameraOrbit>();
    ASSERT_NE(orbit, nullptr);
    ASSERT_NE(orbit->target, nullptr);
    // Compares addresses, so the camera must circle the house that stands in this world and not
    // another object of that name.
    EXPECT_EQ(&orbit->target->gameObject(), world().Find("House"));
    EXPECT_FALSE(view.activeSelf());

    // Called directly, so the test needs no played level and depends on the screen alone.
    hud->ShowLevelWin();
    world().Step(0.1);
    ASSERT_TRUE(view.activeInHierarchy());
    EXPECT_TRUE(view.GetComponent<platform::Camera>()->enabled());
    // Rebuilds the pose from the orbit's own state: yDeg is the pitch and xDeg the turn. The
    // camera stands currentDistance back from the target along its view and is then raised by
    // targetHeight. With both angles at 0 and a distance of 18, that is 18 straight behind the
    // target.
    const Quaternion r = Quat::Euler(orbit->yDeg, orbit->xDeg, 0);
    const Vector3 pose =
        orbit->target->position() - r * Vec3::forward * orbit->currentDistance + Vector3{0, orbit->targetHeight, 0};
    const Vector3 at = view.transform().position();
    EXPECT_NEAR(at.x, pose.x, 1e-2f);
    EXPECT_NEAR(at.y, pose.y, 1e-2f);
    EXPECT_NEAR(at.z, pose.z, 1e-2f);
    EXPECT_NEAR(orbit->currentDistance, 18, 1e-3f) << "it stands off the whole house";

    auto& input = platform::Input::system();
    const float before = orbit->xDeg;
    // The press gets a step of its own before the pointer moves, so the 10 units to the right
    // count as a drag from a known point.
    input.PointerDown({100, 100});
    world().Step(0.05);
    input.PointerMove({110, 100});
    world().Step(0.02);
    // The input system is reached through a static call and not through this world, so the pointer
    // is let go before the test ends.
    input.PointerUp();
    world().Step(0.05);
    EXPECT_GT(orbit->xDeg, before) << "a drag on the world turns it";
}

}  // namespace
