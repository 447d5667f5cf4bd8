/*
 * Checks how the teacher notices items near her in a running level and what she does about them.
 * An item entering her noticing trigger is weighed against her remembered chance for its kind: she
 * either walks to it or dodges it. During a walk the navigator holds a reference to her
 * EnemyObservence and her noticing trigger is off; reaching the item clears the reference, turns
 * noticing back on, lowers the chance and plays the encounter, after which her routine resumes.
 * Traps act at once without a walk, and ringing items draw her from further away. The fixture
 * supplies the level and the items, and the tests step time and read the navigator, agent,
 * animator and memory.
 */
#include <functional>
#include <string>

#include "game_core/state/Constant.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "player/items/ItemCollection.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"
#include "teacher/senses/EnemyObserveableItem.h"
#include "teacher/senses/EnemyObserveableItemBySound.h"
#include "teacher/senses/EnemyObservence.h"

namespace {

using Pranklore_5::EnemyObserveableItem;
using Pranklore_5::EnemyObserveableItemBySound;
using Pranklore_5::ItemCollection;
using Pranklore_5::Trap;

// The animator stores her state as a plain integer, so expected poses are cast before comparing.
int Of(Enemy_States state) { return static_cast<int>(state); }

/// TestLevel3 built and started: the teacher sets off from (-3, 0, 2) to her first task, SitOnSofa1
/// at (-7.2, 0, 3.6), where she sits ("Sit") for 10 s before she walks to yawn at (3.5, 0, 4).
/// Her memory is on first use: CAKE, NEEDLE, BEAR_TRAP and RADIO at 100. Her noticing trigger is the
/// shipped one, a ball of radius 1.5 around her; an item 1.2 m beside her is inside it.
class ItemNoticing : public LevelScene {
public:
    void SetUp() override {
        LevelScene::SetUp();
        // A failed ASSERT inside a called function only returns from that function, so SetUp has
        // to ask after each call before it uses what the call should have built.
        if (HasFatalFailure()) return;
        Build(1, 3);
        if (HasFatalFailure()) return;
        PastLevelStart();
        observence = Object("Neighbour/ItemObservence")->GetComponent<EnemyObservence>();
        ASSERT_NE(observence, nullptr);
        // The tests count on her being on the way to the sofa; other level data would make their
        // timings meaningless, so it is checked here.
        ASSERT_NE(navigator().nextTask.get(), nullptr);
        ASSERT_EQ(navigator().nextTask->taskName, TaskName::SitOnSofa1);
    }

    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    EnemyAI& memory() { return *hub->enemyAI; }
    platform::NavMeshAgent& agent() { return *navigator().navAgent; }
    Transform& teacher() { return hub->neighbor->transform(); }
    int State() { return hub->neighbourController->EnemyAnimator->GetInteger("State"); }
    // The noticing sphere doubles as the sign that she is free to notice: it is off while she
    // walks to an item.
    bool Listening() { return observence->GetComponent<platform::SphereCollider>()->enabled(); }
    // Leaves height out, because the agent's destination and the object it was derived from need
    // not lie at the same y.
    static float Flat(const Vector3& a, const Vector3& b) { return platform::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

    /// A point on the floor `right` metres to her right and `ahead` metres ahead of her.
    Vector3 Beside(float right, float ahead) {
        // Uses her position and heading at the moment of the call. She is usually walking, so the
        // item should be placed right away.
        Vector3 p = teacher().position() + teacher().rotation() * Vector3{right, 0, ahead};
        p.y = 0;
        return p;
    }
    /// Frames until `done` holds, at most `seconds`; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // Time is counted at 60 frames a second, so 0.5 s allows 30 frames. The condition is
        // tested before each frame and once more after the last, so one that already holds costs
        // no time.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    /// What every noticeable item of these tests does: a walk at 0.8 in "Walk"; an encounter in
    /// place ("EatCakeStanding", speed 0) with her resuming 2 s later; a dodge in "LookAround" at 0.5.
    template <typename T>
    T* Mark(GameObject* o, ItemName kind, ItemType type) {
        T* item = o->AddComponent<T>();
        item->itemName = kind;
        item->itemType = type;
        item->navAgentSpeedToStartNavigation = 0.8f;
        item->animationOnStartNavigation = Enemy_States::Walk;
        item->navAgentSpeedOnReachPointAndEncounterItem = 0;
        item->animationOnReachPointAndEncounterItem = Enemy_States::EatCakeStanding;
        item->waitTimeOnEncounterWithMe = 2;
        item->navAgentSpeedOnReachPointAndDodgeItem = 0.5f;
        item->animationOnReachPointAndDodgeItem = Enemy_States::LookAround;
        return item;
    }
    /// A 0.4 m trigger box standing on the floor, on `layer`, with `tag`.
    GameObject* Volume(const std::string& name, Transform* parent, const char* tag, const char* layer) {
        GameObject* o = world().CreateGameObject(name, parent);
        EXPECT_TRUE(o->SetTag(tag));
        o->SetLayer(LayerMask::NameToLayer(layer));
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.4f, 0.4f, 0.4f});
        // Raised by half its height, so the box spans 0 to 0.4 above the object's origin.
        box->SetCenter({0, 0.2f, 0});
        return o;
    }
    /// A collectable at `at` whose noticeable child comes on when it is planted, as on a placer.
    EnemyObserveableItem* Planted(const std::string& name, ItemName kind, Vector3 at,
                                  ItemType type = ItemType::EATABLE) {
        GameObject* root = world().CreateGameObject(name);
        root->transform().SetPosition(at);
        root->AddComponent<ItemCollection>()->itemName = kind;
        GameObject* point = Volume(name + "Notice", &root->transform(), "ItemObservingPoint", "Items");
        // Off until planted, otherwise she could notice the item before its kind and type are
        // filled in.
        point->SetActive(false);
        auto* item = Mark<EnemyObserveableItem>(point, kind, type);
        // Planting is what switches the child on. The check after it keeps a test from waiting on
        // an item she could never notice.
        root->GetComponent<ItemCollection>()->OnApply(nullptr);
        EXPECT_TRUE(point->activeSelf());
        return item;
    }

    EnemyObservence* observence = nullptr;
};

TEST_F(ItemNoticing, SheWalksToAPlantedItemSheFallsForPlaysItsEncounterThereAndGoesBackToHerRoutine) {
    Vector3 at = Beside(1.2f, 0);
    EnemyObserveableItem* cake = Planted("Cake", ItemName::CAKE, at);
    ASSERT_TRUE(StepUntil([&] { return navigator().enemyObservence.get() == observence; }, 0.5))
        << "she sees it and sets off";
    // Setting off is more than the reference: the agent must head for the item at the item's own
    // walking speed and in its own pose.
    EXPECT_LT(Flat(agent().destination(), at), 0.3f);
    EXPECT_EQ(agent().speed, 0.8f);
    EXPECT_EQ(State(), Of(Enemy_States::Walk));
    EXPECT_FALSE(Listening()) << "nothing else is noticed on the way";

    // An item that is reached switches its own object off, which the tests use as the sign of
    // arrival.
    ASSERT_TRUE(StepUntil([&] { return !cake->gameObject().activeSelf(); }, 4)) << "she reaches it";
    EXPECT_EQ(State(), Of(Enemy_States::EatCakeStanding));
    EXPECT_EQ(agent().speed, 0.0f);
    EXPECT_EQ(memory().enemyObservedItems[ItemName::CAKE], 75.0f) << "she learns";
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr);
    EXPECT_TRUE(Listening());

    // The encounter lasts waitTimeOnEncounterWithMe, 2 s: still eating at 1.9 s, and on her way to
    // the sofa at 2.1 s.
    world().Step(1.9);
    EXPECT_EQ(State(), Of(Enemy_States::EatCakeStanding));
    world().Step(0.2);
    Task& sofa = *navigator().nextTask;
    EXPECT_LT(Flat(agent().destination(), sofa.transform().position()), 0.3f) << "back to her task after 2 s";
    ASSERT_TRUE(StepUntil([&] { return State() == Of(Enemy_States::Sit); }, 8)) << "and her arrival there counts";

    // She has walked to one visible item this play; the next one she falls for draws her no more.
    Planted("Cake2", ItemName::CAKE, Beside(1.2f, 0));
    // The first cake took her chance from 100 to 75. Setting it back to 100 rules out that she
    // stays seated because she saw through the second one.
    memory().enemyObservedItems[ItemName::CAKE] = 100;
    world().Step(1.0);
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr);
    EXPECT_EQ(State(), Of(Enemy_States::Sit));
}

TEST_F(ItemNoticing, AnItemPlantedWhereSheAlreadyTouchesItIsReachedAsSoonAsSheSetsOff) {
    // At 0.5 to her side the item's box already touches her, so there is no later moment of
    // entering it; the arrival has to be recognised when she sets off.
    EnemyObserveableItem* cake = Planted("Cake", ItemName::CAKE, Beside(0.5f, 0));
    ASSERT_TRUE(StepUntil([&] { return !cake->gameObject().activeSelf(); }, 0.5));
    EXPECT_EQ(State(), Of(Enemy_States::EatCakeStanding));
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr);
}

TEST_F(ItemNoticing, HerChanceForTheKindDecidesBetweenTheWalkAndTheDodgeAndAnItemOfNoTypeIsIgnored) {
    struct Case {
        const char* what;
        float chance;
        ItemType type;
        bool walks;
        Enemy_States state;
        float speed;
    };
    // Chances of 100 and 0 leave nothing to luck. The last row has the full chance but no type, so
    // she neither walks to it nor dodges it and keeps her routine's Walk at speed 1.2.
    const Case cases[] = {Case{"falls for it", 100, ItemType::EATABLE, true, Enemy_States::Walk, 0.8f},
                          Case{"sees through it", 0, ItemType::EATABLE, false, Enemy_States::LookAround, 0.5f},
                          Case{"an item of no type", 100, ItemType::NONE, false, Enemy_States::Walk, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the level the fixture has built. The others need a fresh one, since
        // walking to a visible item draws her only once per play.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        memory().enemyObservedItems[ItemName::NEEDLE] = c.chance;
        EnemyObserveableItem* needle = Planted("Needle", ItemName::NEEDLE, Beside(1.2f, 0.5f), c.type);
        world().Step(0.3);
        EXPECT_EQ(navigator().enemyObservence.get() != nullptr, c.walks);
        EXPECT_EQ(State(), Of(c.state));
        EXPECT_FLOAT_EQ(agent().speed, c.speed);
        EXPECT_EQ(memory().enemyObservedItems[ItemName::NEEDLE], c.chance) << "neither is learnt before she gets there";
        EXPECT_TRUE(needle->gameObject().activeSelf());
    }
}

TEST_F(ItemNoticing, SheStepsIntoATrapWhereSheStandsAndHerRoutineGoesOnAfterwards) {
    GameObject* trap = world().CreateGameObject("BearTrap");
    trap->transform().SetPosition(Beside(0, 1.0f));
    // Neither the tag nor the layer of an observing point is used: a trap is met on noticing it,
    // so there is no place to walk to.
    Mark<Trap>(Volume("BearTrapNotice", &trap->transform(), "Untagged", "Ignore Raycast"), ItemName::BEAR_TRAP,
               ItemType::TRAP);
    const Vector3 sofa = navigator().nextTask->transform().position();
    world().Step(0.1);
    EXPECT_EQ(State(), Of(Enemy_States::EatCakeStanding)) << "at once, without a walk";
    // Her destination is still the sofa, since a trap interrupts her without giving the agent a
    // new goal.
    EXPECT_LT(Flat(agent().destination(), sofa), 0.3f);
    EXPECT_EQ(memory().enemyObservedItems[ItemName::BEAR_TRAP], 75.0f);
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr) << "no observing point ends a trap";
    EXPECT_TRUE(Listening());

    // 2.1 s after the trap was set, past the encounter's 2 s.
    world().Step(2.0);
    EXPECT_EQ(State(), Of(Enemy_States::Walk)) << "she sets off for her task again";
    ASSERT_TRUE(StepUntil([&] { return State() == Of(Enemy_States::Sit); }, 8)) << "and her arrival there counts";
}

TEST_F(ItemNoticing, DuringAChaseOnlyATrapIsNoticedAndItEndsTheChase) {
    hub->neighbourController->isAlert = true;
    EnemyObserveableItem* cake = Planted("Cake", ItemName::CAKE, Beside(1.2f, 0));
    world().Step(0.5);
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr);
    // itemToObserve would hold the cake if she had weighed it, so this tells an item passed over
    // from one merely not walked to.
    EXPECT_NE(observence->itemToObserve.get(), cake) << "not even considered";

    GameObject* trap = world().CreateGameObject("BearTrap");
    trap->transform().SetPosition(Beside(0, 1.0f));
    Mark<Trap>(Volume("BearTrapNotice", &trap->transform(), "Untagged", "Ignore Raycast"), ItemName::BEAR_TRAP,
               ItemType::TRAP);
    world().Step(0.1);
    // The trap clears the alert itself; nothing else in the test ends the chase.
    EXPECT_FALSE(hub->neighbourController->isAlert);
    EXPECT_EQ(State(), Of(Enemy_States::EatCakeStanding));
}

class SoundingItem : public ItemNoticing {
public:
    /// A switched-off item that rings within `range` for `ringing` seconds once switched on, with
    /// its observing point as a child.
    EnemyObserveableItemBySound* Ringer(Vector3 at, int range, int ringing) {
        GameObject* root = world().CreateGameObject("Radio");
        // Ringing begins on activation, so the root stays off until range and time are set and the
        // test switches it on.
        root->SetActive(false);
        root->transform().SetPosition(at);
        root->SetLayer(LayerMask::NameToLayer("SoundRange"));
        // The item sets this sphere's radius from rangeOfSound when it is switched on; the sphere
        // is what she hears.
        root->AddComponent<platform::SphereCollider>()->SetIsTrigger(true);
        auto* sound = Mark<EnemyObserveableItemBySound>(root, ItemName::RADIO, ItemType::DistractorBySound);
        sound->rangeOfSound = range;
        sound->timeForSoundRinging = ringing;
        // A separate small box, because being within earshot must not count as having reached the
        // item.
        Volume("RadioPoint", &root->transform(), "ItemObservingPoint", "Items");
        return sound;
    }
    float Radius(EnemyObserveableItemBySound* sound) {
        return sound->GetComponent<platform::SphereCollider>()->radius();
    }
};

TEST_F(SoundingItem, ARingingItemSheHearsDrawsHerAndStaysOnUntilSheGetsThere) {
    const Vector3 at = Beside(4.0f, 0);
    // At 4 she is well outside her own noticing radius of 1.5 but inside the ringing range of 6,
    // so only the sound can draw her.
    EnemyObserveableItemBySound* radio = Ringer(at, 6, 1);
    radio->gameObject().SetActive(true);
    EXPECT_EQ(Radius(radio), 6.0f);
    world().Step(0.1);
    EXPECT_EQ(Radius(radio), 1.0f) << "she is coming: it rings only near itself";
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr) << "she sets off half a second later";
    world().Step(0.5);
    EXPECT_EQ(navigator().enemyObservence.get(), observence);
    EXPECT_LT(Flat(agent().destination(), at), 0.3f);

    // 1.6 s after it began, beyond its ringing time of 1 s.
    world().Step(1.0);
    EXPECT_TRUE(radio->gameObject().activeSelf()) << "its ringing time is over, but she is on her way";
    ASSERT_TRUE(StepUntil([&] { return !radio->gameObject().activeSelf(); }, 8)) << "she reaches it";
    EXPECT_EQ(State(), Of(Enemy_States::EatCakeStanding));
    EXPECT_EQ(memory().enemyObservedItems[ItemName::RADIO], 75.0f);
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr);
    EXPECT_TRUE(Listening());
}

TEST_F(SoundingItem, AnItemRingingOutOfHerHearingSwitchesItselfOffAfterItsTime) {
    // Far off in a corner with a range of only 3, so she never hears it and the 2 s run out: on at
    // 1.9 s, off at 2.1 s.
    EnemyObserveableItemBySound* radio = Ringer({18, 0, -18}, 3, 2);
    radio->gameObject().SetActive(true);
    world().Step(1.9);
    EXPECT_TRUE(radio->gameObject().activeSelf());
    world().Step(0.2);
    EXPECT_FALSE(radio->gameObject().activeSelf());
    EXPECT_EQ(observence->itemToObserve.get(), nullptr);

    // Switched on a second time to show that the countdown begins anew and nothing of the first
    // ring cuts it short.
    radio->gameObject().SetActive(true);
    world().Step(1.9);
    EXPECT_TRUE(radio->gameObject().activeSelf()) << "each ring lasts its full time";
}

TEST_F(ItemNoticing, AWalkToAnItemThatHerNextTaskCutsShortLeavesHerRoutineFree) {
    ASSERT_TRUE(StepUntil([&] { return State() == Of(Enemy_States::Sit); }, 8));
    // Her stay of 10 s ends while she walks to the item: she takes her next task instead.
    world().Step(9.4);
    // About 0.6 s of her stay is left, while walking 1.7 at a speed of 0.8 takes about 2 s, so the
    // stay is bound to end before she gets there.
    Planted("Cake", ItemName::CAKE, Beside(0, 1.7f));
    ASSERT_TRUE(StepUntil([&] { return navigator().enemyObservence.get() != nullptr; }, 0.4));
    ASSERT_TRUE(StepUntil([&] { return navigator().nextTask->taskName == TaskName::yawn; }, 1.0));
    // The abandoned walk has to be cleared as an arrival would clear it: the reference gone and
    // noticing on again, with the yawn below as proof that her routine carries on.
    EXPECT_EQ(navigator().enemyObservence.get(), nullptr);
    EXPECT_TRUE(Listening());
    EXPECT_TRUE(StepUntil([&] { return State() == Of(Enemy_States::Yawn); }, 15)) << "her arrival at yawn counts";
}

}  // namespace
