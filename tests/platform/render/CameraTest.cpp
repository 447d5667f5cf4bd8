/*
 * Checks that a camera turns screen pixels into world rays and back, and which camera counts as
 * the main one. The ray tests share a fixture whose camera is moved and turned, so a result that
 * ignored its position or rotation would not match. They compare rays with the camera's own axes
 * and with angles worked out from the field of view. The main camera test builds its own world and
 * changes one condition at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Rays : ::testing::Test {
    TestWorld w;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* go = w->CreateGameObject("PlayerCam");
        go->transform().SetPosition({1, 2, 3});
        go->transform().SetRotation(Quat::Euler(20, 130, 0));
        cam = go->AddComponent<Camera>();
    }
};

TEST_F(Rays, ThroughTheScreenCentreARayRunsAlongTheCamerasForwardFromTheNearPlane) {
    const Ray ray = cam->ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f});
    ExpectNear(ray.direction, cam->transform().forward());
    ExpectNear(ray.origin, Vector3{1, 2, 3} + cam->transform().forward() * cam->nearClipPlane);
    ExpectNear(cam->ViewportPointToRay({0.5f, 0.5f}).direction, cam->transform().forward());
}

TEST_F(Rays, TheScreenEdgesLieHalfTheFieldOfViewAwayVerticallyAndByTheAspectAcross) {
    cam->fieldOfView = 50;
    const Vector3 forward = cam->transform().forward();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    EXPECT_NEAR(Angle(forward, cam->ScreenPointToRay({w / 2, h}).direction), 25.0f, 1e-3f);
    EXPECT_NEAR(Angle(forward, cam->ScreenPointToRay({w / 2, 0}).direction), 25.0f, 1e-3f);
    // The field of view is vertical, so the sideways half angle comes from scaling the tangent,
    // not the angle. At a 2:1 screen, tan 25° is about 0.466, doubled 0.933, which gives about 43°
    // rather than 50°.
    const float across = std::atan(std::tan(25.0f * Mathf::Deg2Rad) * w / h) * Mathf::Rad2Deg;
    EXPECT_NEAR(Angle(forward, cam->ScreenPointToRay({w, h / 2}).direction), across, 1e-3f);
    // Up on the screen is up for the camera, right is right.
    EXPECT_GT(glm::dot(cam->ScreenPointToRay({w / 2, h}).direction, cam->transform().up()), 0.0f);
    EXPECT_GT(glm::dot(cam->ScreenPointToRay({w, h / 2}).direction, cam->transform().right()), 0.0f);
}

TEST_F(Rays, APictureInPictureCameraLooksAlongItsForwardThroughTheCentreOfItsOwnRect) {
    // The rect is in fractions of the screen. At 1000 by 500 it covers x 0 to 700 and y 150 to
    // 500, so its aspect is 700 / 350 = 2 and its centre is pixel (350, 325).
    cam->rect = Rect{0, 0.3f, 0.7f, 0.7f};
    Screen::SetResolution(1000, 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    const Ray ray = cam->ScreenPointToRay({350, 325});
    ExpectNear(ray.direction, cam->transform().forward());
    // A point at any distance along a pixel's ray must project back to that pixel; 7 units is an
    // arbitrary depth.
    const Vector3 point = cam->transform().position() + cam->ScreenPointToRay({100, 400}).direction * 7.0f;
    const Vector3 back = cam->WorldToScreenPoint(point);
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 400, 1e-2f);
    EXPECT_GT(back.z, 0.0f) << "in front of the camera";
}

TEST(MainCamera, IsTheOldestEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    TestWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    auto make = [&](const char* name, bool tagged) {
        GameObject* go = w->CreateGameObject(name);
        if (tagged) go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    };
    make("Untagged", false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = make("First", true);
    Camera* second = make("Second", true);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first) << "order of creation, not of enabling";
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    first->gameObject().SetActive(true);
    // The first camera is active and enabled again here, so the tag alone rules it out.
    first->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), second);
    w->Destroy(&second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
