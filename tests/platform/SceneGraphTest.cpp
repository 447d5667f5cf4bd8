/*
 * Builds small hierarchies and checks transforms, activation, lookups, calls by name, field
 * copying and seeded random numbers against values worked out by hand. A child's world pose comes
 * from its own scale, rotation and position taken through its parents, and its active state
 * depends on them as well. Poses are compared with a tolerance. Component hooks go to the shared
 * journal, which is emptied before each test.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::TheJournal;

namespace {

// Compares component by component. The default tolerance suits positions; angles in degrees are
// given a wider one, as the way through a quaternion and back costs more precision.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct SceneGraph : ::testing::Test {
    TestWorld w;
    void SetUp() override { TheJournal().Clear(); }
};

TEST_F(SceneGraph, EulerAnglesRoundTripInTheGamesConvention) {
    // Yaw turns forward toward +X; pitch turns it down; roll leaves forward alone.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::forward, Vec3::forward);
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
    for (const Vector3& e : {Vector3{10, 20, 30}, Vector3{350, 170, 5}, Vector3{45, 0, 270}, Vector3{0, 359, 0}})
        ExpectNear(Quat::EulerAngles(Quat::Euler(e)), e, 1e-2f);
    // Angles come back in the range from 0 to 360, so -10 reads as 350 and -20 as 340.
    ExpectNear(Quat::EulerAngles(Quat::Euler(-10, -20, 0)), {350, 340, 0}, 1e-2f);
}

TEST_F(SceneGraph, WorldPoseComposesThroughParents) {
    GameObject* a = w->CreateGameObject("A");
    GameObject* b = w->CreateGameObject("B", &a->transform());
    a->transform().SetLocalPosition({1, 0, 0});
    a->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    a->transform().SetLocalScale({2, 2, 2});
    b->transform().SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0)
    // and shifted by (1, 0, 0), which gives (3, 0, 0).
    ExpectNear(b->transform().position(), {3, 0, 0});
    ExpectNear(b->transform().forward(), Vec3::right);
    ExpectNear(b->transform().lossyScale(), {2, 2, 2});
    // Moving the parent moves the cached child pose too.
    a->transform().SetPosition({0, 5, 0});
    // The child's offset of (2, 0, 0) is unchanged and now starts from (0, 5, 0).
    ExpectNear(b->transform().position(), {2, 5, 0});
    b->transform().SetPosition({0, 5, 4});
    // The way back: the offset from the parent is (0, 0, 4), undoing the yaw gives (-4, 0, 0), and
    // dividing by the scale of 2 gives (-2, 0, 0).
    ExpectNear(b->transform().localPosition(), {-2, 0, 0});
    ExpectNear(a->transform().InverseTransformPoint(b->transform().position()), b->transform().localPosition());
}

TEST_F(SceneGraph, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    GameObject* parent = w->CreateGameObject("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quat::Euler(0, 180, 0));
    GameObject* keep = w->CreateGameObject("Keep");
    GameObject* local = w->CreateGameObject("Local");
    keep->transform().SetPosition({1, 2, 3});
    local->transform().SetPosition({1, 2, 3});
    keep->transform().SetParent(&parent->transform(), true);
    local->transform().SetParent(&parent->transform(), false);
    ExpectNear(keep->transform().position(), {1, 2, 3});
    ExpectNear(local->transform().localPosition(), {1, 2, 3});
    // With the local pose kept, (1, 2, 3) turns by 180 degrees into (-1, 2, -3) and is then moved
    // by the parent's (10, 0, 0).
    ExpectNear(local->transform().position(), {9, 2, -3});
    // With the second argument left out, the world pose is kept, here on the way back to being a
    // root.
    keep->transform().SetParent(nullptr);
    ExpectNear(keep->transform().position(), {1, 2, 3});
    // Only "Local" is left, as "Keep" has been detached from the parent's child list.
    EXPECT_EQ(parent->transform().childCount(), 1u);
}

TEST_F(SceneGraph, ParentingUnderAnInactiveObjectDeactivates) {
    GameObject* hidden = w->CreateGameObject("Hidden");
    hidden->SetActive(false);
    GameObject* go = w->CreateGameObject("Go");
    go->AddComponent<Recorder>();
    go->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_TRUE(TheJournal().Has("r.OnDisable"));
    go->transform().SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    // One OnEnable from adding the component and one from leaving the inactive parent; the
    // object's own flag was never changed.
    EXPECT_EQ(TheJournal().CountOf("r.OnEnable"), 2u);
}

TEST_F(SceneGraph, AnObjectCannotBecomeItsOwnDescendant) {
    GameObject* a = w->CreateGameObject("A");
    GameObject* b = w->CreateGameObject("B", &a->transform());
    a->transform().SetParent(&b->transform());
    // The refused move leaves the old parent, here none. A loop of parents would have no root for
    // walks up the hierarchy to end at.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_TRUE(Log::Contains("descendant"));
}

TEST_F(SceneGraph, FindingByTypeTagNameAndPath) {
    GameObject* canvas = w->CreateGameObject("Canvas");
    GameObject* panel = w->CreateGameObject("Panel", &canvas->transform());
    GameObject* button = w->CreateGameObject("Button", &panel->transform());
    auto* early = button->AddComponent<Early>();
    auto* plain = canvas->AddComponent<Recorder>();
    ASSERT_TRUE(canvas->SetTag("HUD"));
    // A refused tag leaves the earlier one in place, as the next check shows.
    EXPECT_FALSE(canvas->SetTag("NoSuchTag"));
    EXPECT_EQ(canvas->tag(), "HUD");

    // The button's component was added earlier and is a Recorder too, yet the canvas's is found,
    // so the order in which components were added does not decide.
    EXPECT_EQ(w->FindObjectOfType<Recorder>(), plain);
    EXPECT_EQ(w->FindObjectsOfType<Recorder>().size(), 2u) << "derived types count";
    EXPECT_EQ(w->FindObjectOfType<Early>(), early);
    EXPECT_EQ(w->FindWithTag("HUD"), canvas);
    EXPECT_EQ(w->Find("Button"), button);
    EXPECT_EQ(w->Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(w->Find("Panel/Button"), nullptr) << "a path starts at a root";
    EXPECT_EQ(canvas->transform().Find("Panel/Button"), &button->transform());
    EXPECT_EQ(button->transform().Path(), "Canvas/Panel/Button");
    EXPECT_EQ(canvas->GetComponentInChildren<Early>(), early);
    EXPECT_EQ(button->GetComponentInParent<Recorder>(), early) << "the object itself comes first";
    EXPECT_EQ(panel->GetComponentInParent<Quiet>(), nullptr);

    // Hides the button through its parent. Searches now skip it unless they are passed true, which
    // asks for inactive objects as well.
    panel->SetActive(false);
    EXPECT_EQ(w->Find("Button"), nullptr);
    EXPECT_EQ(w->FindObjectOfType<Early>(), nullptr);
    EXPECT_EQ(w->FindObjectOfType<Early>(true), early);
    EXPECT_EQ(canvas->GetComponentInChildren<Early>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Early>(true), early);
    EXPECT_EQ(canvas->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The canvas lies above the deactivated panel and is still active, so its tag is still found.
    EXPECT_EQ(w->FindGameObjectsWithTag("HUD").size(), 1u);
}

TEST_F(SceneGraph, CallingByNamePassesTheArgumentAndLogsUnknownNames) {
    GameObject* go = w->CreateGameObject("A");
    go->AddComponent<Recorder>();
    go->AddComponent<Quiet>();
    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_TRUE(go->SendMessage("PingInt", 7));
    EXPECT_TRUE(go->SendMessage("PingFloat", 2)) << "an int serves a float parameter";
    EXPECT_TRUE(go->SendMessage("PingString", std::string("hi")));
    EXPECT_TRUE(go->SendMessage("PingInt")) << "a missing argument reads as the default";
    // Compares the whole journal, so a call that reached a wrong method or ran twice would show up
    // as well.
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Ping", "r.PingInt 7",
                                                              "r.PingFloat 20", "r.PingString hi", "r.PingInt 0"}));
    TheJournal().Clear();
    EXPECT_TRUE(go->SendMessage("PingAll")) << "a class-wide operation is called like a member";
    EXPECT_EQ(TheJournal().entries, std::vector<std::string>{"Recorder.PingAll"});
    EXPECT_FALSE(go->SendMessage("Nope"));
    EXPECT_TRUE(Log::Contains("Nope"));
    // A string does not convert to an int, and the logged message names the type the method needs.
    go->SendMessage("PingInt", std::string("seven"));
    EXPECT_TRUE(Log::Contains("needs an int argument"));
}

TEST_F(SceneGraph, CopyFieldsCopiesEveryReflectedField) {
    GameObject* a = w->CreateGameObject("A");
    GameObject* b = w->CreateGameObject("B");
    auto* from = a->AddComponent<Recorder>();
    auto* to = b->AddComponent<Recorder>();
    from->label = "from";
    from->number = 4;
    // Handles are copied as handles: the copy has to point at the same object, not at a duplicate
    // of it.
    from->target = b;
    // A list of structs with an enum inside, to show that copying goes down into nested fields.
    from->entries = {Entry{"x", 2, Mood::ANGRY}};
    CopyFields(*from, *to);
    EXPECT_EQ(to->label, "from");
    EXPECT_EQ(to->number, 4);
    EXPECT_EQ(to->target.get(), b);
    ASSERT_EQ(to->entries.size(), 1u);
    EXPECT_EQ(to->entries[0].mood, Mood::ANGRY);
    const Json dump = WriteFields(*to);
    // Enums are written by name and not by number.
    EXPECT_EQ(dump["entries"][0]["mood"], "ANGRY");
    EXPECT_EQ(dump["label"], "from");
    // The enabled state is not among the written fields.
    EXPECT_TRUE(dump.contains("enabled") == false);
}

TEST_F(SceneGraph, RandomSourceRepeatsForASeed) {
    // The first two sources share a seed and have to give the same sequence; the third shows that
    // the seed matters.
    RandomSource a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.Range(0, 100));
        sb.push_back(b.Range(0, 100));
        sc.push_back(c.Range(0, 100));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper end, so Range(3, 5) gives 3 or 4. The float range
        // below may reach its upper end.
        const int v = a.Range(3, 5);
        EXPECT_TRUE(v == 3 || v == 4);
        const float f = a.Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
