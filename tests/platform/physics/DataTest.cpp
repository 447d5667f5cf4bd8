/*
 * Loads physics components from JSON and checks both the values they take and how they behave.
 * SetUp registers the logging component and stores a cake template and a room scene; the main test
 * loads the room, spawns the cake, lets it land and then switches on its trigger. A second test
 * feeds in a wrongly typed field and expects an error that names it.
 */
#include "PhysicsKit.h"

#include <algorithm>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

const char* kCake = R"({"object":
  {"name": "Cake", "components": [
     {"type": "ContactLog"},
     {"type": "Rigidbody", "mass": 2, "drag": 0.5},
     {"type": "BoxCollider", "center": [0, 0.1, 0], "size": [0.4, 0.2, 0.4]},
     {"type": "SphereCollider", "isTrigger": true, "radius": 3, "enabled": false}
  ]}})";

const char* kRoom = R"({"objects": [
  {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "ContactLog"}, {"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Pupil", "transform": {"position": [2.5, 0, 0]},
   "components": [{"type": "ContactLog"},
                  {"type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8,
                   "stepOffset": 0.2, "slopeLimit": 50, "skinWidth": 0.05, "detectCollisions": false},
                  {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 0.9, 0], "direction": 2}]}
]})";

class Data : public physics_kit::PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, and ContactLog must be registered before any JSON that
        // names it is loaded.
        PhysicsTest::SetUp();
        platform::RegisterTypes<physics_kit::ContactLog>();
        w.content->AddTemplate("ItemsToSpawn/Cake", kCake);
        w.content->AddScene("Room", kRoom);
    }
};

TEST_F(Data, CollidersBodiesAndControllersTakeTheirFieldsFromDataAndAct) {
    ASSERT_TRUE(w->LoadSceneNow("Room"));
    auto* cc = w->Find("Pupil")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(cc->radius(), 0.3f);
    EXPECT_FLOAT_EQ(cc->height(), 1.8f);
    EXPECT_FLOAT_EQ(cc->stepOffset(), 0.2f);
    EXPECT_FALSE(cc->detectCollisions());
    EXPECT_EQ(w->Find("Pupil")->GetComponent<CapsuleCollider>()->direction(), 2);

    GameObject* cake = w->Instantiate("ItemsToSpawn/Cake", Vector3(0, 1, 0), Quat::identity);
    ASSERT_NE(cake, nullptr);
    auto* body = cake->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FALSE(cake->GetComponent<SphereCollider>()->enabled());
    Steps(90);
    // The box's centre and half height are both 0.1, so its underside is at the object's origin;
    // the floor's top is at -0.5 + 0.5 = 0.
    EXPECT_NEAR(cake->transform().position().y, 0.0f, 0.01f);  // the box sits 0.1 up on its centre
    EXPECT_EQ(Only("CollisionEnter"), (Lines{"Floor CollisionEnter Cake(Clone)", "Cake(Clone) CollisionEnter Floor"}));
    // The pupil already stands within the sphere's radius of 3, but a disabled collider must stay
    // silent.
    EXPECT_TRUE(Only("TriggerEnter").empty());

    cake->GetComponent<SphereCollider>()->SetEnabled(true);  // its smell reaches the pupil and the floor
    Steps();
    const Lines enters = Only("TriggerEnter");
    // Both of the pupil's colliders come within the cake's range, and so does the floor.
    EXPECT_EQ(std::count(enters.begin(), enters.end(), "Cake(Clone) TriggerEnter Pupil"), 2);
    EXPECT_EQ(std::count(enters.begin(), enters.end(), "Cake(Clone) TriggerEnter Floor"), 1);
    // Three pairs meet, two with the pupil's colliders and one with the floor, and each is logged
    // by both sides.
    EXPECT_EQ(enters.size(), 6u);
}

TEST_F(Data, AWrongFieldIsAnErrorThatNamesIt) {
    std::vector<LoadError> errors;
    w->ValidateObjects(Json::parse(R"([{"name": "Bad", "components": [{"type": "BoxCollider", "size": "big"}]}])"),
                       "bad.json", errors);
    // Exactly one error is expected, so a single bad value must not be reported twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "BoxCollider.size");
}

}  // namespace
