/*
 * Drives a character controller through small physics scenes and checks where it ends up, what its
 * collision flags say and which contact events are logged. Tests build the scene with the
 * fixture's helpers, place a capsule with Pupil, and mostly move it with Walk, which alternates
 * one Move with one physics step. Expected positions follow from the capsule's radius and the
 * faces of the obstacles.
 */
#include "PhysicsKit.h"

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

class Controllers : public physics_kit::PhysicsTest {
protected:
    // A pupil-sized capsule (radius 0.5, height 2) standing with its feet at `feet`.
    CharacterController* Pupil(const Vector3& feet) {
        GameObject* go = Object("Pupil", feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter(Vector3(0, 1, 0));
        return cc;
    }
    static Vector3 Feet(const CharacterController* cc) { return cc->transform().position(); }
    // Walks for `frames` frames at `speed` along `heading`, with the game's constant fall.
    CollisionFlags Walk(CharacterController* cc, const Vector3& heading, float speed, int frames) {
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            // Each frame covers a sixtieth of a second. The fall is a constant 9.8 / 60 = 0.163
            // per frame, without acceleration, and presses a grounded controller onto the floor
            // again each frame.
            flags = cc->Move(heading * (speed / 60.0f) + Vec3::down * (9.8f / 60.0f));
            Steps();
        }
        // These are the flags of the last Move, not a union over the walk; with no frames they are
        // None.
        return flags;
    }
};

TEST_F(Controllers, FallsOntoTheFloorAndReportsGrounded) {
    Floor();
    CharacterController* cc = Pupil(Vector3(0, 1, 0));
    // From a height of 1 this move ends at 0.9, still clear of the floor.
    EXPECT_FALSE(HasAny(cc->Move(Vec3::down * 0.1f), CollisionFlags::Below));
    EXPECT_FALSE(cc->isGrounded());
    Walk(cc, Vec3::zero, 0, 20);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc).y, 0.0f, 1e-4f);
    EXPECT_TRUE(HasAny(cc->collisionFlags(), CollisionFlags::Below));
}

TEST_F(Controllers, StandingStillDoesNotCreepOrMoveTheTransform) {
    Floor();
    CharacterController* cc = Pupil(Vector3(0, 0.05f, 0));
    Walk(cc, Vec3::zero, 0, 5);
    const Vector3 rest = Feet(cc);
    Walk(cc, Vec3::zero, 0, 60);
    // The comparison is exact on purpose: even a tiny drift over the 60 frames of pressing down
    // would fail it.
    EXPECT_EQ(Feet(cc), rest);
    EXPECT_EQ(cc->velocity(), Vector3(0.0f));
}

TEST_F(Controllers, WalkingIntoAWallAtAnAngleSlidesAlongIt) {
    Floor();
    Box("Wall", Vector3(0, 1, 3), Vector3(20, 2, 1));
    CharacterController* cc = Pupil(Vector3(0, 0, 0));
    // One second at speed 5 along the diagonal asks for about 3.54 on each axis; z is cut off by
    // the wall while x should go on past 3.
    const CollisionFlags flags = Walk(cc, glm::normalize(Vector3(1, 0, 1)), 5, 60);
    const Vector3 feet = Feet(cc);
    EXPECT_NEAR(feet.z, 2.5f - 0.5f, 0.01f);  // held off by the wall's face and its radius
    EXPECT_GT(feet.x, 3.0f);                    // the along-the-wall share of the walk went on
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet.y, 0.0f, 1e-3f);
}

TEST_F(Controllers, ClimbsAStepUpToTheStepOffsetAndIsBlockedByAHigherOne) {
    // The step offset is 0.3. A round bottom alone would roll over higher edges of a wide
    // capsule, and a thin capsule could not get its bottom over a step without the lift.
    struct Case {
        float radius;
        float stepHeight;
        bool climbs;
    };
    // The heights lie on both sides of the step offset for each radius: 0.25 is climbed, 0.35 and
    // 0.4 are not.
    const Case cases[] = {{0.5f, 0.1f, true}, {0.5f, 0.25f, true}, {0.5f, 0.4f, false},
                          {0.5f, 1.0f, false}, {0.2f, 0.25f, true}, {0.2f, 0.35f, false}};
    for (const Case& c : cases) {
        // Each case needs an empty world, or the step and controller of the previous one would
        // stand in the way.
        ResetWorld();
        Floor();
        // The step is 20 deep and centred at z = 12, so its front is at z = 2 and its top at
        // stepHeight.
        Box("Step", Vector3(0, c.stepHeight * 0.5f, 12), Vector3(4, c.stepHeight, 20));
        CharacterController* cc = Pupil(Vector3(0, 0, 0));
        cc->SetRadius(c.radius);
        Walk(cc, Vec3::forward, 9, 60);
        const Vector3 feet = Feet(cc);
        if (c.climbs) {
            EXPECT_GT(feet.z, 2.5f) << c.radius << " " << c.stepHeight;
            EXPECT_NEAR(feet.y, c.stepHeight, 1e-3f) << c.radius << " " << c.stepHeight;
        } else {
            // Held where its round side touches the step's edge.
            const float below = std::max(0.0f, c.radius - c.stepHeight);
            // With radius 0.5 and a step of 0.4, the edge lies 0.1 below the centre of the round
            // bottom, so it touches at sqrt(0.25 - 0.01) = 0.49 and the feet stop at z = 1.51. A
            // step higher than the radius meets the straight side, a full radius away.
            EXPECT_NEAR(feet.z, 2 - std::sqrt(c.radius * c.radius - below * below), 0.02f)
                << c.radius << " " << c.stepHeight;
            EXPECT_NEAR(feet.y, 0.0f, 1e-3f) << c.radius << " " << c.stepHeight;
        }
        EXPECT_TRUE(cc->isGrounded()) << c.radius << " " << c.stepHeight;
    }
}

TEST_F(Controllers, WalksUpAWalkableSlopeButNotASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{20, true}, {60, false}};
    for (const Case& c : cases) {
        ResetWorld();
        Floor();
        // A long ramp rising along +z from z = 2.
        GameObject* ramp = Box("Ramp", Vector3(0, 0, 2), Vector3(6, 0.2f, 20));
        // A negative turn about x raises the +z end.
        ramp->transform().SetEulerAngles(Vector3(-c.degrees, 0, 0));
        const Vector3 foot = ramp->transform().TransformPoint(Vector3(0, 0.5f, -0.5f));
        // Shifts the ramp so that the foot of its upper face lies at y = 0, z = 2, level with the
        // floor; otherwise its end would form a step of its own.
        ramp->transform().SetPosition(ramp->transform().position() + Vector3(0, -foot.y, 2 - foot.z));
        CharacterController* cc = Pupil(Vector3(0, 0, 0));
        Walk(cc, Vec3::forward, 3, 120);
        // Six units of walking leave four past the foot, where a 20 degree slope has risen about
        // 1.46. At 60 degrees it would be 6.9, so staying under 0.5 means the climb was refused.
        if (c.climbs) EXPECT_GT(Feet(cc).y, 1.0f) << c.degrees;
        else EXPECT_LT(Feet(cc).y, 0.5f) << c.degrees;
    }
}

TEST_F(Controllers, TriggersDoNotBlockButAreEntered) {
    Floor();
    Box("Doorway", Vector3(0, 1, 2), Vector3(4, 2, 0.5f), true);
    CharacterController* cc = Pupil(Vector3(0, 0, 0));
    Walk(cc, Vec3::forward, 5, 60);
    // The doorway ends at z = 2.25, so beyond 4 the whole capsule has left it and both enter and
    // exit must have been logged, once for each side.
    EXPECT_GT(Feet(cc).z, 4.0f);
    EXPECT_EQ(Only("TriggerEnter"), (Lines{"Doorway TriggerEnter Pupil", "Pupil TriggerEnter Doorway"}));
    EXPECT_EQ(Only("TriggerExit"), (Lines{"Doorway TriggerExit Pupil", "Pupil TriggerExit Doorway"}));
}

TEST_F(Controllers, TouchingAndLeavingGroundAreContacts) {
    // The landing check: the pupil hears when it starts and stops touching something.
    Floor();
    CharacterController* cc = Pupil(Vector3(0, 0.5f, 0));
    // Ten moves of 0.1 cover twice the height of 0.5, so the later ones press on the floor. A
    // single enter and no exit show that the contact is held, not renewed.
    for (int i = 0; i < 10; ++i) {
        cc->Move(Vec3::down * 0.1f);
        Steps();
    }
    EXPECT_EQ(Only("CollisionEnter"), (Lines{"Floor CollisionEnter Pupil", "Pupil CollisionEnter Floor"}));
    EXPECT_TRUE(Only("CollisionExit").empty());
    cc->Move(Vec3::up * 1.0f);
    Steps();
    EXPECT_EQ(Only("CollisionExit"), (Lines{"Floor CollisionExit Pupil", "Pupil CollisionExit Floor"}));
}

TEST_F(Controllers, ItsOwnCollidersNeverBlockIt) {
    Floor();
    CharacterController* cc = Pupil(Vector3(0, 0, 0));
    // Both added colliders overlap the controller's own capsule, one on the same object and one on
    // a child. Blocking by either would keep it from covering the full 3 * 0.5 = 1.5.
    cc->gameObject().AddComponent<CapsuleCollider>()->SetCenter(Vector3(0, 1, 0));
    Object("Head", Vector3(0, 1.7f, 0), &cc->transform())->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Walk(cc, Vec3::right, 3, 30);
    EXPECT_NEAR(Feet(cc).x, 1.5f, 0.01f);
    EXPECT_NEAR(Feet(cc).y, 0.0f, 1e-3f);
    EXPECT_TRUE(Only("TriggerEnter").empty());
}

TEST_F(Controllers, ADisabledControllerDoesNotMove) {
    CharacterController* cc = Pupil(Vector3(0, 0, 0));
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move(Vec3::forward), CollisionFlags::None);
    EXPECT_EQ(Feet(cc), Vector3(0.0f));
    EXPECT_TRUE(platform::Log::Contains("CharacterController.Move called on inactive controller"));
}

TEST_F(Controllers, BodiesPassThroughAControllerThatDetectsNoCollisions) {
    CharacterController* cc = Pupil(Vector3(0, 0, 0));
    GameObject* ball = Ball("Ball", Vector3(0, 4, 0), 0.2f);
    ball->AddComponent<Rigidbody>();
    Steps(40);
    // The capsule's top is at 2, so the ball's centre rests its radius above that.
    EXPECT_NEAR(ball->transform().position().y, 2.0f + 0.2f, 0.01f);
    cc->SetDetectCollisions(false);
    // A ball at rest may have fallen asleep, so it is woken to notice that its support is gone.
    ball->GetComponent<Rigidbody>()->WakeUp();
    Steps(30);
    // There is no floor here, and a centre below 1 is well inside the capsule's height.
    EXPECT_LT(ball->transform().position().y, 1.0f);
}

}  // namespace
