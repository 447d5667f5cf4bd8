/*
 * Checks which trigger events a pair of colliders gets, when, and in what order. Tests build a
 * scene, run steps and compare the shared log line by line, so the order of the lines is often
 * part of what is checked. Moves and shape changes show at the next step, while disabling,
 * deactivating or destroying a side writes the exits before the call returns. The last test
 * compares a long random run with events worked out by testing every pair.
 */
#include "PhysicsKit.h"

#include <algorithm>
#include <random>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using physics_kit::ContactLog;
using Lines = std::vector<std::string>;

namespace {

class Triggers : public physics_kit::PhysicsTest {};

TEST_F(Triggers, AnOverlapPresentAtCreationEntersOnTheNextStepOnBothSides) {
    Box("Zone", Vector3(0), Vector3(2), true);
    // Neither object has a body: a trigger and a solid make a pair without one.
    Ball("Pupil", Vector3(0.5f, 0, 0));
    EXPECT_TRUE(Log().empty());
    Steps();
    // Zone joined physics first, so it is told first. This order within a pair holds throughout
    // these tests.
    EXPECT_EQ(Log(), (Lines{"Zone TriggerEnter Pupil", "Pupil TriggerEnter Zone"}));
}

TEST_F(Triggers, StayComesEveryLaterStepAndExitWhenTheyPartWays) {
    Box("Zone", Vector3(0), Vector3(2), true);
    GameObject* pupil = Ball("Pupil", Vector3(0));
    Steps(4);
    EXPECT_EQ(Only("TriggerEnter").size(), 2u);
    // Of the four steps the first enters and the other three stay, and each stay is told to both
    // sides: six lines.
    EXPECT_EQ(Only("TriggerStay"), (Lines{"Zone TriggerStay Pupil", "Pupil TriggerStay Zone",
                                          "Zone TriggerStay Pupil", "Pupil TriggerStay Zone",
                                          "Zone TriggerStay Pupil", "Pupil TriggerStay Zone"}));
    Log().clear();
    pupil->transform().SetPosition(Vector3(5, 0, 0));
    // The first step writes the exits. The second must add nothing, since the pair is gone.
    Steps(2);
    EXPECT_EQ(Log(), (Lines{"Zone TriggerExit Pupil", "Pupil TriggerExit Zone"}));
}

// Stays go unheard while no component of a side has a handler for them, and reach the first
// component that has one as soon as it is added, on the collider's object or its body's.
TEST_F(Triggers, AStayNoOneHeardReachesAListenerAddedLater) {
    // These objects are made directly because Box and Object would give each a ContactLog, and the
    // test needs a pair that no one listens to.
    GameObject* zone = w->CreateGameObject("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2));
    box->SetIsTrigger(true);
    GameObject* cart = w->CreateGameObject("Cart");
    cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* wheel = w->CreateGameObject("Wheel", &cart->transform());
    wheel->AddComponent<SphereCollider>();
    // The enter falls in these steps with no one to hear it. A log added later gets stays only,
    // never a late enter.
    Steps(3);
    EXPECT_TRUE(Log().empty());
    cart->AddComponent<ContactLog>();
    Steps();
    EXPECT_EQ(Log(), (Lines{"Cart TriggerStay Zone"}));
    Log().clear();
    zone->AddComponent<ContactLog>();
    Steps();
    // A body's object hears for the colliders below it, so the listener's name is Cart. The other
    // collider is passed as it is, so the zone is told of Wheel.
    EXPECT_EQ(Log(), (Lines{"Zone TriggerStay Wheel", "Cart TriggerStay Zone"}));
}

TEST_F(Triggers, TwoSolidsNeverMakeATriggerPairAndTwoTriggersDo) {
    // Both couples overlap by half a unit, and the couples stand 10 apart, so only the trigger
    // flags decide which one makes a pair.
    Box("SolidA", Vector3(0));
    Box("SolidB", Vector3(0.5f, 0, 0));
    Box("ZoneA", Vector3(10, 0, 0), Vector3(1), true);
    Box("ZoneB", Vector3(10.5f, 0, 0), Vector3(1), true);
    Steps();
    EXPECT_EQ(Log(), (Lines{"ZoneA TriggerEnter ZoneB", "ZoneB TriggerEnter ZoneA"}));
}

TEST_F(Triggers, CollidersOfOneObjectOrOneBodyDoNotTriggerEachOther) {
    GameObject* item = Box("Item", Vector3(0));
    item->AddComponent<SphereCollider>()->SetIsTrigger(true);
    GameObject* body = Box("Body", Vector3(10, 0, 0));
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The second way of belonging together: the solid sits on the body's own object and the
    // trigger on a child below it.
    GameObject* hand = Object("Hand", Vector3(10, 0, 0), &body->transform());
    hand->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Steps(2);
    EXPECT_TRUE(Log().empty());
}

// A character (a body, a controller or a navigation agent, with what hangs below it) is one
// thing to physics: its own trigger and solid never meet, while another object's trigger meets
// both. A parent that is none of these joins nothing: its children still meet.
TEST_F(Triggers, TheCollidersOfOneCharacterNeverMeetEachOtherButMeetAnotherObjectsTrigger) {
    enum class Kind { Body, Controller, Agent, PlainParent };
    const std::pair<Kind, const char*> cases[] = {
        {Kind::Body, "body"}, {Kind::Controller, "controller"}, {Kind::Agent, "agent"}, {Kind::PlainParent, "none"}};
    for (const auto& [kind, label] : cases) {
        SCOPED_TRACE(label);
        // Every case uses the same places and names, so the objects of the case before have to be
        // gone.
        ResetWorld();
        auto has = [&](const std::string& line) {
            return std::find(Log().begin(), Log().end(), line) != Log().end();
        };
        GameObject* root = w->CreateGameObject("Teacher");
        if (kind == Kind::Body) root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        if (kind == Kind::Controller) root->AddComponent<CharacterController>();
        if (kind == Kind::Agent) root->AddComponent<NavMeshAgent>();
        Object("Solid", Vector3(0), &root->transform())->AddComponent<BoxCollider>();
        // Solid spans x -0.5 to 0.5, so Hand at 0.3 does overlap it. Only belonging to one
        // character keeps them from pairing, and the plain parent shows that the pair forms
        // otherwise.
        auto* hand = Object("Hand", Vector3(0.3f, 0, 0), &root->transform())->AddComponent<SphereCollider>();
        hand->SetIsTrigger(true);
        Box("Zone", Vector3(10, 0, 0), Vector3(1), true);
        Steps(2);
        EXPECT_EQ(has("Hand TriggerEnter Solid"), kind == Kind::PlainParent);
        if (kind != Kind::PlainParent) {
            EXPECT_TRUE(Log().empty());
        }
        // She walks: every collider of hers moves, and still none meets another of hers.
        Log().clear();
        root->transform().SetPosition(Vector3(10, 0, 0));
        Steps(2);
        EXPECT_TRUE(has("Zone TriggerEnter Solid"));
        EXPECT_TRUE(has("Zone TriggerEnter Hand"));
        EXPECT_TRUE(has("Hand TriggerEnter Zone"));
        // Under the plain parent, Hand and Solid still write stays about each other. For the other
        // kinds each line has to name the zone, so a line without it would be the character
        // meeting itself.
        if (kind != Kind::PlainParent) {
            for (const std::string& line : Log()) EXPECT_NE(line.find("Zone"), std::string::npos) << line;
        }
        Log().clear();
        root->transform().SetPosition(Vector3(20, 0, 0));
        Steps();
        EXPECT_TRUE(has("Zone TriggerExit Solid"));
        EXPECT_TRUE(has("Zone TriggerExit Hand"));
        EXPECT_TRUE(has("Hand TriggerExit Zone"));
    }
}

// An agent added to an object whose colliders are already in physics, or taken away from it,
// changes whose they are at once.
TEST_F(Triggers, AnAgentAddedOrRemovedLaterChangesWhoseTheCollidersAre) {
    GameObject* root = w->CreateGameObject("Teacher");
    Object("Solid", Vector3(0), &root->transform())->AddComponent<BoxCollider>();
    Ball("Hand", Vector3(0.3f, 0, 0), 0.5f, true)->transform().SetParent(&root->transform());
    Steps();
    EXPECT_EQ(Only("TriggerEnter").size(), 2u);
    Log().clear();
    // Nothing moves here. Only the owner of the two colliders changes, and the pair ends as if
    // they had parted.
    auto* agent = root->AddComponent<NavMeshAgent>();
    Steps();
    EXPECT_EQ(Log(), (Lines{"Solid TriggerExit Hand", "Hand TriggerExit Solid"}));
    Log().clear();
    // The overlap was there all along. Without the agent the colliders belong to separate objects
    // again, so it enters anew.
    w->Destroy(agent);
    Steps();
    EXPECT_EQ(Only("TriggerEnter").size(), 2u);
}

TEST_F(Triggers, EnteringAnObjectThatWasActivatedOrTeleported) {
    Box("Zone", Vector3(0), Vector3(2), true);
    GameObject* late = Ball("Late", Vector3(0));
    // Switched off before the first step, so no pair has formed and there is no exit to write.
    late->SetActive(false);
    GameObject* far = Ball("Far", Vector3(50, 0, 0));
    Steps();
    EXPECT_TRUE(Log().empty());
    late->SetActive(true);
    // The jump of about 50 units ends inside the zone, which spans -1 to 1. Far and Late then
    // overlap each other too, but both are solid, so they make no pair.
    far->transform().SetPosition(Vector3(0.2f, 0, 0));
    Steps();
    // Late rejoined physics when it was activated, after Far: Far's pair comes first.
    EXPECT_EQ(Only("TriggerEnter"),
              (Lines{"Zone TriggerEnter Far", "Far TriggerEnter Zone", "Zone TriggerEnter Late", "Late TriggerEnter Zone"}));
}

TEST_F(Triggers, ExitsOnDisableGoAtOnceToBothSides) {
    GameObject* zone = Box("Zone", Vector3(0), Vector3(2), true);
    Ball("Pupil", Vector3(0));
    Steps();
    Log().clear();
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    // Checked before any step, so the exits must come from within SetEnabled. The two steps below
    // must not write them again.
    EXPECT_EQ(Log(), (Lines{"Zone TriggerExit Pupil", "Pupil TriggerExit Zone"}));
    Steps(2);
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(Triggers, ExitsWhenAnObjectIsDeactivated) {
    Box("Zone", Vector3(0), Vector3(2), true);
    GameObject* pupil = Ball("Pupil", Vector3(0));
    Steps();
    Log().clear();
    pupil->SetActive(false);
    // The deactivated side still hears its own exit, unlike a destroyed one, which hears nothing.
    EXPECT_EQ(Log(), (Lines{"Zone TriggerExit Pupil", "Pupil TriggerExit Zone"}));
}

TEST_F(Triggers, ADestroyedSideHearsNothingWhileTheOtherGetsItsExit) {
    Box("Zone", Vector3(0), Vector3(2), true);
    GameObject* pupil = Ball("Pupil", Vector3(0));
    Steps();
    Log().clear();
    w->Destroy(pupil);
    EXPECT_EQ(Log(), (Lines{"Zone TriggerExit Pupil"}));
    Steps(2);
    // The pair must also be gone from the world's own count, not merely silent.
    EXPECT_EQ(physics().pairCount(), 0);
}

TEST_F(Triggers, ReenablingAColliderLetsWhatStandsInsideEnterAgain) {
    GameObject* zone = Box("Zone", Vector3(0), Vector3(2), true);
    Ball("Pupil", Vector3(0));
    Steps();
    auto* box = zone->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    // Off and on again with no step between. Comparing overlaps from step to step would see no
    // change, but leaving and rejoining makes a new pair, which enters again.
    box->SetEnabled(true);
    // Drops the exits that the disabling wrote.
    Log().clear();
    Steps();
    // The zone rejoined after the pupil, so the pupil is now told first.
    EXPECT_EQ(Only("TriggerEnter"), (Lines{"Pupil TriggerEnter Zone", "Zone TriggerEnter Pupil"}));
}

TEST_F(Triggers, AColliderSwitchedOffInsideItsEnterFiresOnceAndExitsAfterTheEnter) {
    // The "fires once" pattern: the zone turns its own collider off when something enters.
    GameObject* zone = Box("Zone", Vector3(0), Vector3(2), true);
    auto* box = zone->GetComponent<BoxCollider>();
    // Zone is told first, so its box goes off before Pupil has heard of the enter. The exits wait
    // until both enters are written, and no side hears an exit before its enter.
    zone->GetComponent<ContactLog>()->onEnter = [box](Collider&) { box->SetEnabled(false); };
    Ball("Pupil", Vector3(0));
    Steps(3);
    EXPECT_EQ(Log(), (Lines{"Zone TriggerEnter Pupil", "Pupil TriggerEnter Zone", "Zone TriggerExit Pupil",
                            "Pupil TriggerExit Zone"}));
}

TEST_F(Triggers, ADestroyOfTheOtherSideDuringAnEnterSkipsItsPendingEvents) {
    Box("Zone", Vector3(0), Vector3(2), true);
    GameObject* first = Ball("First", Vector3(0));
    Ball("Second", Vector3(0.1f, 0, 0));
    // Second also overlaps the zone, and that pair comes after First's in joining order.
    // Destroying Second at this point has to drop the enters of both its sides, the zone's as
    // well.
    first->GetComponent<ContactLog>()->onEnter = [this](Collider& other) {
        if (other.name() == "Zone") w->Destroy(w->Find("Second"));
    };
    Steps();
    // First's enter ran first and destroyed Second, whose enter with the zone never happened.
    EXPECT_EQ(Log(), (Lines{"Zone TriggerEnter First", "First TriggerEnter Zone"}));
}

TEST_F(Triggers, EventsOfOneStepGoExitsFirstThenEntersThenStaysInJoiningOrder) {
    Box("Zone", Vector3(0), Vector3(2), true);
    GameObject* leaving = Ball("Leaving", Vector3(0));
    Ball("Staying", Vector3(0.2f, 0, 0));
    GameObject* coming = Ball("Coming", Vector3(20, 0, 0));
    Steps();
    Log().clear();
    leaving->transform().SetPosition(Vector3(20, 5, 0));
    coming->transform().SetPosition(Vector3(-0.2f, 0, 0));
    Steps();
    // The kind of event comes before joining order: Staying joined before Coming, yet its stay is
    // written after Coming's enter.
    EXPECT_EQ(Log(), (Lines{"Zone TriggerExit Leaving", "Leaving TriggerExit Zone", "Zone TriggerEnter Coming",
                            "Coming TriggerEnter Zone", "Zone TriggerStay Staying", "Staying TriggerStay Zone"}));
}

TEST_F(Triggers, ShapeChangesAtRunTimeAreSeenOnTheNextStep) {
    GameObject* sound = Ball("SoundRange", Vector3(0), 0.5f, true);
    Ball("Teacher", Vector3(3, 0, 0));
    Steps();
    EXPECT_TRUE(Log().empty());
    // Teacher's near point is 3 - 0.5 = 2.5 away. A radius of 0.5 falls short of it, 4 reaches it,
    // and 1 falls short again. Neither object moves, so only the new radius can bring the events.
    sound->GetComponent<SphereCollider>()->SetRadius(4);
    Steps();
    EXPECT_EQ(Only("TriggerEnter").size(), 2u);
    Log().clear();
    sound->GetComponent<SphereCollider>()->SetRadius(1);
    Steps();
    EXPECT_EQ(Only("TriggerExit").size(), 2u);
}

TEST_F(Triggers, ATriggerMadeSolidEndsItsTriggerPairs) {
    GameObject* prop = Ball("Prop", Vector3(0), 0.5f, true);
    Box("Face", Vector3(0.3f, 0, 0));
    Steps();
    Log().clear();
    prop->GetComponent<SphereCollider>()->SetIsTrigger(false);
    Steps();
    // Both are solid now and neither has a body, so no collision event follows the exits.
    EXPECT_EQ(Log(), (Lines{"Prop TriggerExit Face", "Face TriggerExit Prop"}));
}

TEST_F(Triggers, ATurnedAndScaledZoneCoversExactlyItsShape) {
    // A 1 x 1 x 1 box scaled to 4 x 0.2 x 0.2 and turned 45 degrees about y: a thin diagonal bar.
    GameObject* bar = Box("Bar", Vector3(0), Vector3(1), true);
    bar->transform().SetLocalScale(Vector3(4, 0.2f, 0.2f));
    bar->transform().SetEulerAngles(Vector3(0, 45, 0));
    // A turn of 45 degrees about y takes +x to (0.71, 0, -0.71), so the bar runs from the centre
    // to (1.41, 0, -1.41) and passes through (1, 0, -1). The point (1, 0, 1) is 1.41 away from the
    // bar's line.
    Ball("OnTheBar", Vector3(1, 0, -1), 0.1f);
    Ball("InTheCorner", Vector3(1, 0, 1), 0.1f);  // inside the bar's bounds, outside the bar
    Steps();
    EXPECT_EQ(Log(), (Lines{"Bar TriggerEnter OnTheBar", "OnTheBar TriggerEnter Bar"}));
}

TEST_F(Triggers, AChildMovesWithItsParent) {
    Box("Zone", Vector3(10, 0, 0), Vector3(2), true);
    GameObject* player = w->CreateGameObject("Player");
    GameObject* camera = Object("PlayerCam", Vector3(0, 1, 0), &player->transform());
    camera->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Steps();
    // The camera was placed at y 1 while the player stood at the origin and keeps that offset. It
    // lands at (10, 0, 0), the centre of the zone, although only its parent was moved.
    player->transform().SetPosition(Vector3(10, -1, 0));
    Steps();
    EXPECT_EQ(Only("TriggerEnter"), (Lines{"Zone TriggerEnter PlayerCam", "PlayerCam TriggerEnter Zone"}));
}

TEST_F(Triggers, NothingHappensWhileTimeStands) {
    Box("Zone", Vector3(0), Vector3(2), true);
    Ball("Pupil", Vector3(0));
    w->SetTimeScale(0);
    // Frames still run at a time scale of 0, but physics takes no step, so the overlap waits and
    // enters with the first step once time runs.
    Steps(3);
    EXPECT_TRUE(Log().empty());
    w->SetTimeScale(1);
    Steps();
    EXPECT_EQ(Only("TriggerEnter").size(), 2u);
}

// Colliders wandering at random, some turning and some jumping far, with listeners on some
// sides only, one added and one removed on the way: every step's events are the ones a test of
// every pair against the last step says, however the broad phase and the list of pairs whose
// stays may be heard are kept.
TEST_F(Triggers, WanderingCollidersMeetAsATestOfEveryPairSays) {
    struct Made {
        GameObject* go;
        Collider* collider;
        bool listens;
    };
    std::vector<Made> made;
    // A fixed seed repeats the same run with the same standard library, so a step that fails can
    // be looked at again.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < 10; ++i) {
        // Objects 1, 4 and 7 start without a log. Of these, 1 gets one at step 150, while 0 loses
        // its own at step 250.
        const bool listens = i % 3 != 1;
        const std::string name = "C" + std::to_string(i);
        GameObject* go = listens ? Object(name, Vector3(u(rng), 0, u(rng)) * 3.0f) : w->CreateGameObject(name);
        Collider* c;
        if (i % 2 == 0) {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(i == 0 ? Vector3(4, 1, 0.3f) : Vector3(1 + i * 0.1f, 1, 0.6f));
            c = box;
        } else {
            auto* ball = go->AddComponent<SphereCollider>();
            ball->SetRadius(0.3f + i * 0.05f);
            c = ball;
        }
        // Objects 0, 1, 4, 5, 8 and 9 are triggers and the other four are solid. Even numbers are
        // boxes and odd ones balls, so both shapes occur in both roles.
        c->SetIsTrigger(i % 4 < 2);
        made.push_back({go, c, listens});
    }
    const int n = static_cast<int>(made.size());
    // Holds whether a pair overlapped after the step before, at i * n + j with i < j. It starts at
    // 0, so an overlap in the first step counts as an enter.
    std::vector<char> touching(n * n, 0);
    for (int step = 0; step < 400; ++step) {
        // Listeners change before the moves and the step, so the flag is already right for this
        // step's events.
        if (step == 150) {
            made[1].go->AddComponent<ContactLog>();
            made[1].listens = true;
        }
        if (step == 250) {
            w->Destroy(made[0].go->GetComponent<ContactLog>());
            made[0].listens = false;
        }
        for (int i = 0; i < n; ++i) {
            Transform& t = made[i].go->transform();
            // The index shifts the jumps, so at most one of the ten jumps in a step, by up to 3
            // along x and z instead of 0.25.
            const bool jump = (step + i) % 37 == 0;
            Vector3 p = t.position() + Vector3(u(rng), 0, u(rng)) * (jump ? 3.0f : 0.25f);
            // Kept within 4 of the origin, so the colliders go on meeting and parting through all
            // 400 steps.
            p = glm::clamp(p, Vector3(-4), Vector3(4));
            t.SetPosition(p);
            if (i % 2 == 0) t.SetEulerAngles(Vector3(0, step * (5.0f + i), 0));
        }
        Log().clear();
        Steps();
        Lines exits, enters, stays;
        // The colliders joined in index order and none leaves, so going through the pairs with i <
        // j gives joining order, the order the log is expected to have.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const Collider& a = *made[i].collider;
                const Collider& b = *made[j].collider;
                // Two solids make no trigger pair, and with no bodies here they write no collision
                // events either.
                if (!a.isTrigger() && !b.isTrigger()) continue;
                const bool now = ShapesOverlap(a.worldShape(), b.worldShape());
                char& was = touching[i * n + j];
                // Now and before is a stay, now only an enter, before only an exit, and neither is
                // no event. The kind has to be chosen before the next line overwrites the old
                // state, as was refers to the entry in touching.
                Lines* into = now ? (was ? &stays : &enters) : (was ? &exits : nullptr);
                was = now;
                if (!into) continue;
                const char* what = into == &stays ? "TriggerStay" : into == &enters ? "TriggerEnter" : "TriggerExit";
                // A side without a log writes no line, but the pair's state is kept all the same.
                // A log added later is then expected to get a stay, not an enter.
                if (made[i].listens) into->push_back(made[i].go->name() + " " + what + " " + made[j].go->name());
                if (made[j].listens) into->push_back(made[j].go->name() + " " + what + " " + made[i].go->name());
            }
        // Each list is already in joining order, so placing exits, enters and stays one after
        // another gives the whole log of the step.
        Lines expected = exits;
        expected.insert(expected.end(), enters.begin(), enters.end());
        expected.insert(expected.end(), stays.begin(), stays.end());
        ASSERT_EQ(Log(), expected) << "step " << step;
    }
}

}  // namespace
