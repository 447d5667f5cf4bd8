/*
 * Checks what the crosshair scan finds ahead of the pupil and how it ties that target to the
 * interact button. A test places objects at known distances and angles, turns the view, lets a
 * scan pass and reads the target's flag, the HUD's focus, the button's state and the number of
 * bound listeners. The listener count matters most: a target must be bound once and released
 * before or as the next one takes over. The later tests repeat this with the match's own screens
 * and scanner, chosen by the static game type, and press the button on perk pickups.
 */
#include <string>
#include <vector>

#include "game_core/state/CentralVariables.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "player/PlayerScene.h"
#include "game_core/state/PreferenceManager.h"
#include "player/doors/DoorManual.h"
#include "player/energy/PerkCollectible.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemHitReaction.h"
#include "player/placers/ItemPlacer.h"
#include "player/props/EnvironmentInteractable.h"
#include "player/pupil/PlayerController.h"
#include "support/TestWorld.h"
#include "teacher/chase/NeighbourController.h"

namespace {

using Pranklore_5::EnvironmentInteractable;
using Pranklore_5::InteractableItem;
using Pranklore_5::ItemCollection;
using Pranklore_5::ItemPlacer;

/// The pupil on a floor, looking along +Z at head height, with empty hands and an interact
/// button that starts out not pressable.
class Crosshair : public PlayerScene {
protected:
    // The order matters: the floor is there before the pupil is placed on it, and the hub gets its
    // inventory before any time passes. The button is switched off last, so that a test finding it
    // pressable knows a scan has done it.
    void SetUp() override {
        PlayerScene::SetUp();
        FloorUnderPlayer(0);
        PlacePlayer(Vector3{6.7f, 0.05f, 10.8f});
        inventory = world().CreateGameObject("Inventory")->AddComponent<InventoryManager>();
        hub->inventoryManager = inventory;
        world().Step(0.2);
        InteractButton().interactable = false;
    }

    // Read afresh on each call, because some tests move the player between cases.
    Vector3 Eye() { return look->transform().position(); }
    /// An object with a 0.6 box `distance` ahead of the eye and `side` to the right.
    GameObject* Ahead(const std::string& name, float distance, float side = 0, const char* layer = "interactable") {
        // The offsets run along the world's axes and not along the view: ahead means +Z even after
        // a Turn, so objects stay put while the view swings over them.
        GameObject* o = Box(name, Eye() + Vector3{side, 0, distance}, Vector3{0.6f, 0.6f, 0.6f});
        o->SetLayer(LayerMask::NameToLayer(layer));
        return o;
    }
    template <typename T>
    T* ItemAhead(const std::string& name, float distance, float side = 0, const char* layer = "interactable") {
        return Ahead(name, distance, side, layer)->AddComponent<T>();
    }
    /// A carried item: out of sight, as the hands keep it.
    ItemCollection* Hold(ItemName kind, bool throwable = false) {
        // Each call makes a new object and replaces the current item; the former one stays in the
        // world, inactive. This lets a test change what is held without running the real pickup or
        // drop.
        GameObject* o = world().CreateGameObject(std::string("Held ") + platform::EnumName(kind));
        auto* item = o->AddComponent<ItemCollection>();
        item->itemName = kind;
        // The throw tests give the egg this component and leave the plate without it, so the two
        // differ in more than their kind.
        if (throwable) o->AddComponent<ItemHitReaction>();
        o->SetActive(false);
        inventory->currentItem = item;
        return item;
    }
    // 0.1 s is enough for the running scan loop to look at least once, so a change of view or held
    // item shows up after one call.
    void Scan() { world().Step(0.1); }
    // Sets the angle outright and does not add to it: Turn(-22) followed by Turn(22) swings the
    // view by 44 degrees.
    void Turn(float yaw) { Pivot().SetRotation(Quat::Euler(0, yaw, 0)); }
    bool Focused() { return hud->isCrossHairFocused; }
    bool Pressable() { return InteractButton().interactable; }
    // Events pile up over a test, so callers compare with a count taken beforehand and not with
    // zero.
    std::size_t DesignEvents(const std::string& id) {
        std::size_t n = 0;
        for (const auto& e : events()) n += e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id;
        return n;
    }

    InventoryManager* inventory = nullptr;
};

TEST_F(Crosshair, FacingAPickableWithinReachMakesTheButtonPressableWithinOneScan) {
    struct Case {
        const char* what;
        float distance;
        const char* layer;
        bool found;
    };
    // The distance is to the centre of a box 0.6 wide, so its near face is 0.3 closer: 2.2 is in
    // reach and 3.3 is not. The last ball, with its face at 1.7, is well within reach, so only its
    // layer can keep it from being found.
    const Case cases[] = {
        {"within reach", 2.5f, "interactable", true},
        {"beyond 3 units", 3.6f, "interactable", false},
        {"on a layer outside the mask", 2.0f, "DummyItems", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Turn(90);  // each case looks along its own lane, toward +X
        auto* ball = Box("Ball", Eye() + Vector3{c.distance, 0, 0}, Vector3{0.6f, 0.6f, 0.6f})
                         ->AddComponent<ItemCollection>();
        ball->gameObject().SetLayer(LayerMask::NameToLayer(c.layer));
        ball->hasToolTip = true;
        ball->toolTipTex = "A ball";
        Scan();
        EXPECT_EQ(Pressable(), c.found);
        EXPECT_EQ(Focused(), c.found);
        EXPECT_EQ(ball->isDetected, c.found);
        EXPECT_EQ(TargetListeners(), c.found ? 1u : 0u);
        if (c.found) {
            // The description is read a further 1.1 s later, so the text has had time to appear in
            // full.
            world().Step(1.1);
            EXPECT_EQ(Object("HUD/DescriptionBox/DescriptionText")->GetComponent<platform::Text>()->text, "A ball");
            // From +90 to -90 the view swings right round, and the next scan must undo everything
            // the find had set, down to the observed point going back to zero.
            Turn(-90);  // into empty space
            Scan();
            EXPECT_FALSE(Pressable());
            EXPECT_FALSE(Focused());
            EXPECT_FALSE(ball->isDetected);
            EXPECT_EQ(TargetListeners(), 0u);
            EXPECT_FALSE(Shown("HUD/DescriptionBox"));
            EXPECT_EQ(scanner->observingPoint, Vector3(0.0f));
        }
        // The ball is removed and the pupil moved 20 along Z, so the next case, which looks along
        // X again, has a lane of its own with nothing left over in it.
        platform::Destroy(&ball->gameObject());
        player->transform().SetPosition(PlayerPosition() + Vector3{0, 0, 20});
        Frames(2);
    }
}

TEST_F(Crosshair, PressingTheButtonRunsTheTargetsInteraction) {
    // The click goes through the real button, so this covers the whole way from the scan's binding
    // to the target's interaction, seen by the lamp switching on its light.
    auto* lamp = ItemAhead<EnvironmentInteractable>("Lamp", 2);
    GameObject* light = world().CreateGameObject("Light");
    light->SetActive(false);
    lamp->objectsToEnable = {light};
    lamp->objectsEnableTime = {0};
    Scan();
    InteractButton().Click();
    // The light's delay is 0, and two frames give the timed list its chance to run.
    Frames(2);
    EXPECT_TRUE(light->activeSelf());
}

// Being hit and being offered are separate: the scanner still records the object under view, but
// the button, the focus and the listeners stay untouched.
TEST_F(Crosshair, AnItemThatCannotBeUsedIsHitButNeverBound) {
    auto* broken = ItemAhead<ItemCollection>("Broken", 2);
    broken->isInteractable = false;
    Scan();
    EXPECT_EQ(scanner->objectUnderView.get(), &broken->gameObject());
    EXPECT_FALSE(Focused());
    EXPECT_FALSE(Pressable());
    EXPECT_EQ(TargetListeners(), 0u);
}

TEST_F(Crosshair, MovingStraightFromOneItemToAnotherSwapsTheBindingInOneScan) {
    // With a side offset of 0.8 at a distance of 2, the angle to each item is atan(0.8 / 2), about
    // 21.8 degrees. That is why the view is turned by 22 either way.
    auto* left = ItemAhead<ItemCollection>("Left", 2, -0.8f);
    auto* right = ItemAhead<ItemCollection>("Right", 2, 0.8f);
    Turn(-22);
    Scan();
    ASSERT_TRUE(left->isDetected);
    Turn(22);
    Scan();
    EXPECT_FALSE(left->isDetected);
    EXPECT_TRUE(right->isDetected);
    // One listener, not two: the left item's is taken off in the same scan that adds the right
    // item's. Otherwise one press would set off both.
    EXPECT_EQ(TargetListeners(), 1u);
}

TEST_F(Crosshair, APlacerIsOfferedOnlyForAHeldItemItTakes) {
    auto* table = ItemAhead<ItemPlacer>("Table", 2);
    table->dependencyItems = {ItemName::CAKE};
    int applied = 0;
    // Counts runs of the button's fallback event, which must stay at zero when the held item is
    // really applied.
    hud->buttonEvent.AddListener([&] { ++applied; });
    struct Case {
        const char* what;
        ItemName held;  // NONE: empty hands
        bool matched;
    };
    // The matching item comes first, so the later cases also show that an earlier match is
    // withdrawn once the held item no longer fits.
    const Case cases[] = {{"the cake", ItemName::CAKE, true},
                          {"a tomato", ItemName::TOMATO, false},
                          {"empty hands", ItemName::NONE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.held == ItemName::NONE) inventory->currentItem.Reset();
        else Hold(c.held);
        Scan();
        EXPECT_EQ(scanner->IsPlacerMatched, c.matched);
        EXPECT_EQ(Focused(), c.matched);
        EXPECT_EQ(Pressable(), c.matched);
        // The placer is remembered in each case, even with empty hands; only IsPlacerMatched tells
        // whether it would take what is held.
        EXPECT_EQ(scanner->itemPlacer.get(), table);
    }
    ItemCollection* cake = Hold(ItemName::CAKE);
    Scan();
    InteractButton().Click();
    // The exact count is checked, so a click that applied the cake twice would fail here.
    EXPECT_EQ(cake->reusabilityCount, 9) << "the HUD's apply handler runs: the hands apply the cake";
    EXPECT_EQ(applied, 0) << "the button's fallback does not run";
    // A matched placer adds no target listener of its own; the press is handled by the HUD.
    EXPECT_EQ(TargetListeners(), 0u);

    table->isInteractable = false;
    Scan();
    EXPECT_FALSE(scanner->IsPlacerMatched) << "a placer that cannot be used takes nothing";
}

TEST_F(Crosshair, ATrayThatTakesTheHeldItemIsNotOfferedForCollecting) {
    // One object is both something to collect and a place to put things, and what the hands hold
    // decides which role the crosshair offers.
    GameObject* trayObject = Ahead("Tray", 2);
    auto* trayItem = trayObject->AddComponent<ItemCollection>();
    auto* trayPlacer = trayObject->AddComponent<ItemPlacer>();
    trayPlacer->dependencyItems = {ItemName::PLATE};
    // The placer needs a frame to find the item beside it. The check that follows makes sure of
    // this link, on which the rest of the test depends.
    Frames(1);
    ASSERT_EQ(trayPlacer->itemBehaviour.get(), trayItem);

    Scan();
    EXPECT_TRUE(trayItem->isDetected) << "empty hands: the tray itself is offered";
    EXPECT_EQ(TargetListeners(), 1u);

    // The tray was bound as a collectable a moment ago. Now that role must be given up, reference
    // and listener both, or a press could pick up the tray and put the plate on it as well.
    Hold(ItemName::PLATE);
    Scan();
    EXPECT_TRUE(scanner->IsPlacerMatched);
    EXPECT_EQ(scanner->interactableItem.get(), nullptr);
    EXPECT_EQ(TargetListeners(), 0u) << "only the HUD's apply handler is left";
    EXPECT_TRUE(Pressable());
    EXPECT_TRUE(Focused());
}

TEST_F(Crosshair, LookingFromOneDoorToAnotherReleasesTheFirstBeforeBindingTheSecond) {
    // The script sits on the parent while the box that the scan hits is a child on the Door layer,
    // so the scanner must go up from the hit object to find the door.
    auto makeDoor = [&](const std::string& name, float side) {
        GameObject* door = world().CreateGameObject(name);
        auto* manual = door->AddComponent<DoorManual>();
        GameObject* leaf = Ahead(name + "Leaf", 2, side, "Door");
        leaf->transform().SetParent(&door->transform());
        return manual;
    };
    DoorManual* kitchen = makeDoor("Kitchen", -0.8f);
    DoorManual* hall = makeDoor("Hall", 0.8f);
    Turn(-22);
    Scan();
    EXPECT_TRUE(kitchen->isDetected);
    EXPECT_TRUE(Pressable());
    EXPECT_TRUE(Focused());
    // Straight from one door to the other with no empty scan in between, so the release of the
    // first has to come from finding the second. One listener remains.
    Turn(22);
    Scan();
    EXPECT_FALSE(kitchen->isDetected);
    EXPECT_TRUE(hall->isDetected);
    EXPECT_EQ(TargetListeners(), 1u);
    // Away from both doors: the last one is let go without another target taking its place.
    Turn(180);
    Scan();
    EXPECT_FALSE(hall->isDetected);
    EXPECT_EQ(TargetListeners(), 0u);

    // The same door at the same angle as before, now not interactable: it is not marked, and the
    // scanner does not keep a reference to it either.
    hall->isInteractable = false;
    Turn(22);
    Scan();
    EXPECT_FALSE(hall->isDetected);
    EXPECT_EQ(scanner->doorScript.get(), nullptr);
}

TEST_F(Crosshair, ACollectableInADoorFrameIsBoundAsTheCollectable) {
    GameObject* frame = world().CreateGameObject("Frame");
    auto* door = frame->AddComponent<DoorManual>();
    GameObject* key = Ahead("Key", 2);
    // The key hangs under an object with a door script, so a search upwards from the hit would
    // find the door too. The item on the hit object must win, with a single listener bound.
    key->transform().SetParent(&frame->transform());
    auto* keyItem = key->AddComponent<ItemCollection>();
    Scan();
    EXPECT_TRUE(keyItem->isDetected);
    EXPECT_FALSE(door->isDetected);
    EXPECT_EQ(scanner->doorScript.get(), nullptr);
    EXPECT_EQ(TargetListeners(), 1u);
}

TEST_F(Crosshair, FacingTheTeacherWithAThrowableItemBindsTheThrowUntilAScanHitsNothing) {
    ASSERT_TRUE(hub->neighbourController);
    GameObject* teacher = &hub->neighbourController->gameObject();
    // She stands in mid-air before his eyes: her agent would put her back on the floor.
    teacher->GetComponent<platform::NavMeshAgent>()->SetEnabled(false);
    teacher->transform().SetPosition(Eye() + Vector3{0, -1, 2.2f});
    teacher->AddComponent<platform::BoxCollider>()->SetSize({0.8f, 2, 0.8f});
    // Within reach to the east, so that turning there gives a scan that hits something other than
    // the teacher.
    GameObject* wall = Box("Wall", Eye() + Vector3{2.2f, 0, 0}, Vector3{0.2f, 3, 3});

    Hold(ItemName::EGG, true);
    Scan();
    EXPECT_TRUE(scanner->isDetected) << "an egg can hit her";
    EXPECT_TRUE(Pressable());
    EXPECT_EQ(TargetListeners(), 1u);
    // The teacher is still under the crosshair, so this scan finds her again; it must not add a
    // second listener, or one press would throw twice.
    Scan();
    EXPECT_EQ(TargetListeners(), 1u) << "bound once";

    // Only the held item changes, not the view: the scanner looks at the hands in each scan and
    // withdraws the throw once the item does not suit.
    Hold(ItemName::PLATE);
    Scan();
    EXPECT_FALSE(scanner->isDetected) << "a plate cannot";
    EXPECT_EQ(TargetListeners(), 0u);

    Hold(ItemName::EGG, true);
    Scan();
    ASSERT_TRUE(scanner->isDetected);
    // The two turns are treated differently: hitting the wall leaves the throw bound, while a scan
    // that hits nothing ends it. The order lets one binding serve for both checks.
    Turn(90);  // the wall
    Scan();
    EXPECT_EQ(scanner->objectUnderView.get(), wall);
    EXPECT_TRUE(scanner->isDetected) << "a hit on something else keeps the throw";
    Turn(-90);  // nothing
    Scan();
    EXPECT_FALSE(scanner->isDetected);
    EXPECT_EQ(TargetListeners(), 0u);
}

TEST_F(Crosshair, TheScanStandsStillWhileTheGameIsPausedAndStopsWhenSwitchedOff) {
    // At a time scale of 0 the scan's wait makes no progress, so a full second of steps leaves the
    // ball unnoticed though it is within reach. Setting the scale back to 1 lets the same loop go
    // on.
    Time::SetTimeScale(0);
    auto* ball = ItemAhead<ItemCollection>("Ball", 2);
    world().Step(1.0);
    EXPECT_FALSE(ball->isDetected);
    Time::SetTimeScale(1);
    Scan();
    EXPECT_TRUE(ball->isDetected);

    // Switching off clears the focus at once but leaves the ball's own flag set. That flag then
    // serves as a witness: with the view turned away, any scan still running would clear it.
    scanner->Toggle_CheckingWith_View(false);
    EXPECT_FALSE(Focused());
    Turn(180);
    world().Step(0.5);
    EXPECT_TRUE(ball->isDetected) << "no scan runs once it is off";
    // Switched on twice on purpose: the second call must not leave two loops running side by side.
    scanner->Toggle_CheckingWith_View(true);
    scanner->Toggle_CheckingWith_View(true);
    // A single frame, much shorter than the 0.1 s of a normal scan step: the restarted loop looks
    // straight away and drops the ball that is no longer in view.
    Frames(1);
    EXPECT_FALSE(ball->isDetected);
    EXPECT_EQ(scanner->RunningRoutineCount(), 1u) << "one scan loop at a time";
}

TEST_F(Crosshair, InAMatchTheGiftBoxTakesTheMatchScreensButtonWhileItIsUnderTheCrosshair) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    GameObject* matchObject = world().CreateGameObject("Match");
    auto* match = matchObject->AddComponent<GameManagerMultiplayer>();
    auto* screens = matchObject->AddComponent<MultiplayerUIController>();
    // The scanner gets to the match's screens through this reference on the match manager, so it
    // has to be set before the first scan.
    match->mUIControllerMultiplayer = screens;
    screens->DoorOpenCloseButton = world().CreateGameObject("MatchInteract")->AddComponent<platform::Button>();
    screens->DoorOpenCloseButton->interactable = false;
    GameObject* box = Ahead("GiftBox", 2);
    // The script is on a child without a collider, while the box that gets hit is its parent. The
    // search here goes downwards, the opposite of the doors.
    GameObject* ribbon = world().CreateGameObject("Ribbon", &box->transform());
    auto* gift = ribbon->AddComponent<InteractableMultiplayer>();

    Scan();
    EXPECT_TRUE(gift->alreadyDetected) << "found among the children of the hit object";
    EXPECT_TRUE(screens->isCrossHairFocused);
    // In a match the gift box uses the match screen's button for its state and its listener, so
    // the checks read that button and not the HUD's.
    EXPECT_TRUE(screens->DoorOpenCloseButton->interactable);
    EXPECT_EQ(screens->DoorOpenCloseButton->onClick.listenerCount(), 1u);
    Scan();
    EXPECT_EQ(screens->DoorOpenCloseButton->onClick.listenerCount(), 1u) << "bound once";
    EXPECT_EQ(gift->playerCam.get(), &look->gameObject());

    Turn(-90);  // into empty space: the house's north wall stands behind the player
    Scan();
    EXPECT_FALSE(gift->alreadyDetected);
    EXPECT_EQ(screens->DoorOpenCloseButton->onClick.listenerCount(), 0u);
    EXPECT_FALSE(screens->isCrossHairFocused);
    EXPECT_EQ(scanner->giftBoxScript.get(), gift) << "the reference stays";
}

TEST_F(Crosshair, TheMatchScannerShowsTheThrowOnTheMatchScreensAndEndsItsLoopAtTheNextTick) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    GameObject* matchObject = world().CreateGameObject("Match");
    auto* match = matchObject->AddComponent<GameManagerMultiplayer>();
    auto* screens = matchObject->AddComponent<MultiplayerUIController>();
    match->mUIControllerMultiplayer = screens;
    screens->crosshairImage = world().CreateGameObject("MatchCrosshair")->AddComponent<platform::Image>();
    screens->DoorOpenCloseButton = world().CreateGameObject("MatchInteract")->AddComponent<platform::Button>();
    screens->DoorOpenCloseButton->interactable = false;
    // The single-play scanner gives way to the match's on the same player.
    scanner->Toggle_CheckingWith_View(false);
    scanner->SetEnabled(false);
    auto* matchScanner = player->gameObject().AddComponent<InteractionWithViewMultiplayer>();
    // The new component is made in code, so it is given the layers to look at from the scanner it
    // replaces.
    matchScanner->layerContainingObjects = scanner->layerContainingObjects;
    Frames(1);
    EXPECT_EQ(matchScanner->gameManagerMultiplayer.get(), match);
    EXPECT_EQ(matchScanner->_playerController.get(), player);
    EXPECT_TRUE(matchScanner->isCheckingWithView);

    ASSERT_TRUE(hub->neighbourController);
    GameObject* teacher = &hub->neighbourController->gameObject();
    // The agent is switched off for the same reason as in the single-play test: the teacher has to
    // stay in front of his eyes.
    teacher->GetComponent<platform::NavMeshAgent>()->SetEnabled(false);
    teacher->transform().SetPosition(Eye() + Vector3{0, -1, 2.2f});
    teacher->AddComponent<platform::BoxCollider>()->SetSize({0.8f, 2, 0.8f});

    Hold(ItemName::EGG, true);
    Scan();
    EXPECT_TRUE(matchScanner->isDetected);
    // The match scanner splits its work: focus and pressable state go to the match's screens,
    // while the throw's listener is bound on the HUD's button. Both sides must be released
    // together when the held item changes.
    EXPECT_TRUE(screens->isCrossHairFocused);
    EXPECT_TRUE(screens->DoorOpenCloseButton->interactable);
    EXPECT_EQ(TargetListeners(), 1u) << "the throw is bound on the HUD's button as in single play";
    Scan();
    EXPECT_EQ(TargetListeners(), 1u) << "bound once";

    Hold(ItemName::PLATE);
    Scan();
    EXPECT_FALSE(matchScanner->isDetected);
    EXPECT_EQ(TargetListeners(), 0u);
    EXPECT_FALSE(screens->isCrossHairFocused);
    EXPECT_FALSE(screens->DoorOpenCloseButton->interactable);

    Hold(ItemName::EGG, true);
    Scan();
    ASSERT_TRUE(screens->isCrossHairFocused);
    // The focus is dropped within the call, but the loop is only asked to end: it stays counted
    // until its current wait is over.
    matchScanner->Toggle_CheckingWith_View(false);
    EXPECT_FALSE(screens->isCrossHairFocused) << "the match crosshair is normal at once";
    EXPECT_EQ(matchScanner->RunningRoutineCount(), 1u) << "the loop runs out its wait";
    // With a plate in the hands a scan would clear the detection. Finding it still set after the
    // step proves that the loop ended without looking again.
    Hold(ItemName::PLATE);
    Scan();
    EXPECT_EQ(matchScanner->RunningRoutineCount(), 0u);
    EXPECT_TRUE(matchScanner->isDetected) << "no scan ran after the switch";
    // Switching on twice leaves one loop. No frame passes before the checks, so the detection
    // being cleared shows that the first scan runs inside the call itself.
    matchScanner->Toggle_CheckingWith_View(true);
    matchScanner->Toggle_CheckingWith_View(true);
    EXPECT_EQ(matchScanner->RunningRoutineCount(), 1u) << "one scan loop at a time";
    EXPECT_FALSE(matchScanner->isDetected) << "the restarted loop scans at once";
}

// The match scanner derives from the plain one and both sit on the same body, so a search by the
// base type cannot tell them apart. The game type decides, and only single takes the plain one:
// none counts as a match.
TEST(PlayerFacade, TakesTheMatchScannerUnlessInSinglePlay) {
    struct Case {
        CentralVariables::gType type;
        bool match;
    };
    for (const Case c : {Case{CentralVariables::gType::single, false}, Case{CentralVariables::gType::multi, true},
                         Case{CentralVariables::gType::none, true}}) {
        // A fresh world for each case, so no player from an earlier round can affect the choice.
        testing_support::TestWorld w;
        CentralVariables::GAME_TYPE = c.type;
        GameObject* body = w->CreateGameObject("Player");
        // Kept inactive while the components are added, so that the facade wakes up only when both
        // scanners are there to choose from.
        body->SetActive(false);
        auto* facade = body->AddComponent<PlayerController>();
        auto* plain = body->AddComponent<InteractionWithView>();
        auto* variant = body->AddComponent<InteractionWithViewMultiplayer>();
        body->SetActive(true);
        w->Step(0.02);
        EXPECT_EQ(facade->interactionWithView(), c.match ? static_cast<InteractionWithView*>(variant) : plain)
            << platform::EnumName(c.type);
    }
    // The game type is static and outlives this test, which has no fixture to reset it, so it is
    // put back for those that follow.
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
}

// A star or drink under the crosshair is taken at the first press: pressing again while it is
// still in view (its removal waits 2 s) takes nothing more, and the base interaction's
// instruction step, context lock and timed lists are not the pickup's to run.
TEST_F(Crosshair, APickupIsTakenAtTheFirstPressAndRunsOnlyItsOwnSteps) {
    // The event is null where the case makes no claim about an analytics event; the checks on it
    // are then skipped.
    struct Case {
        PerkType perk;
        ItemName item;
        const char* event;
    };
    const Case cases[] = {
        {PerkType::STAR, ItemName::STAR, "Gameplay:Star:Collected"},
        {PerkType::ENERGY_CAN, ItemName::ENERGY_DRINK, "Gameplay:EnergyDrink:Collected"},
        {PerkType::UNLIMITEDENERGY, ItemName::ENERGY_DRINK, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumName(c.perk));
        // Stars and stock are kept outside the world's objects, so each round sets them to zero to
        // make the exact totals below hold for one pickup.
        PreferenceManager::CurrentStarsBalance(0);
        PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 0);
        hub->STARS(0);
        hub->canUpdateContext = true;
        auto* pickup = ItemAhead<Pranklore_5::PerkCollectible>("Pickup", 2);
        pickup->perk = c.perk;
        pickup->itemName = c.item;
        pickup->DestroyTime = 10;  // still in view for every press
        pickup->objectCollider = pickup->GetComponent<platform::Collider>();
        // Stands in for the base interaction's timed list: with a delay of 0 it would light up
        // soon after the first press if that list were run.
        GameObject* lamp = world().CreateGameObject("Lamp");
        lamp->SetActive(false);
        pickup->objectsToEnable = {lamp};
        pickup->objectsEnableTime = {0};
        pickup->alterContextUpdation = true;
        const std::size_t before = c.event ? DesignEvents(c.event) : 0;
        // Each round takes 0.1 s for the scan and 0.35 s after the click, so the later presses
        // come while the pickup is still in place and in view.
        for (int press = 0; press < 3; ++press) {
            Scan();
            InteractButton().Click();
            world().Step(0.35);
        }
        // With this last second about 2.35 s have passed in all, far below the destroy time of 10,
        // so the pickup still exists and its fields can be read.
        Frames(60);
        EXPECT_FALSE(pickup->isInteractable);
        EXPECT_EQ(TargetListeners(), 0u);
        EXPECT_FALSE(Pressable());
        if (c.event) {
            // Exactly one more than before the presses: the second and third press must not report
            // the pickup again.
            EXPECT_EQ(DesignEvents(c.event), before + 1);
        }
        EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), c.perk == PerkType::STAR ? 1 : 0);
        EXPECT_EQ(hub->STARS(), c.perk == PerkType::STAR ? 1 : 0);
        // The unlimited drink has the same item name as the can but must leave the stock at zero,
        // so the perk and not the item name decides what is given.
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), c.perk == PerkType::ENERGY_CAN ? 1 : 0)
            << "without an energy manager a drink goes to the stock";
        EXPECT_FALSE(lamp->activeSelf()) << "the timed lists are not the pickup's";
        EXPECT_TRUE(hub->canUpdateContext) << "nor the context lock";
        // Removed before the next round, which puts its own pickup at the same place; two frames
        // let the removal finish.
        platform::Destroy(&pickup->gameObject());
        platform::Destroy(lamp);
        Frames(2);
    }
}

}  // namespace
