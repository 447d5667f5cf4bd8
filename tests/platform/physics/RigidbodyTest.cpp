/*
 * Checks how bodies move, collide, come to rest and report their contacts, by running physics
 * steps and then reading positions, velocities and the shared log. A step is 1/60 s, so Steps(60)
 * is one second of motion. Body adds a Rigidbody to an object that already exists, in most tests
 * one whose collider is in place. Expected resting heights come from half sizes above the surface
 * below.
 */
#include "PhysicsKit.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

class Bodies : public physics_kit::PhysicsTest {
protected:
    Rigidbody* Body(GameObject* go, float mass = 1) {
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
};

TEST_F(Bodies, EachForceModeChangesVelocityAsItShould) {
    const float dt = 1.0f / 60.0f;
    // Force and Acceleration act over a step, Impulse and VelocityChange at once. Only Force and
    // Impulse divide by the mass: 6 / 2 = 3, so Impulse gives 3 straight away and Force 3 / 60 =
    // 0.05 after one step.
    struct Case {
        ForceMode mode;
        float atOnce;      // speed right after AddForce
        float afterStep;   // speed after one physics step
    };
    // A push of 6 on a body of mass 2, without gravity.
    const Case cases[] = {
        {ForceMode::Force, 0, 3 * dt},
        {ForceMode::Acceleration, 0, 6 * dt},
        {ForceMode::Impulse, 3, 3},
        {ForceMode::VelocityChange, 6, 6},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Body(Object(EnumName(c.mode), Vector3(0, 0, 0)), 2);
        body->SetUseGravity(false);
        body->AddForce(Vector3(6, 0, 0), c.mode);
        EXPECT_FLOAT_EQ(body->velocity().x, c.atOnce) << EnumName(c.mode);
        Steps();
        EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-6f) << EnumName(c.mode);
        Steps();
        EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-6f) << EnumName(c.mode) << " acts for one step only";
        w->Destroy(&body->gameObject());
    }
}

TEST_F(Bodies, AKinematicBodyIgnoresForcesAndGravity) {
    GameObject* lift = Box("Lift", Vector3(0, 5, 0));
    Rigidbody* body = Body(lift);
    body->SetIsKinematic(true);
    body->AddForce(Vector3(0, 10, 0), ForceMode::VelocityChange);
    Steps(30);
    // Compared exactly, without a tolerance, because a kinematic body must not be moved by physics
    // at all.
    EXPECT_EQ(lift->transform().position(), Vector3(0, 5, 0));
}

TEST_F(Bodies, ABodyFallsUnderGravityWithDrag) {
    GameObject* ball = Ball("Ball", Vector3(0, 100, 0));
    Rigidbody* body = Body(ball);
    Steps(60);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    // The exact fall in one second is 4.905. Stepping the speed before the position would give
    // 9.81 * 61 / 120 = 4.987, still inside the tolerance of 0.1.
    EXPECT_NEAR(ball->transform().position().y, 100 - 9.81f * 0.5f, 0.1f);
    body->SetDrag(100);
    Steps();
    // Drag times the step is 100 / 60 = 1.67, more than the whole speed. The share that remains
    // has to stop at 0, or the ball would be thrown upward.
    EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);
}

TEST_F(Bodies, ADroppedBodyComesToRestOnTheFloorAndStaysStill) {
    Floor();
    struct Case {
        const char* shape;
        float restingCentre;
    };
    const Case cases[] = {{"box", 0.5f}, {"ball", 0.5f}, {"capsule", 1.0f}};
    for (const Case& c : cases) {
        GameObject* go = Object(c.shape, Vector3(0, 4, 0));
        if (std::string(c.shape) == "box") go->AddComponent<BoxCollider>();
        else if (std::string(c.shape) == "ball") go->AddComponent<SphereCollider>();
        else go->AddComponent<CapsuleCollider>();
        Rigidbody* body = Body(go);
        // The fall of at most 3.5 takes about 0.85 s, which leaves more than a second to settle
        // and fall asleep.
        Steps(120);
        const float y = go->transform().position().y;
        EXPECT_NEAR(y, c.restingCentre, 0.01f) << c.shape;
        EXPECT_TRUE(body->IsSleeping()) << c.shape;
        Steps(60);
        EXPECT_EQ(go->transform().position().y, y) << c.shape << " does not creep or jitter";
        // The next shape is dropped on the same spot and must find only the floor there.
        w->Destroy(go);
    }
}

TEST_F(Bodies, BodiesDroppedOnEachOtherComeToRestStacked) {
    Floor();
    GameObject* lower = Box("Lower", Vector3(0, 1, 0));
    // Set off by 0.2, so the stack has to hold without being lined up. Upper's centre is still
    // well over Lower, whose half width is 0.5.
    GameObject* upper = Box("Upper", Vector3(0.2f, 3, 0));
    Rigidbody* a = Body(lower);
    Rigidbody* b = Body(upper);
    Steps(180);
    EXPECT_NEAR(lower->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(upper->transform().position().y, 1.5f, 0.02f);
    EXPECT_TRUE(a->IsSleeping());
    EXPECT_TRUE(b->IsSleeping());
}

TEST_F(Bodies, AFastBodyDoesNotTunnelThroughAThinFloor) {
    Box("Board", Vector3(0, 0, 0), Vector3(10, 0.05f, 10));
    GameObject* ball = Ball("Ball", Vector3(0, 5, 0), 0.1f);
    // At 40 a second the ball moves 0.67 in a step, more than twice the board's 0.05 and the
    // ball's 0.2 diameter together. A test of end positions alone could step over the board.
    Body(ball)->SetVelocity(Vector3(0, -40, 0));
    Steps(60);
    // Half the board's thickness plus the radius: 0.025 + 0.1.
    EXPECT_NEAR(ball->transform().position().y, 0.125f, 0.01f);
}

TEST_F(Bodies, AThrownBodySlidesToAStopAndLandsOnTheFloor) {
    Floor();
    GameObject* item = Box("Item", Vector3(0, 1, 0), Vector3(0.3f));
    Rigidbody* body = Body(item);
    // The speed a force of 400 gives a mass of 1 in one step, about 6.67.
    body->AddForce(Vector3(0, 0, 400.0f / 60.0f), ForceMode::VelocityChange);
    Steps(300);
    const Vector3 p = item->transform().position();
    EXPECT_NEAR(p.y, 0.15f, 0.01f);
    // Falling 0.85 to the resting height takes about 0.42 s, and 6.67 a second covers about 2.8 in
    // that time, so the flight alone passes 2.
    EXPECT_GT(p.z, 2.0f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(Bodies, AWallStopsABodyAndItSlidesDownIt) {
    Box("Wall", Vector3(0, 0, 3), Vector3(10, 10, 1));
    GameObject* ball = Ball("Ball", Vector3(0, 2, 0), 0.25f);
    Rigidbody* body = Body(ball);
    body->SetVelocity(Vector3(0, 0, 8));
    Steps(30);
    // The wall's near face is at z 2.5, less the radius of 0.25. The check below shows that the
    // contact takes only the speed into the wall and lets the ball go on falling.
    EXPECT_NEAR(ball->transform().position().z, 2.25f, 0.01f);
    EXPECT_LT(ball->transform().position().y, 2.0f);
}

TEST_F(Bodies, ContactsEnterStayAndExitOnBothSides) {
    GameObject* floor = Floor();
    GameObject* crate = Box("Crate", Vector3(0, 0.6f, 0));
    Rigidbody* body = Body(crate);
    // The crate starts 0.1 above the floor, a fall of about 0.14 s or 9 steps, so ten steps
    // include the landing.
    Steps(10);
    ASSERT_FALSE(Only("CollisionEnter").empty());
    EXPECT_EQ(Only("CollisionEnter"), (Lines{"Floor CollisionEnter Crate", "Crate CollisionEnter Floor"}));
    // A reference into the log component, not a copy, so it has to be read before later steps
    // overwrite it.
    const Collision& toCrate = crate->GetComponent<physics_kit::ContactLog>()->lastCollision;
    EXPECT_EQ(toCrate.gameObject, floor);
    // The normal points from the other object towards the one being told: up for the crate, down
    // for the floor.
    EXPECT_NEAR(toCrate.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(floor->GetComponent<physics_kit::ContactLog>()->lastCollision.normal.y, -1.0f, 1e-5f);
    Log().clear();
    Steps();
    EXPECT_EQ(Log(), (Lines{"Floor CollisionStay Crate", "Crate CollisionStay Floor"}));
    Log().clear();
    body->SetVelocity(Vector3(0, 6, 0));
    Steps(3);
    EXPECT_EQ(Only("CollisionExit"), (Lines{"Floor CollisionExit Crate", "Crate CollisionExit Floor"}));
}

TEST_F(Bodies, TheImpactIsToldWithTheRelativeVelocity) {
    Floor();
    GameObject* ball = Ball("Ball", Vector3(0, 0.55f, 0));
    // The gap is 0.05. With one step of gravity the speed is -3 - 9.81 / 60 = -3.16, which covers
    // 0.053, so the ball lands within the single step. The reported velocity is that of the
    // approach, not what is left after the impact.
    Body(ball)->SetVelocity(Vector3(0, -3, 0));
    Steps();
    ASSERT_EQ(Only("CollisionEnter").size(), 2u);
    EXPECT_LT(ball->GetComponent<physics_kit::ContactLog>()->lastCollision.relativeVelocity.y, -3.0f);
}

TEST_F(Bodies, ABodyAddedAndRemovedAtRunTime) {
    // The collectable's cycle: a body while it flies, removed once it lies.
    Floor();
    GameObject* item = Box("Item", Vector3(0, 2, 0), Vector3(0.5f));
    Steps(10);
    EXPECT_EQ(item->transform().position().y, 2.0f);
    Rigidbody* body = Body(item);
    Steps(90);
    EXPECT_NEAR(item->transform().position().y, 0.25f, 0.01f);
    // One enter for each side, so the landing did not break and remake the contact.
    EXPECT_EQ(Only("CollisionEnter").size(), 2u);
    Log().clear();
    w->Destroy(body);
    // The exits are written while the body is being destroyed, with no step between. Afterwards
    // neither object has a body, so they touch without a contact.
    EXPECT_EQ(Log(), (Lines{"Floor CollisionExit Item", "Item CollisionExit Floor"}));
    Steps(10);
    EXPECT_NEAR(item->transform().position().y, 0.25f, 0.01f);
    EXPECT_TRUE(Only("CollisionEnter").empty());
}

TEST_F(Bodies, ASleepingBodyWakesWhenWhatItRestsOnGoes) {
    GameObject* shelf = Box("Shelf", Vector3(0, 1, 0), Vector3(2, 0.2f, 2));
    GameObject* cup = Box("Cup", Vector3(0, 1.3f, 0), Vector3(0.2f));
    Rigidbody* body = Body(cup);
    Steps(90);
    ASSERT_TRUE(body->IsSleeping());
    shelf->SetActive(false);
    // The cup is awake as soon as the shelf goes, before any step. Left asleep, it would hang in
    // the air.
    EXPECT_FALSE(body->IsSleeping());
    Steps(30);
    EXPECT_LT(cup->transform().position().y, 0.5f);
}

TEST_F(Bodies, ABodyTriggerPassesThroughAndStillEnters) {
    Box("Face", Vector3(0, 0, 3), Vector3(1));
    GameObject* egg = Ball("Egg", Vector3(0), 0.2f, true);
    Rigidbody* body = Body(egg);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(0, 0, 6));
    Steps(60);
    // Six units in one second takes the egg past the box, which spans z 2.5 to 3.5. A solid ball
    // would have been stopped at its near face.
    EXPECT_GT(egg->transform().position().z, 5.0f);
    EXPECT_EQ(Only("TriggerEnter"), (Lines{"Face TriggerEnter Egg", "Egg TriggerEnter Face"}));
    EXPECT_TRUE(Only("CollisionEnter").empty());
}

TEST_F(Bodies, AConstantForcePushesEveryStepWhileEnabled) {
    GameObject* chalk = Ball("Chalk", Vector3(0), 0.1f);
    Rigidbody* body = Body(chalk, 2);
    body->SetUseGravity(false);
    auto* push = chalk->AddComponent<ConstantForce>();
    push->force = Vector3(0, 0, 4);
    Steps(60);
    // A force of 4 on a mass of 2 adds 2 a second for one second. Once the push is disabled the
    // speed stays, as nothing slows the body.
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-3f);
    push->SetEnabled(false);
    Steps(10);
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-3f);
}

}  // namespace
