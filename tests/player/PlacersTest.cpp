/*
 * Checks the placers, the spots that take held items: which items fit, where they sit, what
 * applying and giving back changes, and how a level's template copy hands its settings to a placer
 * in the scene. Tests build placers and probe items in code and call the match, apply and remove
 * methods directly. The probe items write down what a placer asks of them, in order. Level placers
 * also share state through the level's list of marks, which they reach from the hub by way of the
 * level spawner. Delayed effects are checked by stepping the world clock to just before and just
 * after they are due.
 */
#include <string>
#include <vector>

#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/Constant.h"
#include "level_content/AnimationOfObject.h"
#include "platform/core/Register.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "player/PlayerScene.h"
#include "player/items/CopyUtility.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ActionBasedItemPlacer.h"
#include "player/placers/ItemPlacer.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "player/placers/LizardPlaceInBook.h"
#include "player/placers/NotificationBasedItemPlacer.h"
#include "player/placers/PlacerRecords.h"
#include "player/placers/PlayerTaskManager.h"
#include "player/props/EnvironmentInteractable.h"
#include "teacher/distraction/RedirectToMe.h"

/// A collectable that notes what a placer asks of it, so the placer's own calls can be checked
/// without the collectable's reactions.
class PlacerProbeItem : public Pranklore_5::ItemCollection {
    PL_COMPONENT(PlacerProbeItem, Pranklore_5::ItemCollection)

public:
    // Kept as text in the order of arrival, so one comparison checks the calls, their order and
    // that nothing else was called.
    std::vector<std::string> calls;

    void OnApply(Pranklore_5::ItemPlacer*) override { calls.push_back("OnApply"); }
    void OnRemovedFromPlacer(Pranklore_5::ItemPlacer*) override { calls.push_back("OnRemovedFromPlacer"); }
    using Pranklore_5::ItemCollection::PlaySound;
    // The using line above keeps the base's other PlaySound overloads visible, which this override
    // would otherwise hide.
    void PlaySound(SoundType clipType) override { calls.push_back("Sound " + platform::EnumName(clipType)); }
    // Notes the call when the routine starts, with the wait cut to three characters: to_string
    // gives 1.500000, which becomes 1.5. The wait itself is still served, so a caller that awaits
    // it sees the same delay.
    Routine Toggle_Kinmatic(bool b, float wait) override {
        calls.push_back(std::string("Kinematic ") + (b ? "true " : "false ") + std::to_string(wait).substr(0, 3));
        co_await WaitForSeconds{wait};
    }
    std::size_t Count(const std::string& call) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};
PL_REGISTER(PlacerProbeItem)

namespace {

using Pranklore_5::ActionBasedItemPlacer;
using Pranklore_5::ItemCollection;
using Pranklore_5::ItemPlacer;
using Pranklore_5::LevelBasedItemPlacer;
using Pranklore_5::LizardPlaceInBook;
using Pranklore_5::NotificationBasedItemPlacer;
using Pranklore_5::PlacementPoint;
using Pranklore_5::PlayerTask;
using Pranklore_5::PlayerTaskManager;

/// Placers and items far from the player, a task list and a built level, with the crosshair
/// scanner off so that only the test applies and removes items.
class Placers : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        scanner->Toggle_CheckingWith_View(false);
        tasks = world().CreateGameObject("Tasks")->AddComponent<PlayerTaskManager>();
        auto* spawner = world().CreateGameObject("LevelSpawner")->AddComponent<LevelSpawner>();
        level = world().CreateGameObject("Level")->AddComponent<LevelData>();
        // A level placer finds the level's marks from the hub through the spawner to the level, so
        // all links of that chain are set here.
        spawner->currentLevelObject = level;
        hub->levelSpawner = spawner;
    }

    template <typename T = ItemPlacer>
    T* Placer(const std::string& name, ItemName kind = ItemName::TABLE, Vector3 at = {-40, 0, 0}) {
        GameObject* o = Box(name, at, Vector3{1, 1, 1}, true);
        auto* placer = o->AddComponent<T>();
        placer->itemName = kind;
        // The collider is linked by hand. The covering tests read its enabled flag, and the merge
        // tests pass it on as the collider that enters.
        placer->objectCollider = o->GetComponent<platform::Collider>();
        return placer;
    }
    PlacerProbeItem* Item(ItemName kind, bool placeable = true, bool covering = false) {
        // Each new item stands 3 units further along z, so items 0.3 wide do not touch one another
        // before they are applied.
        GameObject* o = Box(platform::EnumName(kind), Vector3{-60, 0, next++ * 3.0f}, Vector3{0.3f, 0.3f, 0.3f});
        auto* item = o->AddComponent<PlacerProbeItem>();
        item->itemName = kind;
        item->isPlaceableItem = placeable;
        item->isCoveringItem = covering;
        return item;
    }
    GameObject* Marker(const std::string& name, bool active) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    Transform* PointAt(Vector3 at) {
        GameObject* o = world().CreateGameObject("Point");
        o->transform().SetPosition(at);
        return &o->transform();
    }
    /// A prank point, off until a placer switches it on; its wait keeps the teacher out of the test.
    RedirectToMe* PrankPoint(const std::string& name) {
        GameObject* o = Marker(name, false);
        auto* point = o->AddComponent<RedirectToMe>();
        point->waitTimeBeforeAction = 1000;
        return point;
    }
    // The match answers through its second argument. Starting from false means that a placer that
    // leaves it untouched counts as a refusal.
    static bool Fits(ItemPlacer& placer, ItemCollection* held) {
        bool fits = false;
        placer.CheckDependency(held, fits);
        return fits;
    }
    // Reads the flag of the point's own object, which is the one a placer switches.
    static bool On(const RedirectToMe* point) { return point->gameObject().activeSelf(); }

    PlayerTaskManager* tasks = nullptr;
    LevelData* level = nullptr;
    int next = 0;
};

// --- match ------------------------------------------------------------------------------------

TEST_F(Placers, AnEmptyOrNoneListTakesAnyHeldItemAndAListTakesItsKindsOnly) {
    struct Case {
        const char* name;
        std::vector<ItemName> dependencies;
        bool takesCake, takesSaw;
    };
    // NONE works as a wildcard wherever it stands in the list. With CAKE and NONE the saw fits as
    // well, while with CAKE alone it does not.
    const Case cases[] = {
        {"empty", {}, true, true},
        {"none", {ItemName::NONE}, true, true},
        {"cake and none", {ItemName::CAKE, ItemName::NONE}, true, true},
        {"cake", {ItemName::CAKE}, true, false},
        {"cake and oil", {ItemName::OIL, ItemName::CAKE}, true, false},
    };
    auto* cake = Item(ItemName::CAKE);
    auto* saw = Item(ItemName::SAW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* placer = Placer(c.name);
        placer->dependencyItems = c.dependencies;
        EXPECT_EQ(Fits(*placer, cake), c.takesCake);
        EXPECT_EQ(Fits(*placer, saw), c.takesSaw);
        EXPECT_FALSE(Fits(*placer, nullptr)) << "empty hands fit nothing";
        // The cake fits in all five cases, so the refusal that follows comes from this flag alone.
        placer->isInteractable = false;
        EXPECT_FALSE(Fits(*placer, cake)) << "a placer that is not interactable takes nothing";
    }
}

TEST_F(Placers, AnActionPlacerTakesEitherKindOfItsPairsEvenWhenNotInteractable) {
    auto* socket = Placer<ActionBasedItemPlacer>("Socket");
    auto* wire = Item(ItemName::WIRE);
    auto* cake = Item(ItemName::CAKE);
    EXPECT_TRUE(Fits(*socket, cake)) << "without pairs it takes any held item";
    socket->dependencyItems = {ItemName::CAKE};  // not read by the action placer's match
    // One pair of CUTTER and WIRE. Either kind has to fit by itself, since the player brings them
    // one at a time.
    ItemDependency pair;
    pair.primaryDependencyItem = ItemName::CUTTER;
    pair.secondaryDependencyItems = ItemName::WIRE;
    socket->dependencyObjects = {pair};
    // A plain placer refuses everything in this state. The action placer's match does not look at
    // the flag.
    socket->isInteractable = false;
    EXPECT_TRUE(Fits(*socket, wire));
    EXPECT_TRUE(Fits(*socket, Item(ItemName::CUTTER)));
    EXPECT_FALSE(Fits(*socket, cake));
    EXPECT_FALSE(Fits(*socket, nullptr));
}

// --- placement points -------------------------------------------------------------------------

TEST_F(Placers, TheNearestFreePointIsChosenAndTheEarlierOneOnATie) {
    auto* table = Placer("Table");
    // Points 0 and 1 lie 2 units from the origin on opposite sides. Point 2 is nearer, at 1 unit,
    // but is marked as occupied.
    table->placementPoints.resize(4);
    table->placementPoints[0].point = PointAt({0, 0, 2});
    table->placementPoints[1].point = PointAt({0, 0, -2});
    table->placementPoints[2].point = PointAt({0, 0, 1});
    table->placementPoints[2].isOccupied = true;
    // Point 3 has no transform and is never chosen.
    EXPECT_EQ(table->GetPlacementPoint({0, 0, 1}), &table->placementPoints[0]) << "the occupied nearer one is skipped";
    // From the origin, points 0 and 1 are both exactly 2 units away.
    EXPECT_EQ(table->GetPlacementPoint({0, 0, 0}), &table->placementPoints[0]) << "a tie goes to the earlier point";
    // From z -0.1, point 1 is 1.9 away and point 0 is 2.1 away, so a small step is enough to
    // change the choice.
    EXPECT_EQ(table->GetPlacementPoint({0, 0, -0.1f}), &table->placementPoints[1]);
    // After this only point 3 is not marked as occupied, and without a transform it cannot be
    // chosen, so the result is null.
    table->placementPoints[0].isOccupied = true;
    table->placementPoints[1].isOccupied = true;
    EXPECT_EQ(table->GetPlacementPoint({0, 0, 0}), nullptr) << "no free point";
}

// --- apply ------------------------------------------------------------------------------------

TEST_F(Placers, AppliedPlaceableItemsSitOnThePlacerAndOccupyTheirPointOthersOnlyJoinTheList) {
    auto* table = Placer("Table");
    table->placementPoints.resize(1);
    table->placementPoints[0].point = PointAt({-40, 0.5f, 0});
    auto* cake = Item(ItemName::CAKE, true);
    table->ApplyItem(cake, table->GetPlacementPoint({-40, 0.5f, 0}), true);
    // The item is told about the apply first and then asked for its sound. The comparison also
    // shows that the placer made no other call on it.
    EXPECT_EQ(cake->calls, (std::vector<std::string>{"OnApply", "Sound ON_APPLY_SOUND"}));
    ASSERT_EQ(table->itemsApplied.size(), 1u);
    EXPECT_EQ(cake->transform().parent(), &table->transform());
    EXPECT_EQ(cake->parentPlacer.get(), table);
    EXPECT_TRUE(table->placementPoints[0].isOccupied);
    EXPECT_EQ(table->placementPoints[0].occupancyObject.get(), cake);
    EXPECT_TRUE(table->HasItem(ItemName::CAKE));

    // The cake is already in the list, so this apply must not add it again. A second entry would
    // make the item count twice.
    table->ApplyItem(cake, nullptr, true);
    EXPECT_EQ(table->itemsApplied.size(), 1u) << "an item is listed once";

    // This item is not placeable, so it joins the applied list but is neither parented nor given a
    // point.
    auto* oil = Item(ItemName::OIL, false);
    // The point is freed by hand, so the oil is offered a free one and must still leave it alone.
    auto* free = &table->placementPoints[0];
    free->isOccupied = false;
    free->occupancyObject.Reset();
    table->ApplyItem(oil, free, true);
    EXPECT_EQ(table->itemsApplied.size(), 2u);
    EXPECT_EQ(oil->transform().parent(), nullptr) << "a used-up item stays where the hands leave it";
    EXPECT_FALSE(oil->parentPlacer);
    EXPECT_FALSE(free->isOccupied);
    EXPECT_FALSE(table->HasItem(ItemName::SAW));
}

TEST_F(Placers, TheHandsApplyRunsThePlacersOwnInteractionAndItsLists) {
    // Four texts make the hint index 2 used below a valid one.
    hud->instructionManager->SetInstructions({"zero", "one", "two", "three"});
    for (bool use : {true, false}) {
        SCOPED_TRACE(use ? "with the interaction" : "without it");
        auto* tv = Placer("TV", ItemName::TV);
        tv->hintIndex = 2;
        GameObject* sparks = Marker("Sparks", false);
        tv->objectsToEnable = {sparks};
        tv->objectsEnableTime = {0.5f};
        // The count is static and would carry over from the pass before, so each pass starts it at
        // 0.
        Constant::InstructionsCount = 0;
        // The last argument decides whether the placer's own interaction runs with the apply. With
        // it, the count becomes the hint index 2 and the sparks light after 0.5 s. Without it,
        // neither happens.
        tv->ApplyItem(Item(ItemName::CUTTER), nullptr, use);
        EXPECT_EQ(Constant::InstructionsCount, use ? 2 : 0);
        world().Step(0.6);
        EXPECT_EQ(sparks->activeSelf(), use);
    }
}

TEST_F(Placers, ATwoKindTaskCompletesOnTheSecondApplyAndIsListedOnce) {
    auto* pizza = Placer("Pizza");
    PlayerTask spices;
    spices.taskName = PlayerTaskName::PUT_SPICES_IN_PIZZA;
    // The task needs an item of each kind, so the pepper alone must leave it open.
    spices.dependencyItems = {ItemName::PEPPER, ItemName::SALT};
    // A task with no kinds at all would pass a bare check that all its kinds were applied. It is
    // here to show that it does not complete that way.
    PlayerTask empty;
    empty.taskName = PlayerTaskName::TV_BREAK;
    pizza->playerTasks = {spices, empty};

    auto* pepper = Item(ItemName::PEPPER, true, false);
    pizza->ApplyItem(pepper, nullptr, true);
    EXPECT_FALSE(pizza->playerTasks[0].isCompleted);
    EXPECT_TRUE(tasks->task.empty());
    pizza->ApplyItem(Item(ItemName::CHILLIPOWDER), nullptr, true);
    EXPECT_TRUE(tasks->task.empty()) << "a kind the task does not need changes nothing";
    pizza->ApplyItem(Item(ItemName::SALT, true, false), nullptr, true);
    EXPECT_TRUE(pizza->playerTasks[0].isCompleted);
    // A matching item after completion must not enter the task in the list a second time.
    pizza->ApplyItem(Item(ItemName::PEPPER, true, false), nullptr, true);
    EXPECT_EQ(tasks->task, (std::vector<PlayerTaskName>{PlayerTaskName::PUT_SPICES_IN_PIZZA}));
    EXPECT_FALSE(pizza->playerTasks[1].isCompleted) << "a task that needs nothing never completes";

    // Made removable so that it really leaves the applied list. The task then lacks one of its
    // kinds, yet its completion is not taken back.
    pepper->isRemovableApplier = true;
    pizza->RemoveFromPlacer(pepper, true);
    EXPECT_TRUE(pizza->playerTasks[0].isCompleted) << "a completed task stays completed";
}

TEST_F(Placers, ACoveredOrUsedOncePlacerRefusesTheNextItem) {
    auto* cake = Item(ItemName::CAKE, true, true);
    auto* saw = Item(ItemName::SAW, true, false);

    auto* stool = Placer("Stool");
    // The stool has no dependency list and would otherwise take any item, so the refusal below
    // comes from its one use being spent.
    stool->isIterative = false;
    stool->ApplyItem(saw, nullptr, true);
    EXPECT_FALSE(Fits(*stool, cake)) << "a non-iterative placer takes one item";

    auto* table = Placer("Table");
    table->ApplyItem(cake, nullptr, true);
    EXPECT_FALSE(Fits(*table, saw)) << "a covering item blocks the placer";
    EXPECT_TRUE(table->objectCollider->enabled()) << "covering alone keeps the placer visible";
    // Lifting the cover makes the placer interactable again, so the next item fits.
    table->RemoveFromPlacer(cake, true);
    EXPECT_TRUE(Fits(*table, saw)) << "removing it uncovers the placer";
}

TEST_F(Placers, AVisibilityBlockerHidesThePlacerUpToAMissingRendererAndFreesAHybridTray) {
    auto* tray = Placer("Tray");
    // A placer with a collectable on the same object is a hybrid: it takes items and can itself be
    // carried. Covering it therefore has to block both roles.
    auto* trayItem = tray->gameObject().AddComponent<ItemCollection>();
    Frames(1);  // the placer finds its collectable when it starts
    ASSERT_TRUE(tray->IsHybridNature());
    GameObject* a = world().CreateGameObject("MeshA");
    GameObject* b = world().CreateGameObject("MeshB");
    auto* meshA = a->AddComponent<platform::MeshRenderer>();
    auto* meshB = b->AddComponent<platform::MeshRenderer>();
    // The order matters: the empty reference stands between the two renderers, so the second lies
    // behind the point where the loop ends.
    tray->meshObjects = {meshA, Ref<platform::Renderer>(), meshB};

    auto* cloth = Item(ItemName::SOFA_COVER, true, true);
    // This flag goes further than covering. It also switches off the placer's collider and
    // renderers, which covering alone leaves on.
    cloth->isPlacerVisibilityBlocker = true;
    tray->ApplyItem(cloth, nullptr, true);
    EXPECT_FALSE(tray->objectCollider->enabled());
    EXPECT_FALSE(meshA->enabled());
    EXPECT_TRUE(meshB->enabled()) << "the loop ends at the missing renderer";
    EXPECT_FALSE(trayItem->isInteractable) << "a covered tray cannot be carried";

    // Taking the cloth off undoes it all: the collider and the first mesh come back, and the tray
    // can take items and be carried again.
    tray->RemoveFromPlacer(cloth, false);
    EXPECT_TRUE(tray->objectCollider->enabled());
    EXPECT_TRUE(meshA->enabled());
    EXPECT_TRUE(trayItem->isInteractable);
    EXPECT_TRUE(tray->isInteractable);
}

TEST_F(Placers, TheFirstEntryForTheKindSwitchesItsObjectsAfterTheirDelays) {
    auto* tv = Placer("TV", ItemName::TV);
    GameObject* smoke = Marker("Smoke", false);
    GameObject* sparks = Marker("Sparks", false);
    GameObject* unused = Marker("Unused", false);
    GameObject* picture = Marker("Picture", true);
    GameObject* dark = Marker("Dark", false);
    GameObject* glow = Marker("Glow", true);
    // An entry holds a label, the item kind, the objects, their delays in the same order, and
    // whether the placer is switched off on apply. Here the smoke is due after 0.5 s and the
    // sparks after 1.5 s.
    ItemBasedObjectsHandling onCutter{"cutter", ItemName::CUTTER, {smoke, sparks}, {0.5f, 1.5f}, false};
    ItemBasedObjectsHandling secondCutter{"again", ItemName::CUTTER, {unused}, {0}, false};
    tv->enable_itemBasedObjectsHandling_OnPlacement = {onCutter, secondCutter};
    tv->disble_itemBasedObjectsHandling_OnPlacement = {{"off", ItemName::CUTTER, {picture}, {1}, false}};
    tv->enable_itemBasedObjectsHandling_OnRemoval = {{"dark", ItemName::CUTTER, {dark}, {0}, false}};
    tv->disble_itemBasedObjectsHandling_OnRemoval = {{"glow", ItemName::CUTTER, {glow}, {0}, false}};

    auto* cutter = Item(ItemName::CUTTER, true, false);
    // No entry names the cake, so applying it must not start any of the delays.
    tv->ApplyItem(Item(ItemName::CAKE), nullptr, true);
    tv->ApplyItem(cutter, nullptr, true);
    // Counted from the cutter, the checks fall at 0.6 and 1.6 s. Only the smoke is due by the
    // first. The sparks at 1.5 s and the picture at 1 s are due by the second.
    world().Step(0.6);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_TRUE(picture->activeSelf());
    world().Step(1.0);
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(unused->activeSelf()) << "only the first entry of the kind runs";
    EXPECT_FALSE(dark->activeSelf());

    // The removal lists stay untouched while the cutter is applied and run only now, when it is
    // taken back.
    tv->RemoveFromPlacer(cutter, true);
    world().Step(0.1);
    EXPECT_TRUE(dark->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(Placers, AnEntryThatDisablesOnApplySwitchesThePlacerOffATenthOfASecondLater) {
    auto* vase = Placer("Vase", ItemName::VASE);
    // The entry lists no objects. Its last field alone makes the placer switch itself off.
    vase->enable_itemBasedObjectsHandling_OnPlacement = {{"flowers", ItemName::FLOWER_POT, {}, {}, true}};
    vase->ApplyItem(Item(ItemName::FLOWER_POT, true, false), nullptr, true);
    // At 0.05 s the placer must still be in use. At 0.15 s the delay of 0.1 s is over.
    world().Step(0.05);
    EXPECT_TRUE(vase->enabled());
    EXPECT_TRUE(vase->isInteractable);
    world().Step(0.1);
    EXPECT_FALSE(vase->enabled());
    EXPECT_FALSE(vase->isInteractable);
}

// --- give back --------------------------------------------------------------------------------

TEST_F(Placers, GivingBackFreesThePointsUnparentsAndSettlesOnlyWhatThePlayerDoesNotCollect) {
    struct Case {
        const char* name;
        bool removable, collecting;
    };
    // Removable belongs to the item and decides whether it leaves the applied list. Collecting is
    // an argument of the removal and says whether the player takes the item or it is knocked off.
    const Case cases[] = {
        {"removable, collected", true, true},
        {"removable, knocked off", true, false},
        {"kept, collected", false, true},
        {"kept, knocked off", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* table = Placer("Table");
        table->placementPoints.resize(2);
        table->placementPoints[0].point = PointAt({-40, 0.5f, 0});
        table->placementPoints[1].point = PointAt({-40, 0.5f, 1});
        auto* cake = Item(ItemName::CAKE, true, true);
        cake->isRemovableApplier = c.removable;
        // The item sits on the second point, so the checks below show that the removal finds the
        // item's own point and not just the first one.
        table->ApplyItem(cake, &table->placementPoints[1], true);
        // Drops the notes from the apply, so the comparison below sees the removal alone.
        cake->calls.clear();

        table->RemoveFromPlacer(cake, c.collecting);
        std::vector<std::string> expected{"OnRemovedFromPlacer"};
        // An item that is knocked off has to fall and come to rest: kinematic goes off with no
        // wait and on again with a wait of 1.5 s. A collected item gets neither call.
        if (!c.collecting) expected = {"OnRemovedFromPlacer", "Kinematic false 0.0", "Kinematic true 1.5"};
        EXPECT_EQ(cake->calls, expected);
        // An item that is not removable still counts as applied after it has left the table, so a
        // check for its kind keeps passing.
        EXPECT_EQ(table->HasItem(ItemName::CAKE), !c.removable);
        EXPECT_EQ(cake->transform().parent(), nullptr);
        // The link back to the placer has to go as well, or the item would still name a placer it
        // no longer sits on.
        EXPECT_FALSE(cake->parentPlacer);
        EXPECT_FALSE(table->placementPoints[1].isOccupied);
        EXPECT_FALSE(table->placementPoints[1].occupancyObject);
        EXPECT_TRUE(table->isInteractable) << "the cover is lifted";
    }
}

TEST_F(Placers, AnItemThatIsNotPlaceableOnlyRunsTheRemovalLists) {
    auto* pot = Placer("Pot");
    GameObject* steam = Marker("Steam", false);
    pot->enable_itemBasedObjectsHandling_OnRemoval = {{"steam", ItemName::OIL, {steam}, {0}, false}};
    auto* oil = Item(ItemName::OIL, false, false);
    // Set to show that the flag has no effect here: an item that is not placeable stays in the
    // applied list even when it is marked as removable.
    oil->isRemovableApplier = true;
    pot->ApplyItem(oil, nullptr, true);
    oil->calls.clear();
    // For a placeable item, a removal without collecting would also bring the two kinematic calls.
    // The oil gets only the removal notice.
    pot->RemoveFromPlacer(oil, false);
    world().Step(0.1);
    EXPECT_TRUE(steam->activeSelf());
    EXPECT_EQ(oil->calls, (std::vector<std::string>{"OnRemovedFromPlacer"}));
    EXPECT_TRUE(pot->HasItem(ItemName::OIL)) << "it stays applied";
}

TEST_F(Placers, GivingBackAllVisitsEachAppliedItemOnceAndKeepsTheOnesThatStay) {
    auto* tray = Placer("Tray");
    auto* cup = Item(ItemName::COFFECUP, true, false);
    auto* plate = Item(ItemName::PLATE, true, false);
    auto* glass = Item(ItemName::KITCHENGLASS, true, false);
    // The cup and the glass may leave the list. The plate between them is not marked and has to
    // stay.
    cup->isRemovableApplier = true;
    glass->isRemovableApplier = true;
    for (auto* item : {cup, plate, glass}) tray->ApplyItem(item, nullptr, true);

    // Items leave the applied list while all of them are visited. A plain index loop over the live
    // list would step past the plate once the cup in front of it is gone, which the counts of
    // exactly one below would catch.
    tray->RemoveAllPlacedItems();
    for (auto* item : {cup, plate, glass}) {
        EXPECT_EQ(item->Count("OnRemovedFromPlacer"), 1u) << item->gameObject().name();
        EXPECT_EQ(item->transform().parent(), nullptr);
    }
    ASSERT_EQ(tray->itemsApplied.size(), 1u);
    EXPECT_EQ(tray->itemsApplied[0].get(), plate);
}

// --- level placers ----------------------------------------------------------------------------

class LevelPlacers : public Placers {
protected:
    // A level placer on which glue is the prank and water spoils it. Both prank points start
    // switched off, so a point that is on was switched by the test or by an apply.
    LevelBasedItemPlacer* Prank(const std::string& name, bool main, bool critical) {
        auto* placer = Placer<LevelBasedItemPlacer>(name);
        placer->desiredItems = {ItemName::GLUE};
        placer->restricteditems = {ItemName::WATER};
        placer->isMainTask = main;
        placer->isCriticalTask = critical;
        placer->levelSucessPoint = PrankPoint(name + "Success");
        placer->levelFailPoint = PrankPoint(name + "Fail");
        return placer;
    }
};

TEST_F(LevelPlacers, ItemsSwitchThePrankPointsAndMarkTheLevel) {
    struct Case {
        const char* name;
        bool main, critical, negativeBefore, restrictedBefore, successBefore;
        ItemName applied;
        bool success, fail;
        std::vector<bool> marks;
    };
    // A desired item adds a true mark, unless a restricted one is already applied. On a main
    // placer it also opens the success point, or the fail point if the level holds a false mark. A
    // restricted item opens the fail point on a main placer only. If that placer is critical too,
    // it also switches the success point off and adds a false mark. Other kinds change nothing.
    const Case cases[] = {
        {"desired on the main placer", true, false, false, false, false, ItemName::GLUE, true, false, {true}},
        {"desired on a spoilt level", true, false, true, false, false, ItemName::GLUE, false, true, {false, true}},
        {"desired after a restricted one", true, false, false, true, false, ItemName::GLUE, false, false, {}},
        {"desired on a side placer", false, false, false, false, false, ItemName::GLUE, false, false, {true}},
        {"restricted on a critical placer", true, true, false, false, true, ItemName::WATER, false, true, {false}},
        {"restricted on a main placer", true, false, false, false, true, ItemName::WATER, true, true, {}},
        {"restricted on a side placer", false, true, false, false, true, ItemName::WATER, true, false, {}},
        {"another kind", true, true, false, false, false, ItemName::CAKE, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one level, so the marks of the case before have to go first.
        level->favourablePoints.clear();
        if (c.negativeBefore) level->AddToFavourablePoints(false);
        auto* bed = Prank("Bed", c.main, c.critical);
        // Switched on beforehand to tell a restricted item that turns the success point off from
        // one that leaves it alone.
        if (c.successBefore) bed->levelSucessPoint->gameObject().SetActive(true);
        // The water goes straight into the applied list, so the placer finds it there without the
        // points and marks that applying it would set.
        if (c.restrictedBefore) bed->itemsApplied.emplace_back(Item(ItemName::WATER));
        bed->ApplyItem(Item(c.applied, true, false), nullptr, true);
        EXPECT_EQ(On(bed->levelSucessPoint.get()), c.success);
        EXPECT_EQ(On(bed->levelFailPoint.get()), c.fail);
        EXPECT_EQ(level->favourablePoints, c.marks);
    }
}

TEST_F(LevelPlacers, ARestrictedItemOnACriticalPlacerTurnsTheMainPrankToItsFailPoint) {
    // The two placers know nothing of each other. The false mark that the sofa leaves in the
    // shared level is what turns the chair's glue to the fail point.
    auto* sofa = Prank("Sofa", true, true);
    auto* chair = Prank("Chair", true, false);
    sofa->ApplyItem(Item(ItemName::WATER, true, false), nullptr, true);
    ASSERT_TRUE(level->HasNegativeScenario());
    chair->ApplyItem(Item(ItemName::GLUE, true, false), nullptr, true);
    EXPECT_TRUE(On(chair->levelFailPoint.get()));
    EXPECT_FALSE(On(chair->levelSucessPoint.get()));
}

TEST_F(LevelPlacers, OnlySidePlacersTakeTheirMarksBackAndPointsStayOn) {
    for (bool main : {true, false}) {
        SCOPED_TRACE(main ? "main" : "side");
        // The level starts with a false mark, so on the main placer the glue opens the fail point
        // and not the success point.
        level->favourablePoints = {false};
        auto* shelf = Prank("Shelf", main, false);
        auto* glue = Item(ItemName::GLUE, true, false);
        auto* water = Item(ItemName::WATER, true, false);
        shelf->ApplyItem(glue, nullptr, true);
        shelf->RemoveFromPlacer(glue, true);
        // The water was never applied, yet giving it back still removes a false mark from a side
        // placer. Together with the true mark taken back for the glue, this empties the list,
        // while the main placer keeps both marks.
        shelf->RemoveFromPlacer(water, true);
        EXPECT_EQ(level->favourablePoints, main ? (std::vector<bool>{false, true}) : std::vector<bool>{});
        EXPECT_EQ(On(shelf->levelFailPoint.get()), main) << "a switched point stays on";
    }
}

TEST_F(LevelPlacers, WithoutABuiltLevelADesiredItemStillOpensTheSuccessPoint) {
    // The bed has to work with a spawner that holds no level, so there is nowhere to put marks and
    // only the points can show the result.
    hub->levelSpawner->currentLevelObject.Reset();
    auto* bed = Prank("Bed", true, true);
    bed->ApplyItem(Item(ItemName::GLUE, true, false), nullptr, true);
    EXPECT_TRUE(On(bed->levelSucessPoint.get()));
    bed->ApplyItem(Item(ItemName::WATER, true, false), nullptr, true);
    EXPECT_TRUE(On(bed->levelFailPoint.get()));
    // Now the spawner is gone as well. Nothing is checked after the last apply, so the test passes
    // if that call gets through without the chain to the level.
    hub->levelSpawner.Reset();
    Prank("Desk", true, false)->ApplyItem(Item(ItemName::GLUE, true, false), nullptr, true);
}

TEST_F(LevelPlacers, TheBookTurnsAndThenTakesTheLizardLikeALevelPlacer) {
    GameObject* o = Box("Book", {-40, 0, 0}, {1, 1, 1}, true);
    auto* turn = o->AddComponent<AnimationOfObject>();
    // The animation starts switched off, so finding it on later shows that the book started it.
    turn->SetEnabled(false);
    auto* book = o->AddComponent<LizardPlaceInBook>();
    // Nothing here sets this flag, so a new book is a main placer from the start. That is why the
    // lizard opens the success point below.
    EXPECT_TRUE(book->isMainTask);
    book->desiredItems = {ItemName::LIZARD};
    book->levelSucessPoint = PrankPoint("BookSuccess");
    book->ApplyItem(Item(ItemName::LIZARD, true, false), nullptr, true);
    EXPECT_TRUE(turn->enabled());
    EXPECT_TRUE(On(book->levelSucessPoint.get()));
    EXPECT_EQ(level->favourablePoints, std::vector<bool>{true});
}

// --- action placers ---------------------------------------------------------------------------

class ActionPlacers : public Placers {
protected:
    void SetUp() override {
        Placers::SetUp();
        socket = Placer<ActionBasedItemPlacer>("Socket", ItemName::WIRE);
        // With this off, a completed pair also takes the socket out of use, which the first test
        // below checks.
        socket->isIterative = false;
        shown = Marker("Sparks", false);
        hidden = Marker("Lamp", true);
        // One pair: the cutter comes first, the wire second, and gloves protect the player. Once
        // the pair is complete, the sparks have no delay, the lamp goes out after 0.5 s and the
        // shock comes after 1 s.
        ItemDependency shock;
        shock.primaryDependencyItem = ItemName::CUTTER;
        shock.secondaryDependencyItems = ItemName::WIRE;
        shock.playerPropDependency = ItemName::GLOVES;
        shock.changeInPlayerState = PlayerState::ELECTRIC_SHOCK;
        shock.waitBeforeStateChange = 1;
        shock.changedStateObjects = {&shown->transform()};
        shock.R_changeStateObjects_Hide = {&hidden->transform()};
        shock.timeForRchangedStateObjects_Hide = {0.5f};
        socket->dependencyObjects = {shock};
        // Switched by the socket's own interaction and not by the pair, so it shows whether that
        // interaction ran.
        afterUse = Marker("AfterUse", false);
        socket->objectsToEnable = {afterUse};
        socket->objectsEnableTime = {0};
    }
    // Marks the gloves as worn and first adds an entry if the player has none.
    void WearGloves() {
        DummyItem* gloves = player->itemsHolder->GetItemByItemName(ItemName::GLOVES);
        if (!gloves) {
            player->itemsHolder->handItems.push_back(DummyItem{"Gloves", ItemName::GLOVES, {}, false});
            // Has to point at the stored entry. The temporary that was pushed is gone, and setting
            // the flag there would have no effect.
            gloves = &player->itemsHolder->handItems.back();
        }
        gloves->IsObjectEquipped = true;
    }

    ActionBasedItemPlacer* socket = nullptr;
    GameObject* shown = nullptr;
    GameObject* hidden = nullptr;
    GameObject* afterUse = nullptr;
};

TEST_F(ActionPlacers, TheSecondKindBeforeTheFirstChangesNothingAndTheFirstThenShocksThePlayer) {
    socket->ApplyItem(Item(ItemName::WIRE, true, false), nullptr, true);
    // Longer than the wait of 1 s, so a shock started by the wire alone would have shown by now.
    world().Step(1.5);
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(afterUse->activeSelf()) << "the action placer's own interaction does not run";
    EXPECT_TRUE(socket->objectCollider->enabled());

    // The wire is still in the applied list, so the cutter completes the pair at once and no
    // second wire is needed.
    socket->ApplyItem(Item(ItemName::CUTTER, true, false), nullptr, true);
    EXPECT_TRUE(shown->activeSelf()) << "without delays the objects switch at once";
    EXPECT_TRUE(afterUse->activeSelf());
    EXPECT_FALSE(socket->isInteractable);
    EXPECT_FALSE(socket->objectCollider->enabled());
    // At 0.6 s the lamp's 0.5 s are over but the shock's 1 s are not. The next check, at 1.1 s,
    // finds the player shocked.
    world().Step(0.6);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    world().Step(0.5);
    EXPECT_EQ(player->playerState(), PlayerState::ELECTRIC_SHOCK);
}

TEST_F(ActionPlacers, ThePrimaryKindAloneWaitsForItsPartner) {
    socket->ApplyItem(Item(ItemName::CUTTER, true, false), nullptr, true);
    world().Step(1.5);
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    // The wait starts with the item that completes the pair. The 1.5 s that passed since the
    // cutter do not count towards it.
    socket->ApplyItem(Item(ItemName::WIRE, true, false), nullptr, true);
    world().Step(1.1);
    EXPECT_EQ(player->playerState(), PlayerState::ELECTRIC_SHOCK);
}

TEST_F(ActionPlacers, WornGlovesSpareThePlayerButTheObjectsStillSwitch) {
    WearGloves();
    GameObject* r = world().CreateGameObject("SocketMesh");
    auto* mesh = r->AddComponent<platform::MeshRenderer>();
    // The socket's own mesh and a second interactable on the same object are added to show that
    // both are switched off once the pair is done.
    socket->selfMeshes = {mesh};
    socket->DisableSelfAppearance = true;
    auto* prop = socket->gameObject().AddComponent<Pranklore_5::EnvironmentInteractable>();
    socket->ApplyItem(Item(ItemName::WIRE, true, false), nullptr, true);
    socket->ApplyItem(Item(ItemName::CUTTER, true, false), nullptr, true);
    // Twice the wait for the shock, so a normal state here means that the gloves prevented it and
    // not that it is still to come.
    world().Step(2);
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(mesh->enabled());
    EXPECT_FALSE(prop->enabled());
}

TEST_F(ActionPlacers, APairWithoutASecondKindCompletesOnItsFirstItemPastAPairStillWaitingForItsFirst) {
    // Without a second kind, the cutter alone is enough to complete this pair.
    socket->dependencyObjects[0].secondaryDependencyItems = ItemName::NONE;
    socket->dependencyObjects[0].changeInPlayerState = PlayerState::EXPLOSION;
    socket->dependencyObjects[0].waitBeforeStateChange = 0;
    ItemDependency sawFirst;
    sawFirst.primaryDependencyItem = ItemName::SAW;
    sawFirst.secondaryDependencyItems = ItemName::CUTTER;
    sawFirst.changeInPlayerState = PlayerState::LIZZARDBITTEN;
    // Goes in front, so the search meets it first. The cutter is this pair's second kind, but its
    // saw has not been applied, so the search must go on to the pair behind it. The two pairs lead
    // to different states, which shows the one that completed.
    socket->dependencyObjects.insert(socket->dependencyObjects.begin(), sawFirst);
    socket->ApplyItem(Item(ItemName::CUTTER, true, false), nullptr, true);
    world().Step(0.1);
    EXPECT_EQ(player->playerState(), PlayerState::EXPLOSION);
}

// --- the notification tray --------------------------------------------------------------------

TEST_F(Placers, AHybridTrayTakesItemsOnlyWhileItStandsOnAListedPlacer) {
    auto* tray = Placer<NotificationBasedItemPlacer>("Tray", ItemName::PLATE);
    // The collectable makes the tray a hybrid, one that can be carried and set down on other
    // placers.
    tray->gameObject().AddComponent<ItemCollection>();
    tray->desiredPlacersForNotification = {ItemName::TABLE};
    auto* table = Placer("Table", ItemName::TABLE);
    auto* sofa = Placer("Sofa", ItemName::SOFA);
    auto* cake = Item(ItemName::CAKE);
    EXPECT_FALSE(Fits(*tray, cake));
    // Tells the tray which placer it now stands on. The same call with false, further down, takes
    // it off again.
    tray->CheckForPlacer(sofa, true);
    EXPECT_FALSE(Fits(*tray, cake)) << "a placer of an unlisted kind";
    tray->CheckForPlacer(table, true);
    EXPECT_TRUE(Fits(*tray, cake));
    EXPECT_FALSE(Fits(*tray, nullptr));
    // The tray still stands on the table here, so this refusal comes from the flag. It is set back
    // before the tray is taken off, to keep the two reasons apart.
    tray->isInteractable = false;
    EXPECT_FALSE(Fits(*tray, cake));
    tray->isInteractable = true;
    tray->CheckForPlacer(table, false);
    EXPECT_FALSE(Fits(*tray, cake)) << "taken off the table";
}

// --- template merge ---------------------------------------------------------------------------

class PlacerMerge : public Placers {
protected:
    // Builds a level's template copy. It stands 30 units from the scene placers, so the two do not
    // overlap and a test decides when they meet.
    template <typename T>
    T* Copy(const std::string& name, ItemName kind) {
        auto* copy = Placer<T>(name, kind, {-40, 0, 30});
        copy->isLevelObject = true;
        return copy;
    }
    // Calls the scene placer's trigger handler directly with the copy's collider, so no physics
    // step is needed.
    static void Touch(ItemPlacer& scene, ItemPlacer& copy) { scene.OnTriggerEnter(*copy.objectCollider); }
};

TEST_F(PlacerMerge, ASceneTableTakesTheCopysListsAndTheCopyIsSwitchedOff) {
    struct Case {
        const char* name;
        bool hasCopyUtility, copyAll, copyPlacement;
        bool placementCopied;
    };
    // The copy settings hold back only the two placement lists. Either flag lets both of them
    // through, and a copy without settings hands over everything checked here. The other lists,
    // the points, the tasks and the hint come across in all four cases.
    const Case cases[] = {
        {"no copy settings", false, false, false, true},
        {"copy all", true, true, false, true},
        {"placement lists only", true, false, true, true},
        {"neither", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* table = Placer("Table", ItemName::TABLE);
        auto* copy = Copy<ItemPlacer>("TableCopy", ItemName::TABLE);
        if (c.hasCopyUtility) {
            auto* settings = copy->gameObject().AddComponent<CopyUtility>();
            settings->isCopyAll = c.copyAll;
            settings->isCopyOnPlacementEnableHandling = c.copyPlacement;
        }
        copy->dependencyItems = {ItemName::CAKE};
        copy->placementPoints.resize(2);
        copy->playerTasks.resize(1);
        copy->hintIndex = 4;
        copy->enable_itemBasedObjectsHandling_OnPlacement = {{"on", ItemName::CAKE, {}, {}, false}};
        copy->disble_itemBasedObjectsHandling_OnPlacement = {{"off", ItemName::CAKE, {}, {}, false}};
        copy->enable_itemBasedObjectsHandling_OnRemoval = {{"r on", ItemName::CAKE, {}, {}, false}};
        copy->disble_itemBasedObjectsHandling_OnRemoval = {{"r off", ItemName::CAKE, {}, {}, false}};
        Touch(*table, *copy);
        EXPECT_FALSE(copy->gameObject().activeSelf());
        // Although it is switched off, the copy keeps a reference to the placer that took its
        // settings.
        EXPECT_EQ(copy->referringGameObject.get(), &table->transform());
        EXPECT_EQ(table->hintIndex, 4);
        EXPECT_EQ(table->dependencyItems, std::vector<ItemName>{ItemName::CAKE});
        EXPECT_EQ(table->placementPoints.size(), 2u);
        EXPECT_EQ(table->playerTasks.size(), 1u);
        EXPECT_EQ(table->enable_itemBasedObjectsHandling_OnRemoval.size(), 1u);
        EXPECT_EQ(table->disble_itemBasedObjectsHandling_OnRemoval.size(), 1u);
        EXPECT_EQ(table->enable_itemBasedObjectsHandling_OnPlacement.size(), c.placementCopied ? 1u : 0u);
        EXPECT_EQ(table->disble_itemBasedObjectsHandling_OnPlacement.size(), c.placementCopied ? 1u : 0u);
    }
}

TEST_F(PlacerMerge, ACopyOverlappingTheSceneTableHandsOverWhenItAppears) {
    auto* table = Placer("Table", ItemName::TABLE);
    GameObject* o = world().CreateGameObject("TableCopy");
    // Kept inactive while it is built, so its kind, flag and list are set before it can meet the
    // table. Switching it on is what starts the hand-over, this time through the world's own
    // trigger and not through Touch.
    o->SetActive(false);
    // Only 0.2 units from the table's centre, so the two volumes overlap from the first frame.
    o->transform().SetPosition({-40, 0, 0.2f});
    o->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
    auto* copy = o->AddComponent<ItemPlacer>();
    copy->itemName = ItemName::TABLE;
    copy->isLevelObject = true;
    copy->dependencyItems = {ItemName::SAW};
    o->SetActive(true);
    Frames(3);
    EXPECT_EQ(table->dependencyItems, std::vector<ItemName>{ItemName::SAW});
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(PlacerMerge, CopiesAndTouchingScenePlacersTakeNothing) {
    // A hand-over needs a scene placer that receives and a level copy that enters. The first half
    // of the test breaks the first condition, the second half the other.
    auto* copy = Copy<ItemPlacer>("Copy", ItemName::TABLE);
    auto* other = Copy<ItemPlacer>("OtherCopy", ItemName::TABLE);
    other->dependencyItems = {ItemName::SAW};
    Touch(*copy, *other);
    EXPECT_TRUE(copy->dependencyItems.empty()) << "a level copy takes nothing";
    EXPECT_TRUE(other->gameObject().activeSelf());

    auto* table = Placer("Table", ItemName::TABLE);
    auto* tray = Placer("Tray", ItemName::TABLE);
    tray->dependencyItems = {ItemName::CAKE};
    Touch(*table, *tray);
    EXPECT_TRUE(table->dependencyItems.empty()) << "a tray set on a table is no template";
    EXPECT_TRUE(tray->gameObject().activeSelf());
}

// Whether the scene placer can be carried follows the template, so the test covers both
// directions.
TEST_F(PlacerMerge, AHybridCopyGivesTheScenePlacerACollectableAndAPlainOneTakesItsCollectableAway) {
    auto* stand = Placer("Stand", ItemName::TABLE);
    auto* hybridCopy = Copy<ItemPlacer>("HybridCopy", ItemName::TABLE);
    hybridCopy->gameObject().AddComponent<ItemCollection>();
    Touch(*stand, *hybridCopy);
    EXPECT_NE(stand->GetComponent<ItemCollection>(), nullptr);
    EXPECT_FALSE(hybridCopy->gameObject().activeSelf());

    auto* tray = Placer("Tray", ItemName::TABLE);
    auto* own = tray->gameObject().AddComponent<ItemCollection>();
    Touch(*tray, *Copy<ItemPlacer>("PlainCopy", ItemName::TABLE));
    // The component itself stays on the tray. Only its interactable flag goes off, which is enough
    // to stop the tray from being carried.
    EXPECT_FALSE(own->isInteractable);
}

TEST_F(PlacerMerge, ALevelPlacerTakesThePrankOfACopyOfItsKindOnly) {
    auto* bed = Placer<LevelBasedItemPlacer>("Bed", ItemName::SOFA);
    bed->isMainTask = true;
    // Its kind differs from the bed's, so nothing is taken and the copy stays active.
    auto* stranger = Copy<LevelBasedItemPlacer>("TableCopy", ItemName::TABLE);
    stranger->desiredItems = {ItemName::CAKE};
    Touch(*bed, *stranger);
    EXPECT_TRUE(bed->desiredItems.empty());
    EXPECT_TRUE(stranger->gameObject().activeSelf());

    auto* copy = Copy<LevelBasedItemPlacer>("BedCopy", ItemName::SOFA);
    copy->desiredItems = {ItemName::GLUE};
    copy->restricteditems = {ItemName::WATER};
    copy->isCriticalTask = true;
    // The opposite of the bed's value, so the check below would notice if the flag were copied.
    copy->isMainTask = false;
    copy->levelSucessPoint = PrankPoint("Success");
    copy->levelFailPoint = PrankPoint("Fail");
    copy->dependencyItems = {ItemName::GLUE, ItemName::WATER};
    copy->gameObject().AddComponent<ItemCollection>();  // read by the plain placers' merge only
    Touch(*bed, *copy);
    EXPECT_EQ(bed->desiredItems, std::vector<ItemName>{ItemName::GLUE});
    EXPECT_EQ(bed->restricteditems, std::vector<ItemName>{ItemName::WATER});
    EXPECT_TRUE(bed->isCriticalTask);
    EXPECT_TRUE(bed->isMainTask) << "the main flag stays the scene's";
    // Both placers now refer to the same point objects. The points stand on objects of their own,
    // so they are not switched off along with the copy.
    EXPECT_EQ(bed->levelSucessPoint.get(), copy->levelSucessPoint.get());
    EXPECT_EQ(bed->levelFailPoint.get(), copy->levelFailPoint.get());
    EXPECT_EQ(bed->dependencyItems.size(), 2u);
    EXPECT_EQ(bed->GetComponent<ItemCollection>(), nullptr);
    EXPECT_FALSE(copy->gameObject().activeSelf());
}

TEST_F(PlacerMerge, AnActionPlacerKeepsItsOwnPairs) {
    auto* socket = Placer<ActionBasedItemPlacer>("Socket", ItemName::WIRE);
    ItemDependency own;
    own.primaryDependencyItem = ItemName::CUTTER;
    socket->dependencyObjects = {own};
    auto* copy = Copy<ActionBasedItemPlacer>("SocketCopy", ItemName::WIRE);
    copy->DisableSelfAppearance = true;
    copy->desiredItems = {ItemName::CUTTER};
    // Two pairs against the socket's one, so a size of 1 afterwards shows that the pairs were left
    // alone while the desired items and the appearance flag came across.
    copy->dependencyObjects = {own, own};
    Touch(*socket, *copy);
    EXPECT_TRUE(socket->DisableSelfAppearance);
    EXPECT_EQ(socket->desiredItems, std::vector<ItemName>{ItemName::CUTTER});
    EXPECT_EQ(socket->dependencyObjects.size(), 1u);
    EXPECT_FALSE(copy->gameObject().activeSelf());
}

TEST_F(PlacerMerge, ATrayTakesTheListedPlacersAndTheLevelFlagOfItsCopy) {
    auto* tray = Placer<NotificationBasedItemPlacer>("Tray", ItemName::PLATE);
    auto* copy = Copy<NotificationBasedItemPlacer>("TrayCopy", ItemName::PLATE);
    copy->desiredPlacersForNotification = {ItemName::TABLE};
    copy->desiredItems = {ItemName::CAKE};
    Touch(*tray, *copy);
    EXPECT_EQ(tray->desiredPlacersForNotification, std::vector<ItemName>{ItemName::TABLE});
    EXPECT_EQ(tray->desiredItems, std::vector<ItemName>{ItemName::CAKE});
    // Here the level flag is taken over too, so the scene's tray counts as a level object from now
    // on.
    EXPECT_TRUE(tray->isLevelObject);
    EXPECT_FALSE(copy->gameObject().activeSelf());
}

}  // namespace
