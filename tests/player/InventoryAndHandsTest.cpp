/*
 * Drives a simulated player scene and checks what happens to items as they are picked up,
 * selected, thrown, applied to a placer or taken from stock. Tests act through the same entry
 * points as play, such as HUD calls, the interact button and OnInteraction, then move simulated
 * time on with world().Step before reading slots, hands and world objects. Slots, held item, hand
 * models and tray buttons are separate state that has to agree, so tests check several of them
 * together. Apply adds a table that records applications, and Stock adds a catalogue and a saved
 * item count; both build on HandsScene, which the Inventory tests use directly.
 */
#include <string>

#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/LevelFailCase.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"
#include "player/HandsScene.h"
#include "player/inventory/InventoryList.h"

namespace {

using Pranklore_5::ItemCollection;

using Inventory = HandsScene;

// With four slots filled by cakes the hands hold the last one, items[3]. Picking up a vase puts
// that cake back into the world and gives its index 3 to the vase, while slots 0 to 2 keep their
// items. The swap is not a throw, so the item has no parent afterwards and no throw sound is
// counted.
TEST_F(Inventory, AFifthItemSwapsTheHeldItemOutWithoutThrowNoise) {
    ItemCollection* items[4];
    for (int i = 0; i < 4; ++i) items[i] = Collected(ItemName::CAKE);
    ASSERT_TRUE(inventory->IsInventoryFull());
    ASSERT_EQ(inventory->currentItem.get(), items[3]);

    auto* fifth = Collected(ItemName::VASE);
    world().Step(0.5);
    EXPECT_EQ(inventory->GetItemAtIndex(3), fifth) << "into the freed slot";
    EXPECT_EQ(inventory->currentItem.get(), fifth);
    EXPECT_EQ(inventory->selectedItemIndex, 3);
    EXPECT_TRUE(items[3]->gameObject().activeSelf()) << "the swapped item is back in the world";
    EXPECT_EQ(items[3]->transform().parent(), nullptr);
    EXPECT_FALSE(inventory->IsItemInInventory(items[3]));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(inventory->GetItemAtIndex(i), items[i]);
    EXPECT_EQ(OneShots("throw"), 0u);
}

// A pickup into a full inventory works only if the held item can free a slot. The two cases block
// that differently: in a multi game nothing is dropped, and in a single game the held cushion
// occupies no slot, so giving it up would free none. The refused vase must end up as it was before
// the pickup: place, body, collider and interactability.
TEST_F(Inventory, AnAddWithNoFreeSlotIsRefusedAndTheItemStaysInTheWorld) {
    const struct {
        const char* what;
        bool online;
        bool holdWithoutSlot;
    } cases[] = {{"online nothing is dropped", true, false}, {"the held item has no slot", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The game type is shared state that outlives a loop pass, so each case sets it
        // explicitly.
        CentralVariables::GAME_TYPE = c.online ? CentralVariables::gType::multi : CentralVariables::gType::single;
        for (int i = 0; i < 4; ++i) Collected(ItemName::CAKE);
        // The second argument keeps the cushion out of the slots: four cakes fill them and the
        // cushion is held on top.
        if (c.holdWithoutSlot) Collected(ItemName::CUSHION, false);
        ItemCollection* held = inventory->currentItem.get();
        // Clearing the log here, after the setup pickups, makes the later count of 1 belong to
        // this case's refusal alone.
        platform::Log::Clear();
        // A vase resting on its own kinematic body, as an authored prop may.
        const Vector3 at = Eye() + Vector3{1.0f, -0.4f, 1.5f};
        GameObject* vase = Box("Vase", at, Vector3{0.3f, 0.3f, 0.3f});
        auto* body = vase->AddComponent<platform::Rigidbody>();
        // Kinematic state and a mass of 3 are set as recognisable values, so the checks after the
        // refusal can tell that the body's settings survived and not just that some body exists.
        body->SetIsKinematic(true);
        body->SetMass(3);
        vase->SetLayer(LayerMask::NameToLayer("interactable"));
        auto* extra = vase->AddComponent<ItemCollection>();
        extra->itemName = ItemName::VASE;
        extra->isInventoryItem = true;
        extra->objectCollider = vase->GetComponent<platform::BoxCollider>();
        Frames(1);
        extra->OnInteraction();
        world().Step(1.05);
        EXPECT_FALSE(inventory->IsItemInInventory(extra));
        EXPECT_TRUE(extra->gameObject().activeSelf());
        EXPECT_EQ(extra->transform().parent(), nullptr);
        EXPECT_LT(platform::Distance(extra->transform().position(), at), 1e-4f)
            << "back where it was taken, not left at the flight's halfway point";
        // The body is looked up again instead of reusing the earlier pointer, so the check holds
        // whether the component was kept or replaced. The item's rb must refer to this same
        // component.
        auto* back = vase->GetComponent<platform::Rigidbody>();
        ASSERT_NE(back, nullptr) << "with its body";
        EXPECT_EQ(extra->rb.get(), back);
        EXPECT_TRUE(back->isKinematic());
        EXPECT_FLOAT_EQ(back->mass(), 3);
        EXPECT_TRUE(extra->objectCollider->enabled());
        EXPECT_TRUE(extra->isInteractable) << "it can be picked up once a slot is free";
        EXPECT_NE(inventory->currentItem.get(), extra);
        // The held item is compared only in the online case. With the slotless cushion, the test
        // requires only that the vase is not what ends up in the hands.
        if (!c.holdWithoutSlot) {
            EXPECT_EQ(inventory->currentItem.get(), held);
        }
        EXPECT_EQ(platform::Log::Count("Inventory full: VASE stays in the world"), 1u);
        // Empties the slots and the hands so the next case can again collect four cakes from a
        // clean start. The hands need their own reset because the cushion is not in a slot.
        for (int i = 0; i < 4; ++i) inventory->RemoveItem(i);
        inventory->NullifyCurrentItem();
    }
}

// Selection, previous item and delayed throw are followed through one sequence. Collecting three
// cakes leaves items[2] held, so selecting slot 0 makes items[2] the previous item, and selecting
// slot 2 makes it items[0]. Throwing from index 2 moves the selection to 1, but the item there is
// not taken up: the hands stay empty and the drop button is off.
TEST_F(Inventory, ThrowingTheItemOfSlotTwoLeavesSlotOneSelectedAndEmptyHands) {
    ItemCollection* items[3];
    // The loop variable is a reference to the pointer, so the assignment fills the array and not a
    // local copy.
    for (auto*& item : items) item = Collected(ItemName::CAKE);
    hud->SelectItemAtIndex(0);
    EXPECT_EQ(inventory->currentItem.get(), items[0]);
    EXPECT_TRUE(HandModel(ItemName::CAKE).IsObjectEquipped);
    EXPECT_EQ(inventory->previousItem.get(), items[2]);
    hud->SelectItemAtIndex(2);
    EXPECT_EQ(inventory->selectedItemIndex, 2);
    EXPECT_EQ(inventory->previousItem.get(), items[0]);

    hud->DropItem();
    world().Step(0.1);
    EXPECT_EQ(inventory->currentItem.get(), items[2]) << "thrown only after 0.2 s";
    // Together with the 0.1 s before, 0.25 s have passed, which is just beyond the 0.2 s delay of
    // the throw.
    world().Step(0.15);
    EXPECT_EQ(inventory->selectedItemIndex, 1);
    EXPECT_EQ(inventory->currentItem.get(), nullptr);
    EXPECT_FALSE(inventory->IsItemInInventory(items[2]));
    EXPECT_FALSE(hud->inventoryTrayButtons[2]->interactable);
    EXPECT_FALSE(hud->dropItemBtn->interactable);
    EXPECT_TRUE(items[2]->gameObject().activeSelf());

    hud->SelectItemAtIndex(2);  // an empty slot selects nothing
    EXPECT_EQ(inventory->currentItem.get(), nullptr);
}

// A throw acts 0.2 s after the button press, and the selection can change in between. Here the
// vase is held at both presses and the cake is selected before the delay ends, so neither pending
// throw may remove the vase from its slot or throw the cake in its place.
TEST_F(Inventory, ADelayedThrowSkipsAnItemThatLeftTheHandsMeanwhile) {
    auto* first = Collected(ItemName::CAKE);
    auto* second = Collected(ItemName::VASE);
    hud->DropItem();
    hud->DropItem();  // pressed twice during the throw animation
    hud->SelectItemAtIndex(0);
    world().Step(0.3);
    EXPECT_EQ(inventory->currentItem.get(), first) << "the newly selected item stays in the hands";
    EXPECT_TRUE(inventory->IsItemInInventory(second)) << "the put-away item was not thrown";
    EXPECT_TRUE(hud->inventoryTrayButtons[0]->interactable);
}

// A ladder takes a different path from a thrown item: the slot and hands are cleared within the
// DropItem call, before any time passes.
TEST_F(Inventory, TheDropButtonSetsALadderDownWhereThePlayerStands) {
    auto* ladder = Collected(ItemName::LADDER);
    hud->DropItem();
    EXPECT_EQ(inventory->currentItem.get(), nullptr) << "at once, whatever the wait";
    EXPECT_FALSE(inventory->IsItemInInventory(ladder));
    EXPECT_TRUE(ladder->gameObject().activeSelf());
    EXPECT_EQ(ladder->rb.get(), nullptr) << "no throw: it gets no body and no force";
    // Waits past the 0.2 s throw delay, so a throw wrongly started by the button would show up in
    // the position and sound checks.
    world().Step(0.25);
    const Vector3 at = ladder->transform().position();
    EXPECT_LT(Horizontal(at - PlayerPosition()), 0.5f);
    EXPECT_EQ(OneShots("throw"), 0u);
}

// --- apply --------------------------------------------------------------------------------------

class Apply : public HandsScene {
protected:
    // The table stands 2 units in front of the eye, where the scanner can find it without turning
    // the player. Its two placement points lie 0.4 to either side, so which one applies depends on
    // where the player looks.
    void SetUp() override {
        HandsScene::SetUp();
        GameObject* o = Box("Table", Eye() + Vector3{0, 0, 2}, Vector3{1, 0.4f, 1});
        o->SetLayer(LayerMask::NameToLayer("interactable"));
        table = o->AddComponent<RecordingPlacer>();
        for (float side : {-0.4f, 0.4f}) {
            GameObject* p = world().CreateGameObject("Point", &o->transform());
            p->transform().SetLocalPosition(Vector3{side, 0.2f, 0});
            Pranklore_5::PlacementPoint point;
            point.point = &p->transform();
            table->placementPoints.push_back(point);
        }
    }
    /// Looks at the table, applies with the interact button and returns where the hands aimed.
    Vector3 ApplyOnce() {
        // Gives the scanner time to observe the table and match the held item; the click depends
        // on that match.
        world().Step(0.15);
        // A non-fatal check is needed here, because the fatal ASSERT macros return without a value
        // and cannot be used in a function that returns a Vector3.
        EXPECT_TRUE(scanner->IsPlacerMatched);
        const Vector3 hit = scanner->observingPoint;
        // The aim and its placement point are read before the click, so the result describes where
        // the item was sent even if applying changes the scanner. With no usable point, the
        // observed hit position is returned.
        Pranklore_5::PlacementPoint* point = table->GetPlacementPoint(hit);
        InteractButton().Click();
        return point && point->point ? point->point->position() : hit;
    }
    RecordingPlacer* table = nullptr;
};

// With a count of 3, uses 1 and 2 leave the shampoo held, slotted and interactable. Use 3 clears
// all three together and also deactivates the object and its hand model.
TEST_F(Apply, AReusableItemStaysInTheHandsUntilItsLastUse) {
    auto* spray = Collected(ItemName::SHAMPOO);
    spray->reusabilityCount = 3;
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        ApplyOnce();
        // A fatal check, because the following lines call back(), which is undefined on an empty
        // vector.
        ASSERT_EQ(table->applied.size(), static_cast<std::size_t>(use));
        EXPECT_EQ(table->applied.back().item, spray);
        EXPECT_TRUE(table->applied.back().useOnInteraction);
        const bool last = use == 3;
        EXPECT_EQ(inventory->currentItem.get() == spray, !last);
        EXPECT_EQ(inventory->IsItemInInventory(spray), !last);
        EXPECT_EQ(spray->isInteractable, !last);
    }
    EXPECT_FALSE(spray->gameObject().activeSelf()) << "used up";
    EXPECT_FALSE(HandModel(ItemName::SHAMPOO).IsObjectEquipped);
}

// Unlike the spray, a placeable item leaves the hands and its slot on the first apply, even when
// reusable. The reusable flag only decides whether the placed cake can be picked up again.
TEST_F(Apply, APlaceableItemIsPlacedOnEveryApplyAndStaysCollectableWhileUsesRemain) {
    const struct {
        const char* what;
        bool reusable;
        bool collectableAfter;
    } cases[] = {{"reusable", true, true}, {"used up", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* cake = Collected(ItemName::CAKE);
        cake->isPlaceableItem = true;
        cake->isReusable = c.reusable;
        const Vector3 target = ApplyOnce();
        EXPECT_EQ(inventory->currentItem.get(), nullptr);
        EXPECT_FALSE(inventory->IsItemInInventory(cake));
        EXPECT_TRUE(cake->gameObject().activeSelf());
        EXPECT_EQ(cake->isInteractable, c.collectableAfter);
        EXPECT_EQ(OneShots("throw"), 0u);
        world().Step(0.25);  // the move takes 0.6 s; before the body settles it
        EXPECT_TRUE(cake->rb.get() == nullptr);
        // Brings the time since the click to 0.25 + 0.34 = 0.59 s, just short of the 0.6 s move.
        // The cake is therefore almost at the target, hence the 0.05 tolerance.
        world().Step(0.34);
        EXPECT_LT(platform::Distance(cake->transform().position(), target + cake->offsetVectorForPlacement), 0.05f);
        // Removes the placed cake before the next case, so it does not remain on the table where
        // the scanner looks.
        platform::Destroy(&cake->gameObject());
        Frames(1);
    }
}

// One button has two meanings, chosen by whether the scanner currently matches a placer. The
// recorded count tells them apart: it rises to 1 on the matched press and stays there on the
// other.
TEST_F(Apply, TheDropButtonAppliesOnAMatchedPlacerAndThrowsOtherwise) {
    Collected(ItemName::CAKE);
    world().Step(0.15);
    ASSERT_TRUE(scanner->IsPlacerMatched);
    hud->DropItem();
    EXPECT_EQ(table->applied.size(), 1u);

    // Asking for a vase makes the table stop matching the cake. The scanner notices only as time
    // passes, so the step must come before the second press.
    table->dependencyItems = {ItemName::VASE};
    world().Step(0.15);
    ASSERT_FALSE(scanner->IsPlacerMatched);
    hud->DropItem();
    world().Step(0.25);
    EXPECT_EQ(table->applied.size(), 1u);
    EXPECT_EQ(inventory->currentItem.get(), nullptr) << "thrown";
}

// --- stock -----------------------------------------------------------------------------------------

const char* kEgg = R"({"object": {"name": "Egg", "components": [
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]},
    {"type": "ItemCollection", "itemName": "CAKE", "isInventoryItem": true}]}})";

// Provides a catalogue with a single kind, the cake, whose resource name Egg leads to the
// registered template, and a stock of two cakes. Kinds other than the cake have no entry here,
// which several tests rely on.
class Stock : public HandsScene {
protected:
    void SetUp() override {
        HandsScene::SetUp();
        content_->AddTemplate("ItemsToSpawn/Egg", kEgg);
        catalog = world().CreateGameObject("Catalog")->AddComponent<InventoryList>();
        InventoryItem entry;
        entry.itemName = ItemName::CAKE;
        entry.itemNameInResources = "Egg";
        entry.itemTrayImage = platform::Sprite{"egg"};
        catalog->inventoryItems = {entry};
        Item(ItemName::CAKE, Eye() + Vector3{0, 5, 0});  // registers the cake's hand model
        PreferenceManager::SetItemCountInStock(ItemName::CAKE, 2);
    }
    InventoryList* catalog = nullptr;
};

TEST_F(Stock, TheCatalogGivesTheTraySpriteAndTheTemplatePath) {
    EXPECT_EQ(catalog->GetItemPath(ItemName::CAKE), "ItemsToSpawn\\/Egg");
    EXPECT_EQ(catalog->GetItemImage(ItemName::CAKE).name, "egg");
    EXPECT_EQ(catalog->GetItemPath(ItemName::VASE), "");
    EXPECT_TRUE(catalog->GetItemImage(ItemName::VASE).empty());
}

// Taking an item lowers the stock from 2 to 1, and the win raises it to 2 again. The failure that
// follows must not add a third. While held, the item itself is inactive under the player's camera,
// and the hand model is shown in its place.
TEST_F(Stock, AStockItemGoesIntoTheHandsAndBackToTheStockOnceAtTheLevelsEnd) {
    inventory->GetItemFromStock(ItemName::CAKE);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 1);
    ItemCollection* egg = inventory->currentItem.get();
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(egg->isPersistentItem);
    EXPECT_EQ(inventory->GetItemAtIndex(0), egg);
    EXPECT_FALSE(egg->gameObject().activeSelf());
    EXPECT_EQ(egg->transform().parent(), &hub->playerCam->transform());
    EXPECT_TRUE(HandModel(ItemName::CAKE).IsObjectEquipped);
    auto* slot = hud->inventoryTrayButtons[0]->image();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->sprite.name, "egg");

    hud->ShowLevelWin();
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 2);
    hud->isLevelCompleted = false;  // a fail that still reaches the HUD after the win
    hud->LevelFailed(0, LevelFailCase::PrankFailed);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 2) << "returned exactly once";
}

// The cake also has a catalogue entry, so the copy's name shows that the level's own object was
// chosen over the Egg template. The original stays active in the world, and its objectsToEnable
// list takes effect as if it had been picked up.
TEST_F(Stock, ALevelsOwnObjectOfTheKindIsCopiedAndSwitchesItsLists) {
    // A level description reached through a spawner that never starts: no level is built.
    GameObject* spawnerObject = world().CreateGameObject("Spawner");
    spawnerObject->SetActive(false);
    hub->levelSpawner = spawnerObject->AddComponent<LevelSpawner>();
    auto* level = spawnerObject->AddComponent<LevelData>();
    hub->levelSpawner->currentLevelObject = level;

    auto* own = Item(ItemName::CAKE, Eye() + Vector3{2, 0, 2});
    own->gameObject().SetName("LevelCake");
    // The renderer sits on a child so that the copy has to point to its own child's renderer. A
    // plainly copied pointer would still lead to the level object's shell.
    GameObject* shell = world().CreateGameObject("Shell", &own->transform());
    own->meshRenderer = shell->AddComponent<platform::MeshRenderer>();
    GameObject* hint = world().CreateGameObject("Hint");
    hint->SetActive(false);
    own->objectsToEnable = {hint};
    level->levelItems = {own};

    inventory->GetItemFromStock(ItemName::CAKE);
    ItemCollection* copy = inventory->currentItem.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, own);
    EXPECT_EQ(copy->gameObject().name(), "LevelCake(Clone)");
    EXPECT_TRUE(copy->isPersistentItem);
    ASSERT_NE(copy->meshRenderer.get(), nullptr);
    EXPECT_EQ(&copy->meshRenderer->gameObject().transform().parent()->gameObject(), &copy->gameObject())
        << "the copy's own renderer, not the level object's";
    EXPECT_EQ(copy->objectCollider.get(), copy->GetComponent<platform::BoxCollider>());
    EXPECT_TRUE(hint->activeSelf()) << "the level object's list switched";
    EXPECT_TRUE(own->gameObject().activeSelf());
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 1);
}

// Only items still in a slot go back to the stock at the end of the level. The cake is dropped
// first, so the count stays at the 1 left after taking it.
TEST_F(Stock, AStockItemThatLeftTheSlotsIsNotReturned) {
    inventory->GetItemFromStock(ItemName::CAKE);
    ASSERT_NE(inventory->currentItem.get(), nullptr);
    hands->DropCurrentItem(true, 0);
    hud->LevelFailed(0, LevelFailCase::PrankFailed);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 1);
}

TEST_F(Stock, AKindWithoutCatalogPathTakesNothing) {
    const struct {
        const char* what;
        bool catalogPresent;
    } cases[] = {{"no entry", true}, {"no catalog", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The catalogue is not rebuilt, so this case has to come last.
        if (!c.catalogPresent) platform::Destroy(&catalog->gameObject());
        PreferenceManager::SetItemCountInStock(ItemName::VASE, 2);
        // Without a catalogue the cake is requested, since it did have an entry: only the absent
        // catalogue can then stop it. In both cases neither stock count may fall, as nothing was
        // handed over.
        inventory->GetItemFromStock(c.catalogPresent ? ItemName::VASE : ItemName::CAKE);
        EXPECT_EQ(inventory->currentItem.get(), nullptr);
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::VASE), 2);
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 2);
    }
}

// Gloves have no catalogue entry in this fixture and are still taken from the stock, going from 3
// to 2. They are worn instead of held: the arms move to another layer, the glove model is shown,
// and slot 0 and the hands stay free.
TEST_F(Stock, GlovesFromTheStockAreWornAtOnceWithoutASlot) {
    PreferenceManager::SetItemCountInStock(ItemName::GLOVES, 3);
    inventory->GetItemFromStock(ItemName::GLOVES);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::GLOVES), 2);
    EXPECT_TRUE(hands->IsWearingGloves());
    EXPECT_TRUE(HandModel(ItemName::GLOVES).itemObjects[0]->activeSelf());
    for (const Ref<GameObject>& arm : hands->arms) EXPECT_EQ(arm->layer(), LayerMask::NameToLayer("NonVisibleBodyParts"));
    EXPECT_EQ(inventory->GetItemAtIndex(0), nullptr);
    EXPECT_EQ(inventory->currentItem.get(), nullptr);
}

}  // namespace
