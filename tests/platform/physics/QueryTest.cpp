/*
 * Checks ray casts and overlap queries against small scenes whose answers can be worked out by
 * hand. Shapes are placed and then queried at once, with no physics step run in any of these
 * tests, so a query has to take in new objects, moves and shape changes by itself. Distances
 * follow from the sizes: a unit box reaches 0.5 from its centre.
 */
#include "PhysicsKit.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

class Queries : public physics_kit::PhysicsTest {
protected:
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->name());
        return out;
    }
    // A fresh hit has no collider, which lets a table expect "nothing" for a miss.
    static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->name() : "nothing"; }
};

TEST_F(Queries, ARayStopsAtTheNearestOfTwoCollidersWherePointNormalAndDistanceAgree) {
    // The farther box is made first, so reporting the first collider that joined would give the
    // wrong name.
    Box("Far", Vector3(0, 0, 10));
    Box("Near", Vector3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Near");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
    EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
    EXPECT_EQ(hit.gameObject->name(), "Near");
}

TEST_F(Queries, MaximumDistanceMasksAndTriggersChooseWhatARayMeets) {
    Box("Wall", Vector3(0, 0, 2));
    // Pane covers z 0.5 to 1.5 and Wall 1.5 to 2.5, so the trigger stands right in front of the
    // solid.
    Box("Pane", Vector3(0, 0, 1), Vector3(1), true);
    // Pane stays on layer 0. The mask 1 << 0 then leaves only the pane, which is skipped as a
    // trigger, and 1 << 9 leaves only the wall.
    w->Find("Wall")->SetLayer(9);
    struct Case {
        const char* what;
        float maxDistance;
        int mask;
        QueryTriggers triggers;
        const char* expected;
    };
    const Case cases[] = {
        {"triggers are hit by default", Physics::Infinity, Physics::AllLayers, QueryTriggers::Hit, "Pane"},
        {"skipping triggers reaches the wall", Physics::Infinity, Physics::AllLayers, QueryTriggers::Ignore, "Wall"},
        {"the wall's layer masked out", Physics::Infinity, 1 << 0, QueryTriggers::Ignore, "nothing"},
        {"only the wall's layer", Physics::Infinity, 1 << 9, QueryTriggers::Hit, "Wall"},
        {"too short to reach", 0.4f, Physics::AllLayers, QueryTriggers::Hit, "nothing"},
        {"the hit exactly at the reach counts", 0.5f, Physics::AllLayers, QueryTriggers::Hit, "Pane"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a miss cannot show the collider of the case before.
        RaycastHit hit;
        // The direction has length 3, yet the reach is in world units. If it counted in lengths of
        // the direction, a reach of 0.4 would get to z 1.2 and hit the pane.
        Physics::Raycast(Vector3(0), Vector3(0, 0, 3), hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(NameOf(hit), c.expected) << c.what;
    }
}

// A ray that runs in the plane of a box's face meets the box on its edge face, from either side
// of the box, and whichever face's plane it runs in. The crate joins physics with its shape
// set, as a loaded scene's colliders do, so its broad-phase box is tight.
TEST_F(Queries, ARayInThePlaneOfAFaceMeetsTheBox) {
    GameObject* crate = w->CreateGameObject("Crate");  // faces at y 0 and 1, x -0.5 and 0.5, z 4.5 and 5.5
    crate->SetActive(false);
    crate->transform().SetPosition(Vector3(0, 0.5f, 5));
    crate->AddComponent<BoxCollider>();
    crate->SetActive(true);
    struct Case {
        const char* what;
        Vector3 origin, direction;
    };
    const Case cases[] = {
        {"along the top face", {0, 1, 0}, {0, 0, 1}},
        {"along the bottom face", {0, 0, 0}, {0, 0, 1}},
        {"along the top face from beyond", {0, 1, 10}, {0, 0, -1}},
        {"along a side face", {0.5f, 0.5f, 0}, {0, 0, 1}},
        {"along the other side face", {-0.5f, 0.5f, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // Each ray meets the crate after 4.5, going from z 0 to 4.5 or from z 10 back to 5.5, so a
        // reach of 20 is ample.
        EXPECT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 20)) << c.what;
        EXPECT_EQ(NameOf(hit), "Crate") << c.what;
    }
}

TEST_F(Queries, TheDefaultMaskSkipsTheIgnoreRaycastLayer) {
    // Layer 2 is left out of the default mask but is part of AllLayers, as the two casts below
    // show.
    Box("Ghost", Vector3(0, 0, 2))->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), Physics::Infinity, Physics::AllLayers));
}

TEST_F(Queries, DisabledCollidersInactiveObjectsAndRaysFromInsideHitNothing) {
    GameObject* a = Box("A", Vector3(0, 0, 2));
    GameObject* b = Box("B", Vector3(0, 0, 4));
    GameObject* c = Box("C", Vector3(0, 0, 6));
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    b->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{Vector3(0), Vector3(0, 0, 1)}, hit));
    EXPECT_EQ(NameOf(hit), "C");
    // The ray starts at C's centre and leaves through its far face, which does not count as a hit.
    // A and B lie behind the start.
    EXPECT_FALSE(Physics::Raycast(Ray{c->transform().position(), Vector3(0, 0, 1)}));
}

TEST_F(Queries, RaysMeetRotatedAndScaledShapesWhereTheyReallyAre) {
    // A box turned 45 degrees about y: its corner points at the ray, sqrt(2)/2 from its centre.
    Box("Turned", Vector3(0, 0, 5))->transform().SetEulerAngles(Vector3(0, 45, 0));
    // A unit box scaled 4 along x, off to the side: only a scaled box reaches the ray at x = 0.
    GameObject* wide = Box("Wide", Vector3(1.5f, 2, 0));
    // Unscaled, the box would span x 1 to 2 and miss the ray at x 0. Scaled by 4 it spans -0.5 to
    // 3.5.
    wide->transform().SetLocalScale(Vector3(4, 1, 1));
    // A child ball under a parent scaled 2 along x: its radius grows with the largest scale, to 1.
    GameObject* parent = w->CreateGameObject("Parent");
    parent->transform().SetPosition(Vector3(0, -3, 0));
    parent->transform().SetLocalScale(Vector3(2, 1, 1));
    Object("Ball", Vector3(0, -3, 0), &parent->transform())->AddComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Turned");
    // The corner is at 5 - 0.7071 = 4.2929. Two faces meet there and both normals have a z of
    // -0.7071, so the next check holds whichever face is reported.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-5f);

    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2, -5), Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Wide");
    // From z -5 to the near face at z -0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);

    // The ray starts at y 0.5, below Wide, whose lower face is at y 1.5, so only the ball lies on
    // its way.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.5f, 0), Vector3(0, -1, 0), hit, 10, Physics::AllLayers));
    EXPECT_EQ(NameOf(hit), "Ball");
    // The centre at y -3 plus the scaled radius of 1.
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-5f);
}

TEST_F(Queries, CapsulesAreHitOnTheirSidesAndRoundEnds) {
    GameObject* teacher = Object("Teacher", Vector3(0, 1, 5));
    auto* capsule = teacher->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height includes the round ends: with the centre at y 1 the capsule spans y 0 to 2, and
    // its side faces the ray at z 5 - 0.5 = 4.5.
    capsule->SetHeight(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 5), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    capsule->SetDirection(2);  // lying along z, it shows the ray its round end
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit));
    // Half the height now points at the ray, so the near end is at z 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
}

TEST_F(Queries, AHitOnAColliderOfABodyReportsTheBodysObject) {
    GameObject* item = w->CreateGameObject("Item");
    item->transform().SetPosition(Vector3(0, 0, 3));
    item->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Object("Handle", Vector3(0, 0, 3), &item->transform())->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->name(), "Handle");
    // With a body above the collider, gameObject is the body's object, while hit.collider still
    // names the child that was struck. Without a body it is the collider's own object, as in the
    // first test.
    EXPECT_EQ(hit.gameObject->name(), "Item");
    EXPECT_EQ(hit.rigidbody, item->GetComponent<Rigidbody>());
}

TEST_F(Queries, QueriesSeeObjectsWhereTheyWereMovedThisFrame) {
    GameObject* door = Box("Door", Vector3(0, 0, 3));
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
    // At x 5 the door spans 4.5 to 5.5, clear of the ray. A query that used the pose from the
    // first cast would still hit it.
    door->transform().SetPosition(Vector3(5, 0, 3));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
    // Made in the order C, A, B, so neither joining order nor its reverse gives the expected list.
    // B is a trigger, which the default settings include.
    Box("C", Vector3(0, 0, 9));
    Box("A", Vector3(0, 0, 3));
    Box("B", Vector3(0, 0, 6), Vector3(1), true);
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll(Ray{Vector3(0), Vector3(0, 0, 1)})) names.push_back(NameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Queries, OverlapsListWhatSharesVolumeInJoiningOrder) {
    Box("Crate", Vector3(1, 0, 0));
    Ball("Apple", Vector3(0, 0, 1.2f), 0.5f, true)->SetLayer(8);
    Box("Far", Vector3(9, 0, 0));
    // The crate's near face is at x 0.5 and the apple's near point at z 1.2 - 0.5 = 0.7, both
    // within the radius of 1, while Far starts at x 8.5. The result follows joining order, not
    // distance or layer.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0), 1)), (std::vector<std::string>{"Crate", "Apple"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0), 1, 1 << 8)), (std::vector<std::string>{"Apple"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0), 1, Physics::AllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Crate"}));
    // A thin box along z reaches the apple, and only turned by 90 degrees does it reach the crate.
    const Vector3 thin(0.1f, 0.1f, 1.0f);
    // The size is given as half extents: the box reaches z 1, past the apple's near point at 0.7,
    // where a full length of 1 would stop at 0.5. Along x it reaches only 0.1, short of the crate
    // at 0.5.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(0), thin)), (std::vector<std::string>{"Apple"}));
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(0), thin, Quat::Euler(0, 90, 0))),
              (std::vector<std::string>{"Crate"}));
}

}  // namespace
