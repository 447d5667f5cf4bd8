/*
 * Follows a ray from the middle of the screen through the main camera into the physics world. The
 * camera is turned to face a crate, and the ray must report that crate within reach and nothing
 * when the reach is too short.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// The crosshair's question: what lies under the centre of the screen, within reach.
TEST(CameraRay, ARayThroughTheScreenCentreFindsWhatTheMainCameraFaces) {
    testing_support::TestWorld w;
    GameObject* camObject = w->CreateGameObject("Main Camera");
    ASSERT_TRUE(camObject->SetTag("MainCamera"));
    camObject->AddComponent<Camera>();
    camObject->transform().SetPosition({0, 1, 0});
    camObject->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +X
    GameObject* crate = w->CreateGameObject("Crate");
    crate->AddComponent<BoxCollider>();
    crate->transform().SetPosition({2.5f, 1, 0});
    w->StepFrames(1);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Ray ray = cam->ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 3));
    EXPECT_EQ(hit.gameObject, crate);
    // The crate's centre is at 2.5 and its near face half a unit closer, at 2, so a reach of 3
    // finds it and a reach of 1 does not.
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 1)) << "beyond reach";
}

}  // namespace
