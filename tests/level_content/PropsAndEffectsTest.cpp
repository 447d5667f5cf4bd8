/*
 * Runs small scenes, written as JSON inside the tests, and checks over stepped time how vehicles,
 * spawners, rats, blinkers, tweens, the day cycle and other props behave. Load puts the JSON into
 * the test world as a scene, Obj fetches an object from it by path, and Seconds or w.Frame moves
 * time on, with 60 frames to the second. Most expected values follow from the numbers in the
 * scene, so changing a speed, delay or position there shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Game.h"
#include "level_content/devtest/ObjectInteraction.h"
#include "level_content/devtest/TestDial.h"
#include "level_content/effects/Blink.h"
#include "level_content/effects/Blinking.h"
#include "level_content/effects/DayNightCycle.h"
#include "level_content/effects/FloatingEffect.h"
#include "level_content/effects/FootprintsBlinking.h"
#include "level_content/effects/MoveToObject.h"
#include "level_content/props/ObjectMovementStraight.h"
#include "level_content/props/RandomObjectsSpawner.h"
#include "level_content/props/RatsMovement.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Validate.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralSky.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// GoogleTest builds a new fixture for each test, so scenes and templates do not carry over. Static
// values do, which is why the ObjectInteraction test first sets its counter to 0.
struct PropsWorld : ::testing::Test {
    TestWorld w;
    void Load(const std::string& objects) {
        w.content->AddScene("Props", R"({"objects": )" + objects + "}");
        const bool loaded = w->LoadSceneNow("Props");
        if (!loaded)
            for (const auto& line : platform::Log::Lines()) ADD_FAILURE() << line.text;
        ASSERT_TRUE(loaded);
    }
    GameObject& Obj(const std::string& path) {
        GameObject* o = w->Find(path);
        // Throwing keeps the returned reference valid, and GoogleTest turns the exception into a
        // failure of that test. Objects that start inactive are reached through their parent or
        // through a search that includes inactive ones.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void Seconds(double s) { w->Step(s); }
};

// A van driving along +z at 5 units/s meets stop points at z 5 and z 10.
TEST_F(PropsWorld, VehicleHaltsOnceAtEachStopPointForItsWait) {
    Load(R"([
      {"name": "Van", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true},
        {"type": "ObjectMovementStraight", "movementSpeed": 5, "waitBeforeMovement": 0.5, "interWait": 1}]},
      {"name": "StopPoint", "transform": {"position": [0, 0, 5]},
       "components": [{"type": "BoxCollider", "size": [2, 2, 0.2], "isTrigger": true}]},
      {"name": "StopPoint", "transform": {"position": [0, 0, 10]},
       "components": [{"type": "BoxCollider", "size": [2, 2, 0.2], "isTrigger": true}]}
    ])");
    auto& van = *Obj("Van").GetComponent<ObjectMovementStraight>();
    Seconds(0.4);
    EXPECT_FALSE(van.canMove);
    EXPECT_NEAR(van.transform().position().z, 0, 1e-4);

    // Time each halt: the van stands still while canMove is clear.
    std::vector<double> halts;
    double haltedFor = 0;
    // 8 s cover both stops: about 0.1 s of start wait and 2 s of halts leave 5.9 s of driving,
    // which at 5 units/s ends near z 29.5. A halt is stored at the first moving frame after it, so
    // one still running at the end would be missing from the list.
    for (int i = 0; i < 60 * 8; ++i) {
        w.Frame();
        if (!van.canMove) haltedFor += w->deltaTime();
        else if (haltedFor > 0) {
            halts.push_back(haltedFor);
            haltedFor = 0;
        }
    }
    ASSERT_EQ(halts.size(), 3u);  // the start wait, then one per stop point
    EXPECT_NEAR(halts[1], 1.0, 0.05);
    EXPECT_NEAR(halts[2], 1.0, 0.05);
    EXPECT_GT(van.transform().position().z, 20);

    // Driven back over a used stop point: it is off, so the van goes on.
    van.transform().SetPosition({0, 0, 3});
    // One second from z 3 takes the van to about z 8, across the used point at 5 and short of the
    // one at 10. A new halt would last 1 s, so canMove would still be clear when it is read.
    w.Frame(60);
    EXPECT_TRUE(van.canMove);
}

struct SpawnCase {
    const char* name;
    int positions;
    float asked;
    int made;
    bool refused;
};

class SpawnerCases : public PropsWorld, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnerCases, FillsDistinctPositionsAndNeverLoopsForever) {
    const SpawnCase& c = GetParam();
    w.content->AddTemplate("Coin", R"({"object": {"name": "Coin"}})");
    std::string objects = R"([{"name": "Spawner", "components": [{"type": "RandomObjectsSpawner",
        "ObjectToSpawnPrefab": "Coin", "numberOfObjectsToSpawn": )" + std::to_string(c.asked) + R"(, "spawnPositions": [)";
    std::string points;
    // Each point gets its index as x, so two copies with the same x share a position.
    for (int i = 0; i < c.positions; ++i) {
        objects += std::string(i ? "," : "") + R"({"ref": "P)" + std::to_string(i) + R"("})";
        points += R"(, {"name": "P)" + std::to_string(i) + R"(", "transform": {"position": [)" + std::to_string(i) + ", 0, 0]}}";
    }
    objects += "]}]}" + points + "]";
    w->Step(0);
    // Emptied before the load, so a line naming the spawner comes from this case.
    platform::Log::Clear();
    Load(objects);
    w.Frame();
    std::set<float> spots;
    int copies = 0;
    for (Transform* t : w->FindObjectsOfType<Transform>())
        if (t->gameObject().name().starts_with("Coin")) {
            ++copies;
            spots.insert(t->position().x);
        }
    // copies tells how many were made and spots how many places they took; a place used twice
    // leaves spots the smaller number.
    EXPECT_EQ(copies, c.made) << c.name;
    EXPECT_EQ(static_cast<int>(spots.size()), c.made) << c.name << ": a position used twice";
    EXPECT_EQ(platform::Log::Contains("RandomObjectsSpawner"), c.refused) << c.name;
}

// 2.2 asked rounds up to 3. Asking for 5 with 3 positions gives 3 copies and a log line; with no
// position there are no copies, and a log line again.
INSTANTIATE_TEST_SUITE_P(Props, SpawnerCases,
                         ::testing::Values(SpawnCase{"as many as positions", 4, 4, 4, false},
                                           SpawnCase{"fewer, rounded up", 5, 2.2f, 3, false},
                                           SpawnCase{"more than positions", 3, 5, 3, true},
                                           SpawnCase{"no positions", 0, 1, 0, true}),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores here, so
                             // "fewer, rounded up" becomes fewer__rounded_up. The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(PropsWorld, SpawnerAskingForMorePositionsThanItHasIsAContentFinding) {
    w.content->AddTemplate("Coin", R"({"object": {"name": "Coin"}})");
    // Both references name the same object, so the list has two entries but one distinct position,
    // and asking for 2 is one too many.
    Load(R"([{"name": "P"}, {"name": "Spawner", "components": [{"type": "RandomObjectsSpawner",
        "ObjectToSpawnPrefab": "Coin", "numberOfObjectsToSpawn": 2, "spawnPositions": [{"ref": "P"}, {"ref": "P"}]}]}])");
    std::vector<platform::RuleFinding> findings;
    RandomObjectsSpawner::CheckAuthoredValues(*Obj("Spawner").GetComponent<RandomObjectsSpawner>(), findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].field, "RandomObjectsSpawner.numberOfObjectsToSpawn");
}

TEST(RatsMovementPick, MoveLastsFourOrFiveSecondsNeverSix) {
    std::set<int> seen;
    // The pick is random. If 4 and 5 are about equally likely, 400 draws make it practically
    // certain that both turn up.
    for (int i = 0; i < 400; ++i) seen.insert(RatsMovement::PickMoveSeconds());
    EXPECT_EQ(seen, (std::set<int>{4, 5}));
}

TEST_F(PropsWorld, RatHeadsForANewPointEveryThreeSeconds) {
    Load(R"([
      {"name": "Rats", "components": [{"type": "RatManager", "pointsForMovement": [{"ref": "A"}, {"ref": "B"}]}]},
      {"name": "A", "transform": {"position": [10, 0, 0]}}, {"name": "B", "transform": {"position": [0, 0, 10]}},
      {"name": "Rat", "components": [{"type": "RatsMovement", "ratManager": {"ref": "Rats"}}]}
    ])");
    Transform& rat = Obj("Rat").transform();
    float farthest = 0;
    for (int leg = 0; leg < 6; ++leg) {
        Seconds(3.0);
        const Vector3 after = rat.position();
        // Where the rat stands after one leg depends on the points it headed for, so the test
        // keeps the largest distance from the origin over six legs and asks that it passed 3
        // units.
        farthest = std::max(farthest, platform::Distance(after, Vector3{0.0f}));
        EXPECT_NEAR(after.y, 0, 1e-4);
        // Turned about the vertical axis only.
        EXPECT_NEAR(rat.eulerAngles().x, 0, 1e-3);
        EXPECT_NEAR(rat.eulerAngles().z, 0, 1e-3);
    }
    EXPECT_GT(farthest, 3);
}

TEST_F(PropsWorld, BlinkingLeavesBlinkAloneAtExactlyFiveUnits) {
    Load(R"([
      {"name": "Player", "tag": "Player", "transform": {"position": [5, 0, 0]}},
      {"name": "Sign", "components": [{"type": "Image"}, {"type": "Blink"}, {"type": "Blinking"}]}
    ])");
    auto& blink = *Obj("Sign").GetComponent<Blink>();
    Transform& player = Obj("Player").transform();
    struct Step {
        float x;
        bool enabledBefore;
        bool enabledAfter;
    };
    // The sign stands at the origin, so x is the distance. At exactly 5 both start states must
    // survive, so neither switching on nor switching off may include the limit; 4.9 switches Blink
    // on and 5.1 switches it off.
    for (const Step s : {Step{5, true, true}, Step{5, false, false}, Step{4.9f, false, true}, Step{5.1f, true, false}}) {
        blink.SetEnabled(s.enabledBefore);
        player.SetPosition({s.x, 0, 0});
        w.Frame();
        EXPECT_EQ(blink.enabled(), s.enabledAfter) << "player at " << s.x;
    }
}

TEST_F(PropsWorld, BlinkEnabledAgainKeepsItsPace) {
    Load(R"([{"name": "Sign", "components": [{"type": "Image"}, {"type": "Blink", "speed": 0.5}]}])");
    auto& blink = *Obj("Sign").GetComponent<Blink>();
    blink.One.name = "A";
    blink.two.name = "B";
    auto& image = *Obj("Sign").GetComponent<platform::Image>();
    // Switched off and on twice before the counted frames, so an alternation left over from an
    // earlier enabling would run beside the new one and add changes.
    blink.SetEnabled(false);
    blink.SetEnabled(true);
    blink.SetEnabled(false);
    blink.SetEnabled(true);
    int changes = 0;
    std::string last = image.sprite.name;
    for (int i = 0; i < 60 * 3; ++i) {
        w.Frame();
        if (image.sprite.name != last) ++changes, last = image.sprite.name;
    }
    EXPECT_EQ(changes, 6);  // one every 0.5 s over 3 s, not two alternations at once
    blink.SetEnabled(false);
    const std::string held = image.sprite.name;
    Seconds(2);
    EXPECT_EQ(image.sprite.name, held);
}

TEST_F(PropsWorld, FootprintHighlightWalksTheTrailAndShowsEachPrintAgain) {
    std::string objects = R"([{"name": "Trail", "components": [{"type": "FootprintsBlinking",
        "footprints": [{"ref": "F0"}, {"ref": "F1"}, {"ref": "F2"}], "highlightedFootstep": {"ref": "Lit"}}]})";
    // x comes from the second character of the name: 0, 1 and 2 for the prints, and for Lit 'i' -
    // '0', which is 57. The highlight thus starts hidden and far from the trail, and matches a
    // print's x only once it is moved.
    for (const char* n : {"F0", "F1", "F2", "Lit"})
        objects += std::string(R"(, {"name": ")") + n + R"(", "active": )" + (n[0] == 'L' ? "false" : "true") +
                   R"(, "transform": {"position": [)" + std::to_string(n[1] - '0') +
                   R"(, 0, 0]}, "children": [{"name": "L"}, {"name": "R", "transform": {"position": [0.2, 0, 0]}}]})";
    objects += "]";
    Load(objects);
    auto shown = [&](int i) {
        const Transform& pair = Obj("F" + std::to_string(i)).transform();
        return pair.GetChild(0)->gameObject().activeSelf() && pair.GetChild(1)->gameObject().activeSelf();
    };
    GameObject* lit = nullptr;
    for (Transform* t : w->FindObjectsOfType<Transform>(true))
        if (t->gameObject().name() == "Lit") lit = &t->gameObject();
    ASSERT_NE(lit, nullptr);
    std::vector<int> order;
    // Each round expects one hidden pair with the highlight in its place, raised by 0.01. The
    // first round runs before any step, so this must hold as soon as the scene is loaded; after
    // that it moves on every 0.2 s and wraps from 2 to 0.
    for (int step = 0; step < 5; ++step) {
        int hidden = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (!shown(i)) hidden = i, ++count;
        EXPECT_EQ(count, 1) << "step " << step;
        order.push_back(hidden);
        EXPECT_TRUE(lit->activeSelf());
        EXPECT_NEAR(lit->transform().GetChild(0)->position().x, static_cast<float>(hidden), 1e-4);
        EXPECT_NEAR(lit->transform().GetChild(0)->position().y, 0.01f, 1e-4);
        Seconds(0.2);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(PropsWorld, FloatingEffectStaysWithinItsHeight) {
    Load(R"([{"name": "Prop", "transform": {"position": [1, 2, 3]}, "components": [{"type": "FloatingEffect"}]}])");
    Transform& prop = Obj("Prop").transform();
    float low = 2, high = 2;
    // The height may move 0.15 either way from 2, a span of 0.3. Over these 40 s more than 0.25 of
    // it must be used, so a prop that barely moves fails.
    for (int i = 0; i < 60 * 40; ++i) {
        w.Frame();
        low = std::min(low, prop.position().y);
        high = std::max(high, prop.position().y);
        ASSERT_FLOAT_EQ(prop.position().x, 1);
    }
    EXPECT_GE(low, 2 - 0.15f - 1e-4f);
    EXPECT_LE(high, 2 + 0.15f + 1e-4f);
    EXPECT_GT(high - low, 0.25f);
}

// How long one shake of a ShakeTween lasts: its time, or, with a speed, its amount's length at
// that speed.
TEST_F(PropsWorld, ShakeTweenLastsItsTimeOrItsAmountAtItsSpeed) {
    struct Case {
        const char* name;
        const char* fields;
        double seconds;
    };
    // The position and scale amounts all have length 0.5, the hypotenuse of 0.3 and 0.4. At 2
    // units/s that takes 0.25 s although time says 1; at 0.5 units/s it takes 1 s although time
    // says 0.2. 30 degrees at 20 per second take 1.5 s.
    const Case cases[] = {
        {"time alone", R"("shakeType": "position", "time": 1, "shakeMagnitude": [0, 0.3, 0.4])", 1.0},
        {"0.5 units at 2 per second", R"("shakeType": "position", "time": 1, "speed": 2, "shakeMagnitude": [0, 0.3, 0.4])",
         0.25},
        {"a scale at half a unit per second", R"("shakeType": "scale", "time": 0.2, "speed": 0.5, "shakeMagnitude": [0.3, 0, 0.4])",
         1.0},
        {"30 degrees at 20 per second", R"("shakeType": "rotation", "speed": 20, "shakeMagnitude": [0, 30, 0])", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(std::string(R"([{"name": "Prop", "transform": {"position": [1, 2, 3]}, "components": [{"type": "ShakeTween", )") +
             c.fields + "}]}]");
        GameObject& prop = Obj("Prop");
        w.Frame();
        EXPECT_TRUE(platform::Tween::IsTweening(prop));
        // The end is caught between two readings. Counting the frame run above, they lie about
        // 0.03 s before and 0.07 s after the expected end.
        Seconds(c.seconds - 0.05);
        EXPECT_TRUE(platform::Tween::IsTweening(prop)) << "still shaking";
        Seconds(0.1);
        EXPECT_FALSE(platform::Tween::IsTweening(prop)) << "done";
        EXPECT_NEAR(prop.transform().localPosition().y, 2, 1e-5) << "back at rest";
    }
}

TEST_F(PropsWorld, DayNightBlendsByTheDayFractionItself) {
    Load(R"([{"name": "Sky", "components": [{"type": "ProceduralSky"}, {"type": "DayNightCycle", "sky": {"ref": "Sky"}}]}])");
    auto& cycle = *Obj("Sky").GetComponent<DayNightCycle>();
    platform::Material wall("Wall");
    cycle.generalMaterialData.push_back({wall, {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, Color{0, 0.5f, 1, 1}}});
    struct Case {
        float hour;
        Color expected;
    };
    // The weight is hour / 24 in both halves of the day. At 12 it is 0.5 between the first two
    // colours, a middle grey. At 18 it is 0.75 between the second and third: red 0.25, green 0.25
    // + 0.375 = 0.625, blue 1. A weight counted from noon would be 0.5 there and give other
    // colours.
    for (const Case c : {Case{12, {0.5f, 0.5f, 0.5f, 1}}, Case{18, {0.25f, 0.625f, 1, 1}}, Case{0, {0, 0, 0, 1}}}) {
        cycle.setTime(c.hour);
        const Color got = wall.color();
        EXPECT_NEAR(got.r, c.expected.r, 1e-4) << c.hour;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4) << c.hour;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4) << c.hour;
        EXPECT_FLOAT_EQ(Obj("Sky").GetComponent<platform::ProceduralSky>()->timeOfDay(), c.hour);
    }
    EXPECT_FLOAT_EQ(cycle.Timeline(), 0);
}

TEST_F(PropsWorld, MoveToObjectWithoutTargetStaysButStillRemovesItself) {
    Load(R"([{"name": "Prop", "transform": {"position": [1, 0, 0]},
        "components": [{"type": "MoveToObject", "moveTime": 0.5, "destroyAfterTime": true, "destroyTime": 1}]}])");
    // 0.9 s is past the move time of 0.5 s but short of the destroy time of 1 s; 1.2 s is past
    // both. Just the component goes: Obj still finds the object, unmoved at x 1.
    Seconds(0.9);
    EXPECT_NE(Obj("Prop").GetComponent<MoveToObject>(), nullptr);
    Seconds(0.3);
    EXPECT_EQ(Obj("Prop").GetComponent<MoveToObject>(), nullptr);
    EXPECT_NEAR(Obj("Prop").transform().position().x, 1, 1e-5);
}

TEST_F(PropsWorld, RendererHearsWhenACameraStartsAndStopsSeeingIt) {
    w.content->AddScene("Unused", R"({"objects": []})");
    Load(R"([
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "farClipPlane": 50}]},
      {"name": "Lamp", "active": false},
      {"name": "Van", "transform": {"position": [0, 0, 20]}, "components": [{"type": "MeshRenderer"},
        {"type": "MeshVisibilityEvents",
         "onBecameVisibleEvent": [{"target": {"ref": "Lamp"}, "method": "SetActive", "argument": true}],
         "onBecameInvisibleEvent": [{"target": {"ref": "Lamp"}, "method": "SetActive", "argument": false}]}]}
    ])");
    // The lamp records the last event, on for visible and off for invisible. It starts inactive,
    // so the search has to include inactive objects.
    auto lampOn = [&] {
        for (Transform* t : w->FindObjectsOfType<Transform>(true))
            if (t->gameObject().name() == "Lamp") return t->gameObject().activeSelf();
        return false;
    };
    w.Frame();
    EXPECT_TRUE(lampOn());
    Obj("Van").transform().SetPosition({0, 0, 80});  // past the far plane
    w.Frame();
    EXPECT_FALSE(lampOn());
    Obj("Van").transform().SetPosition({0, 0, -5});  // behind the camera
    w.Frame();
    EXPECT_FALSE(lampOn());
    Obj("Van").transform().SetPosition({1, 0, 10});
    w.Frame();
    EXPECT_TRUE(lampOn());
    // No frame runs before the check, so switching the renderer off has to send the invisible
    // event at once.
    Obj("Van").GetComponent<platform::MeshRenderer>()->SetEnabled(false);
    EXPECT_FALSE(lampOn());
}

TEST_F(PropsWorld, TestDialGoingBackwardFromZeroPlaysTheEnd) {
    Load(R"([{"name": "Dial", "components": [{"type": "Animator"}, {"type": "TestDial", "direction": -1, "anim": {"ref": "Dial"}}]}])");
    w.Frame();
    EXPECT_FLOAT_EQ(Obj("Dial").GetComponent<TestDial>()->time, 1);
}

TEST_F(PropsWorld, ObjectInteractionCountsEveryEntryOfThePlayer) {
    Constant::objectsCounter = 0;
    Load(R"([
      {"name": "Gate", "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}, {"type": "ObjectInteraction"}]},
      {"name": "Pupil", "tag": "Player", "transform": {"position": [5, 0, 0]},
       "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}
    ])");
    Transform& pupil = Obj("Pupil").transform();
    // The pupil leaves the box between visits, because an entry is counted when an overlap begins.
    // The boxes reach 0.5 and 0.25 from their centres, so at x 5 they are well apart.
    for (int i = 0; i < 3; ++i) {
        pupil.SetPosition({0, 0, 0});
        w.Frame(3);
        pupil.SetPosition({5, 0, 0});
        w.Frame(3);
    }
    EXPECT_EQ(Constant::objectsCounter, 3);
}

}  // namespace

namespace {

TEST_F(PropsWorld, MouseTrapLeavesItsParentAndIsFlungTowardItsPointAfterTheDelay) {
    Load(R"([
      {"name": "Shelf", "transform": {"position": [0, 1, 0]}, "children": [
        {"name": "Trap", "active": false, "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [0.2, 0.05, 0.1]},
          {"type": "AddForceOnMouseTrap", "ForceDirection": {"ref": "Target"}, "DelayToThrow": 0.5, "fmode": "VelocityChange"}]}]},
      {"name": "Target", "transform": {"position": [3, 1, 4]}}
    ])");
    GameObject& shelf = Obj("Shelf");
    // Taken through its parent, as the trap starts inactive; the 0.5 s delay counts from its
    // switching on.
    GameObject& trap = shelf.transform().GetChild(0)->gameObject();
    auto& body = *trap.GetComponent<platform::Rigidbody>();
    trap.SetActive(true);
    Seconds(0.4);
    EXPECT_EQ(trap.transform().parent(), &shelf.transform());
    EXPECT_FALSE(body.useGravity());
    // 0.6 s in all, just past the delay. The velocity is then checked by the ratio of x to z,
    // which depends on the direction and not on the strength of the throw.
    Seconds(0.2);
    EXPECT_EQ(trap.transform().parent(), nullptr);
    EXPECT_TRUE(body.useGravity());
    // A velocity change of 220 along the unit direction (3, 0, 4) / 5.
    EXPECT_NEAR(body.velocity().x / body.velocity().z, 0.75f, 0.05f);
}

}  // namespace

namespace {

// The saw of the sun-lounger: from its spot at x -0.4 it cuts to x 0.4 and back (ping-pong, 0.5 s a
// leg) after a 0.25 s delay, and is gone 2 s after it was switched on, however far its tween got.
TEST_F(PropsWorld, SawCutsAlongItsPathAfterTheDelayAndIsSwitchedOffTwoSecondsAfterItCameOn) {
    Load(R"([
      {"name": "Lounger", "transform": {"position": [10, 0, 0]}, "children": [
        {"name": "Saw", "active": false, "transform": {"position": [-0.4, 0.2, 0]}, "components": [
          {"type": "SawImplementation", "to": [0.4, 0.2, 0], "duration": 0.5, "delay": 0.25,
           "Looptype": "PingPong", "easing": "Linear"}]}]}
    ])");
    GameObject& saw = Obj("Lounger").transform().GetChild(0)->gameObject();
    auto x = [&] { return saw.transform().localPosition().x; };
    saw.SetActive(true);
    Seconds(0.2);
    EXPECT_NEAR(x(), -0.4f, 1e-4) << "still waiting out its delay";
    Seconds(0.3);  // 0.25 s into the first leg
    EXPECT_NEAR(x(), 0.0f, 0.05f);
    EXPECT_NEAR(saw.transform().position().x, 10.0f, 0.05f) << "it moves in its parent's space";
    Seconds(0.25);  // the far end
    EXPECT_NEAR(x(), 0.4f, 0.05f);
    Seconds(0.25);  // half way back
    EXPECT_NEAR(x(), 0.0f, 0.05f);
    EXPECT_TRUE(saw.activeSelf());
    // 2.1 s in all. The 2 s limit less the 0.25 s delay is 3.5 legs of 0.5 s, so the saw goes in
    // the middle of a cut.
    Seconds(1.1);
    EXPECT_FALSE(saw.activeSelf()) << "switched off 2 s after it came on";
}

TEST_F(PropsWorld, ASawSwitchedOnAgainCutsAgainAndGoesAgain) {
    Load(R"([
      {"name": "Lounger", "children": [
        {"name": "Saw", "active": false, "components": [
          {"type": "SawImplementation", "to": [1, 0, 0], "duration": 1}]}]}
    ])");
    GameObject& saw = Obj("Lounger").transform().GetChild(0)->gameObject();
    saw.SetActive(true);
    Seconds(2.1);
    ASSERT_FALSE(saw.activeSelf());
    const float left = saw.transform().localPosition().x;
    Seconds(0.3);
    EXPECT_FLOAT_EQ(saw.transform().localPosition().x, left) << "a saw switched off cuts no more";
    // Put back to the start, so that passing 0.3 within 0.5 s proves a new cut. The limit also
    // starts afresh: the saw must be gone at 0.5 + 1.6 = 2.1 s after this second switch-on.
    saw.transform().SetLocalPosition({0, 0, 0});
    saw.SetActive(true);
    Seconds(0.5);
    EXPECT_GT(saw.transform().localPosition().x, 0.3f);
    Seconds(1.6);
    EXPECT_FALSE(saw.activeSelf());
}

}  // namespace
