/*
 * Runs the collectable item variants in the hands scene and checks what each does to the item, the
 * inventory and the player. A test builds its item in code, fills in its public fields, sets it
 * off by a direct call such as a press, drop, contact or apply, then steps the simulated world and
 * looks at the result. A frame is a sixtieth of a second, so delays are pinned by checking just
 * before and just after they end. The items work on the fixture's shared hands, inventory, scanner
 * and player, so a change one step makes is still there for the next.
 */
#include <string>

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "player/HandsScene.h"
#include "player/placers/NotificationBasedItemPlacer.h"
#include "player/variants/ActionOnObjectThrow.h"
#include "player/variants/AutomaticTargetCollectors.h"
#include "player/variants/DependancyBasedItemCollection.h"
#include "player/variants/DependencyBasedItemCollectionExtended.h"
#include "player/variants/DropRestrictionObjects.h"
#include "player/variants/ItemAnimatorHelper.h"
#include "player/variants/Ladder.h"
#include "player/variants/LevelBasedItemCollection.h"
#include "player/variants/LevelBasedItemCollectionUnParent.h"
#include "player/variants/SimpleAppliers.h"
#include "player/variants/ToolCollection.h"
#include "player/variants/ToolPlacer.h"

namespace {

using namespace Pranklore_5;

/// The hands scene with collectables of a variant type beside the pupil (1 east, 1.5 north of
/// his eye, 0.4 below it), each with a hand model of its kind.
class CollectableVariants : public HandsScene {
protected:
    // Builds a box that carries the component T and fills in the fields the tests depend on. The
    // world owns the object, so the pointer returned is only for use during the test. Tests set
    // the fields special to a variant afterwards, when one frame has already passed.
    template <typename T>
    T* Variant(ItemName kind, Vector3 at, bool inventoryItem = true) {
        // The counter keeps names apart when a test builds the same kind twice, as with a scene
        // item and its level copy.
        GameObject* o = Box(std::string("Variant ") + platform::EnumName(kind) + std::to_string(++made_), at,
                            Vector3{0.3f, 0.3f, 0.3f});
        o->SetLayer(LayerMask::NameToLayer("interactable"));
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* item = o->AddComponent<T>();
        item->itemName = kind;
        item->isInventoryItem = inventoryItem;
        // Tests use this reference directly: the ladder test reads whether the collider is
        // enabled, and the level copy tests pass it to OnTriggerEnter as the thing touched.
        item->objectCollider = o->GetComponent<platform::BoxCollider>();
        // The clip's name is what the throw test counts with OneShots("throw"), so the two must
        // stay the same.
        AudioClipType noise;
        noise._audioClip = AudioClip{"throw"};
        noise._clipType = SoundType::THROW_NOISE;
        item->audioClips = {noise};
        // A kind gets a hand model only if the hands have none yet, so a second item of the same
        // kind shares the first one's entry. The model starts inactive and hangs under the look
        // object.
        if (!hands->GetItemByItemName(kind)) {
            GameObject* model = world().CreateGameObject(std::string("Hand ") + platform::EnumName(kind),
                                                         &look->transform());
            model->SetActive(false);
            DummyItem dummy;
            dummy.itemName = kind;
            dummy.itemObjects = {model};
            hands->handItems.push_back(dummy);
        }
        // The fields above are set before this frame, so the component's first frame already sees
        // its kind, collider and sounds.
        Frames(1);
        return item;
    }
    // The spot is worked out from the eye at the time of the call, so rounds of a loop put their
    // items in the same place while the pupil stands still.
    template <typename T>
    T* Beside(ItemName kind, bool inventoryItem = true) {
        return Variant<T>(kind, Eye() + Vector3{1.0f, -0.4f, 1.5f}, inventoryItem);
    }
    // A bare object whose only use is its active flag: tests start it in the opposite state to the
    // one they expect, so that the check proves a change.
    GameObject* Marker(const std::string& name, bool active, Transform* parent = nullptr) {
        GameObject* o = world().CreateGameObject(name, parent);
        o->SetActive(active);
        return o;
    }
    // A contact made by hand, so a test can call OnCollisionEnter and OnCollisionExit at an exact
    // moment without the physics bringing the bodies together. Only the object, transform and
    // collider are filled in.
    platform::Collision TouchByPlayer() {
        platform::Collision c;
        c.gameObject = &player->gameObject();
        c.transform = &player->transform();
        c.collider = player->GetComponent<platform::Collider>();
        return c;
    }
    // Puts the item of this kind on the pupil. The hand entry is added first if the kind has none,
    // so that the hands have a model for it when CheckForWearables runs.
    void Wear(ItemName kind) {
        if (!hands->GetItemByItemName(kind)) {
            DummyItem dummy;
            dummy.itemName = kind;
            dummy.itemObjects = {Marker(std::string("Worn ") + platform::EnumName(kind), false, &look->transform())};
            hands->handItems.push_back(dummy);
        }
        hands->CheckForWearables(kind);
    }

private:
    // Starts at 0 in each test, since the test framework builds a new fixture for each one.
    int made_ = 0;
};

// --- ladder ----------------------------------------------------------------------------------

TEST_F(CollectableVariants, ALadderStoodOnStopsBeingInteractableAndDropsTheCrosshairsMark) {
    // The ladder's origin 0.5 below the pupil's feet: he stands 0.5 over it.
    auto* ladder = Variant<Ladder>(ItemName::LADDER, PlayerPosition() - Vector3{0, 0.5f, 0});
    // Set by hand, so that the null check below shows the ladder clearing the mark and not a
    // reference that was empty from the start.
    scanner->interactableItem = ladder;
    ladder->OnCollisionEnter(TouchByPlayer());
    // The player is noted during the contact call itself; only the height check needs time to
    // pass.
    EXPECT_EQ(ladder->player.get(), &player->transform());
    Frames(3);  // 0.05 s
    EXPECT_FALSE(ladder->isInteractable);
    EXPECT_EQ(scanner->interactableItem.get(), nullptr);

    ladder->OnCollisionExit(TouchByPlayer());
    EXPECT_TRUE(ladder->isInteractable) << "stepping off makes it collectable again";
}

// The counterpart to standing 0.5 over the ladder: at 0.1 over it, 12 frames (0.2 s) change
// nothing. The threshold therefore lies somewhere between these two heights.
TEST_F(CollectableVariants, ALadderBelowTheThresholdStaysInteractable) {
    auto* ladder = Variant<Ladder>(ItemName::LADDER, PlayerPosition() - Vector3{0, 0.1f, 0});
    ladder->OnCollisionEnter(TouchByPlayer());
    Frames(12);
    EXPECT_TRUE(ladder->isInteractable);
    EXPECT_GT(ladder->RunningRoutineCount(), 0u) << "the check goes on while he touches it";
}

// Tells two routines on the same ladder apart by counting them. The contact adds one, its end
// takes away exactly that one, and the pending body switch must survive. Ending the contact by
// stopping everything on the object would leave the body in place for good.
TEST_F(CollectableVariants, TheLadderContactEndingStopsOnlyItsClimbCheck) {
    auto* ladder = Variant<Ladder>(ItemName::LADDER, PlayerPosition() - Vector3{0, 0.1f, 0});
    // The ladder needs a body first, or the null check at the end would hold without the switch
    // having run.
    ladder->Toggle_RB(true);
    ladder->StartBodySwitch(true, 1.0f);  // a pending removal of its body, as after a release
    const std::size_t before = ladder->RunningRoutineCount();
    ladder->OnCollisionEnter(TouchByPlayer());
    EXPECT_EQ(ladder->RunningRoutineCount(), before + 1);
    ladder->OnCollisionExit(TouchByPlayer());
    EXPECT_EQ(ladder->RunningRoutineCount(), before) << "the climb check stopped";
    // 65 frames are about 1.08 s, just past the switch's delay of 1.0 s.
    Frames(65);
    EXPECT_EQ(ladder->rb.get(), nullptr) << "the body switch still ran";
}

TEST_F(CollectableVariants, ALadderHasNoColliderWhileHeldAndIsSetDownWhereThePlayerStands) {
    // Not an inventory item, so the pickup ends with the ladder as the current item in the hands.
    auto* ladder = Beside<Ladder>(ItemName::LADDER, false);
    ladder->OnInteraction();
    // Checked with no frame in between: the collider goes off at the press, before the ladder has
    // reached the hands.
    EXPECT_FALSE(ladder->objectCollider->enabled());
    world().Step(1.05);
    ASSERT_EQ(inventory->currentItem.get(), ladder);
    hands->DropCurrentItem(false, 0.2f);
    EXPECT_TRUE(ladder->objectCollider->enabled());
    EXPECT_TRUE(ladder->gameObject().activeSelf());
    // The ladder was picked up about 1.8 away along the floor (1 east, 1.5 north), so a distance
    // under 0.01 shows that the drop moved it to the player. Height is left out of the comparison.
    EXPECT_LT(Horizontal(ladder->transform().position() - PlayerPosition()), 0.01f);
}

// Here the contact comes from the physics, unlike the ladder tests above that call the collision
// methods themselves.
TEST_F(CollectableVariants, APupilWalkingOntoALadderCannotPickItUpUntilHeStepsOff) {
    // A flat ladder box 0.4 high beside him; he is put on top of it, then back on the floor.
    const Vector3 floor = PlayerPosition();
    const Vector3 at = floor + Vector3{3, 0, 0};
    // The ladder's origin is 0.2 above the floor, halfway up its box, and the pupil is put at
    // 0.45. He is therefore between 0.2 and 0.25 over the origin, enough to count as standing on
    // it.
    auto* ladder = Variant<Ladder>(ItemName::LADDER, at + Vector3{0, 0.2f, 0});
    ladder->GetComponent<platform::BoxCollider>()->SetSize(Vector3{2, 0.4f, 2});
    PlacePlayer(at + Vector3{0, 0.45f, 0});
    Frames(5);
    EXPECT_EQ(ladder->player.get(), &player->transform()) << "he touches it";
    EXPECT_FALSE(ladder->isInteractable);

    PlacePlayer(floor);
    Frames(5);
    EXPECT_TRUE(ladder->isInteractable);
}

// --- dependency items -------------------------------------------------------------------------

TEST_F(CollectableVariants, ADependencyItemWithoutItsWornItemChangesThePlayersStateAndStaysPut) {
    auto* hive = Beside<DependancyBasedItemCollection>(ItemName::CAKE);
    hive->dependencyObject.dependancyToCollect = ItemName::GLOVES;
    hive->dependencyObject.changePlayerState = PlayerState::BEES_BITTEN;
    // Kept to show below that the refused item did not set off towards the player.
    const Vector3 at = hive->transform().position();

    hive->OnInteraction();
    // Longer than the 1.05 s the other tests allow for a pickup, so one that had wrongly begun
    // would be finished and visible in the checks.
    world().Step(1.2);
    EXPECT_EQ(player->playerState(), PlayerState::BEES_BITTEN);
    EXPECT_TRUE(hive->gameObject().activeSelf());
    EXPECT_LT(platform::Distance(hive->transform().position(), at), 0.001f);
    EXPECT_FALSE(inventory->IsItemInInventory(hive));
}

// The same setup as the refusal above, with only the gloves added: the state stays NORMAL and the
// item goes into the inventory.
TEST_F(CollectableVariants, ADependencyItemWithItsWornItemIsCollected) {
    auto* hive = Beside<DependancyBasedItemCollection>(ItemName::CAKE);
    hive->dependencyObject.dependancyToCollect = ItemName::GLOVES;
    hive->dependencyObject.changePlayerState = PlayerState::BEES_BITTEN;
    Wear(ItemName::GLOVES);
    hive->OnInteraction();
    world().Step(1.05);
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    EXPECT_TRUE(inventory->IsItemInInventory(hive));
}

TEST_F(CollectableVariants, TheHoldCheckFromTheStockHurtsOnlyWithoutTheWornItem) {
    auto* hive = Beside<DependancyBasedItemCollection>(ItemName::CAKE);
    hive->dependencyObject.dependancyToCollect = ItemName::GLOVES;
    hive->dependencyObject.changePlayerState = PlayerState::LIZZARDBITTEN;
    // Passed to CheckStateForItem, which sets it when the item hurts the holder. It stays false
    // through the first call, so the second can show it turning true.
    bool isEffected = false;
    // The gloved check comes first, while the player's state is still NORMAL; after a hurt, that
    // state could no longer show that the gloves prevented one.
    Wear(ItemName::GLOVES);
    hive->CheckStateForItem(isEffected);
    EXPECT_FALSE(isEffected);
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    // Taking the gloves off the hand model is enough to lose the protection: the check follows
    // what is worn now, not what was put on once.
    HandModel(ItemName::GLOVES).Toggle_Object(false);
    hive->CheckStateForItem(isEffected);
    EXPECT_TRUE(isEffected);
    EXPECT_EQ(player->playerState(), PlayerState::LIZZARDBITTEN);
}

TEST_F(CollectableVariants, AnExtendedDependencyItemIsCollectedEitherWayAndRunsItsListsOnlyWithTheWornItem) {
    // The round without gloves must come first, because gloves put on in one round are still worn
    // in the next.
    for (const bool worn : {false, true}) {
        auto* jar = Beside<DependencyBasedItemCollectionExtended>(worn ? ItemName::JAR : ItemName::SPOON);
        jar->dependencyObject.dependancyToCollect = ItemName::GLOVES;
        jar->dependencyObject.changePlayerState = PlayerState::BEES_BITTEN;
        GameObject* on = Marker("On", false);
        GameObject* off = Marker("Off", true);
        jar->objectsToEnableOnDependencyMet = {on};
        // Both delays, 0.5 and 0.25 s, end within the 1.05 s step below, so the lists have run by
        // the time the markers are read.
        jar->timeForObjectsToEnableOnDependencyMet = {0.5f};
        jar->objectsToDisableOnDependencyMet = {off};
        jar->timeForObjectsToDisableOnDependencyMet = {0.25f};
        if (worn) Wear(ItemName::GLOVES);
        jar->OnInteraction();
        world().Step(1.05);
        EXPECT_TRUE(inventory->IsItemInInventory(jar)) << worn;
        // With the gloves worn, both markers have switched; without them, both keep the state they
        // were made in, though the item is collected either way.
        EXPECT_EQ(on->activeSelf(), worn);
        EXPECT_EQ(off->activeSelf(), !worn);
        EXPECT_EQ(player->playerState(), PlayerState::NORMAL) << "never hurts";
    }
}

// --- target collector ---------------------------------------------------------------------------

TEST_F(CollectableVariants, ATargetCollectorWaitsForItsPlacerThenLandsOnItAtTwiceTheOffset) {
    // A trigger, so that the landing point inside it is not pushed out.
    GameObject* tray = Box("Tray", Vector3{-20, 1, 0}, Vector3{1, 0.2f, 1}, true);
    auto* placer = tray->AddComponent<NotificationBasedItemPlacer>();
    auto* renderer = tray->AddComponent<platform::MeshRenderer>();
    // Starts disabled, so that finding it enabled after the landing shows the placer's mesh being
    // revealed.
    renderer->SetEnabled(false);
    placer->meshObjects = {renderer};
    auto* cup = Beside<AutomaticTargetCollectors>(ItemName::KITCHENGLASS);
    cup->_targetItemPlacer = placer;
    // The tray is at height 1 and the offset is applied twice, so the cup should land at 1 + 2 *
    // 0.1 = 1.2, the height checked below.
    cup->offsetVectorForPlacement = Vector3{0, 0.1f, 0};
    GameObject* listed = Marker("Listed", false);
    cup->objectsToEnable = {listed};
    cup->objectsEnableTime = {0};
    const Vector3 start = cup->transform().position();

    cup->OnInteraction();
    // 30 frames are longer than the 24 an accepted cup gets to arrive, so a cup that had set off
    // would be seen to have moved. It also stays interactable, so the press can be repeated.
    Frames(30);
    EXPECT_LT(platform::Distance(cup->transform().position(), start), 0.001f) << "the placer takes nothing yet";
    EXPECT_TRUE(cup->isInteractable);

    placer->canPlaceObjects = true;
    cup->OnInteraction();
    // Both switches happen within the press, so a second press during the move finds the cup no
    // longer interactable.
    EXPECT_FALSE(cup->isInteractable);
    EXPECT_FALSE(cup->enabled());
    Frames(24);  // the move's end (its body, dynamic for the landing, then lets it settle)
    EXPECT_LT(platform::Distance(cup->transform().position(), Vector3{-20, 1.2f, 0}), 0.01f);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(listed->activeSelf());
    EXPECT_FALSE(inventory->IsItemInInventory(cup));
    EXPECT_TRUE(placer->itemsApplied.empty()) << "not one of the placer's applied items";
}

TEST_F(CollectableVariants, ATargetCollectorTakesALevelCopysTargetAndSwitchesTheCopyOff) {
    GameObject* tray = Box("Tray", Vector3{-20, 1, 0}, Vector3{1, 0.2f, 1});
    auto* placer = tray->AddComponent<NotificationBasedItemPlacer>();
    auto* scene = Variant<AutomaticTargetCollectors>(ItemName::KITCHENGLASS, Vector3{-25, 1, 0});
    auto* copy = Variant<AutomaticTargetCollectors>(ItemName::KITCHENGLASS, Vector3{-25, 1, 0});
    // This flag tells the two apart: they share a kind and a place, and the one marked as a level
    // object hands over its values.
    copy->isLevelObject = true;
    copy->_targetItemPlacer = placer;
    copy->reusabilityCount = 4;
    // Called on the scene item with the copy's collider, so the values pass in one direction only,
    // from the copy to the scene item.
    scene->OnTriggerEnter(*copy->objectCollider);
    EXPECT_EQ(scene->_targetItemPlacer.get(), placer);
    EXPECT_EQ(scene->reusabilityCount, 4) << "then the collectable's values";
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(scene->GetComponent<ItemPlacer>(), nullptr) << "it never adds a placer";
}

// The copy's lists replace the item's own and are not added to them: the enable list goes from
// {own} to {fromCopy}, still one entry long. The delay lists must change with them, since each
// delay belongs to the object at the same index.
TEST_F(CollectableVariants, AnExtendedDependencyItemTakesTheCopysListsInPlaceOfItsOwn) {
    auto* jar = Variant<DependencyBasedItemCollectionExtended>(ItemName::JAR, Vector3{-25, 1, 0});
    auto* copy = Variant<DependencyBasedItemCollectionExtended>(ItemName::JAR, Vector3{-25, 1, 0});
    GameObject* own = Marker("Own", false);
    GameObject* fromCopy = Marker("FromCopy", false);
    jar->objectsToEnableOnDependencyMet = {own};
    jar->timeForObjectsToEnableOnDependencyMet = {0};
    copy->isLevelObject = true;
    copy->objectsToEnableOnDependencyMet = {fromCopy};
    copy->timeForObjectsToEnableOnDependencyMet = {0.25f};
    // The object that was in the item's enable list is put in the copy's disable list, so a
    // leftover entry would both show and hide it.
    copy->objectsToDisableOnDependencyMet = {own};
    copy->timeForObjectsToDisableOnDependencyMet = {0};
    jar->OnTriggerEnter(*copy->objectCollider);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    // The copy is switched off but not destroyed, so its lists can still be read for the
    // comparison.
    EXPECT_EQ(jar->objectsToEnableOnDependencyMet, copy->objectsToEnableOnDependencyMet);
    EXPECT_EQ(jar->timeForObjectsToEnableOnDependencyMet, std::vector<float>{0.25f});
    EXPECT_EQ(jar->objectsToDisableOnDependencyMet, copy->objectsToDisableOnDependencyMet);
    EXPECT_EQ(jar->timeForObjectsToDisableOnDependencyMet, std::vector<float>{0});
    // The lists stay matched, entry for entry, so each object keeps its own delay.
    EXPECT_EQ(jar->objectsToEnableOnDependencyMet.size(), jar->timeForObjectsToEnableOnDependencyMet.size());
}

// --- worn item --------------------------------------------------------------------------------

TEST_F(CollectableVariants, AWornItemIsWornAtOnceAndGoesToTheHandsOnlyWhenItSaysSo) {
    for (const bool handHolding : {false, true}) {
        auto* mask = Beside<SimpleAppliers>(handHolding ? ItemName::SPOON : ItemName::FORK, false);
        mask->isHandHoldingItem = handHolding;
        mask->OnInteraction();
        // No time has passed since the press: the item is worn at once, while taking it into the
        // hands needs the step that follows.
        EXPECT_TRUE(HandModel(mask->itemName).IsObjectEquipped) << "worn at the press";
        world().Step(1.05);
        // An equality of two conditions, so the round without the flag also proves that the mask
        // did not become the current item.
        EXPECT_EQ(inventory->currentItem.get() == mask, handHolding);
    }
}

// --- throw and drop lists ------------------------------------------------------------------------

TEST_F(CollectableVariants, AThrowListItemPlacedStillMakesItsNoiseAndRunsItsLists) {
    auto* vase = Beside<ActionOnObjectThrow>(ItemName::JAR);
    GameObject* holder = Marker("Holder", true);
    GameObject* shard = Marker("Shard", false, &holder->transform());
    GameObject* whole = Marker("Whole", true, &holder->transform());
    // Object, delay and detach flag are matched by index: the shard is shown after 0.5 s and
    // detached, the whole vase is hidden after 0.25 s and stays with its holder.
    vase->objectsToEnableOnThrow = {shard};
    vase->objectsEnableTimeOnThrow = {0.5f};
    vase->UnparentEnableObjectOnThrow = {true};
    vase->objectsToDisableOnThrow = {whole};
    vase->objectsDisableTimeOnThrow = {0.25f};
    vase->UnparentDisableObjectOnThrow = {false};

    // The argument asks for the limited release used in placing. This variant still runs its
    // lists, unlike DropRestrictionObjects, which leaves its lists alone for the same argument.
    vase->DropItem(true);
    EXPECT_EQ(shard->transform().parent(), nullptr) << "detached at once";
    EXPECT_EQ(whole->transform().parent(), &holder->transform());
    // 20 frames are 0.33 s, past the hiding at 0.25 s but short of the showing at 0.5 s. The 15
    // that follow bring it to 0.58 s.
    Frames(20);
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_FALSE(shard->activeSelf());
    Frames(15);
    EXPECT_TRUE(shard->activeSelf());
    EXPECT_EQ(OneShots("throw"), 1u) << "a full release whatever the hands asked";
}

TEST_F(CollectableVariants, ADropListItemRunsItsListsOnlyWhenReallyReleased) {
    // The placing round (true) must leave both markers alone; the real release (false) must switch
    // both, each after its own delay.
    for (const bool onlyExcluding : {true, false}) {
        auto* bag = Beside<DropRestrictionObjects>(onlyExcluding ? ItemName::JAR : ItemName::SPOON);
        GameObject* on = Marker("On", false);
        GameObject* off = Marker("Off", true);
        bag->objectsToEnableOnDrop = {on};
        bag->timeforOjectsToEnableOnDrop = {0.5f};
        bag->objectsToDisableOnDrop = {off};
        bag->timeforObjectsToDisableOnDrop = {1};
        bag->DropItem(onlyExcluding);
        // The checks fall at 25, 35 and 65 frames: 0.42 s before the 0.5 s delay ends, 0.58 s
        // after it, and 1.08 s after the 1 s delay.
        Frames(25);
        EXPECT_FALSE(on->activeSelf());
        Frames(10);
        EXPECT_EQ(on->activeSelf(), !onlyExcluding);
        EXPECT_TRUE(off->activeSelf());
        Frames(30);
        EXPECT_EQ(off->activeSelf(), onlyExcluding);
    }
}

// --- level items --------------------------------------------------------------------------------

TEST_F(CollectableVariants, ALevelItemPlacedByTheHandsVanishesAfterItsDisableTime) {
    // Without an animator the item vanishes between 175 and 185 frames, so at about 3 s. With one
    // the window is 187 to 197 frames, about 0.2 s later. The two windows do not overlap, so the
    // extra wait cannot go unnoticed.
    struct Case {
        bool animator;
        int framesBefore, framesAfter;  // from the placement: still there, then gone
    };
    for (const Case c : {Case{false, 175, 185}, Case{true, 187, 197}}) {
        auto* item = Beside<LevelBasedItemCollection>(c.animator ? ItemName::JAR : ItemName::SPOON, false);
        if (c.animator) {
            GameObject* animated = Marker("Animated", true, &item->transform());
            animated->AddComponent<platform::Animator>();
            // The animated child is added after the frame that Beside runs, so Start is called
            // again to let the item take it into account.
            item->Start();
        }
        item->DisableAfterApply = true;
        item->OnInteraction();
        world().Step(1.05);
        // The item must be in the hands before it can be placed, so the test stops here if the
        // pickup failed.
        ASSERT_EQ(inventory->currentItem.get(), item);
        // The frame counts of the case start from this call, not from the pickup.
        hands->PlaceCurrentItem(item, PlayerPosition() + Vector3{1, 0, 1}, Vector3{0.0f}, false);
        Frames(c.framesBefore);
        EXPECT_TRUE(item->gameObject().activeSelf()) << c.animator;
        Frames(c.framesAfter - c.framesBefore);
        EXPECT_FALSE(item->gameObject().activeSelf()) << c.animator;
    }
}

TEST_F(CollectableVariants, ALevelItemAppliedToAListedPlacerVanishesAfterItsDisableTime) {
    auto* item = Beside<LevelBasedItemCollection>(ItemName::SPOON);
    item->disableAfterBeingAppliedOn = {ItemName::JAR};
    // One second, to be bracketed below: still there after 59 frames (0.98 s), gone after 62 (1.03
    // s).
    item->DisableTime = 1;
    GameObject* o = Box("Jar", Vector3{-20, 1, 0}, Vector3{1, 1, 1});
    auto* jar = o->AddComponent<ItemPlacer>();
    jar->itemName = ItemName::JAR;
    GameObject* p = Box("Plate", Vector3{-22, 1, 0}, Vector3{1, 1, 1});
    auto* plate = p->AddComponent<ItemPlacer>();
    plate->itemName = ItemName::CAKE;

    // The unlisted kind goes first, because after the listed one the item is gone. 65 frames
    // exceed the one-second delay, so a countdown started by mistake would have ended.
    item->OnApply(plate);
    Frames(65);
    EXPECT_TRUE(item->gameObject().activeSelf()) << "not a listed kind";
    item->OnApply(jar);
    Frames(59);
    EXPECT_TRUE(item->gameObject().activeSelf());
    Frames(3);
    EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST_F(CollectableVariants, TheAnimatorHelperReachesTheLevelItemsParticle) {
    auto* item = Beside<LevelBasedItemCollection>(ItemName::SPOON);
    item->particleToShow = Marker("Sparks", false);
    // The helper sits on a child of the item, and after a frame it must hold a reference to the
    // item above it.
    GameObject* animated = Marker("Animated", true, &item->transform());
    auto* helper = animated->AddComponent<ItemAnimatorHelper>();
    Frames(1);
    EXPECT_EQ(helper->levelBasedIteCollection.get(), item);
    // The argument is an int: 1 shows the particle object and 0 hides it.
    helper->Toggle_Particle(1);
    EXPECT_TRUE(item->particleToShow->activeSelf());
    helper->Toggle_Particle(0);
    EXPECT_FALSE(item->particleToShow->activeSelf());
    // Switches off the whole item, which also takes the helper's own object out of the active
    // scene.
    helper->ToggleObject();
    EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST_F(CollectableVariants, ADetachingLevelItemLeavesItsParentOnce) {
    GameObject* shelf = Marker("Shelf", true);
    shelf->transform().SetPosition(Vector3{-10, 2, 0});
    GameObject* o = world().CreateGameObject("Book", &shelf->transform());
    // One unit along x from the shelf at (-10, 2, 0), so the book's world position is (-9, 2, 0).
    // The check below expects that same point after the detaching.
    o->transform().SetLocalPosition(Vector3{1, 0, 0});
    auto* book = o->AddComponent<LevelBasedItemCollectionUnParent>();
    // No frame has run since the component was added: the detaching and the flag both happen as it
    // is enabled for the first time.
    EXPECT_TRUE(book->isExcluded);
    EXPECT_EQ(o->transform().parent(), nullptr);
    EXPECT_LT(platform::Distance(o->transform().position(), Vector3{-9, 2, 0}), 0.001f);
    // Put back on the shelf, so that switching the component off and on gives it a second chance
    // to detach. It must not take it.
    o->transform().SetParent(&shelf->transform(), true);
    book->SetEnabled(false);
    book->SetEnabled(true);
    EXPECT_EQ(o->transform().parent(), &shelf->transform()) << "later enablings change nothing";
}

// --- legacy tools ---------------------------------------------------------------------------------

TEST_F(CollectableVariants, TheToolFliesForOneAndAHalfSecondsThenVanishes) {
    // The volume that takes the press is far from the wrench it controls: the press moves mObject,
    // not the volume's own object.
    GameObject* o = Box("ToolVolume", Vector3{-30, 1, 0}, Vector3{2, 2, 2}, true);
    auto* tool = o->AddComponent<ToolCollection>();
    GameObject* wrench = Marker("Wrench", true);
    wrench->transform().SetPosition(Eye() + Vector3{1, -0.4f, 1.5f});
    tool->mObject = wrench;
    Frames(1);
    tool->OnInteraction();
    // 88 frames are 1.47 s and 91 are 1.52 s, so the vanishing is pinned to about 1.5 s.
    Frames(88);
    EXPECT_TRUE(wrench->activeSelf());
    Frames(3);
    EXPECT_FALSE(wrench->activeSelf());
    EXPECT_EQ(Played("card"), 1u);
    EXPECT_EQ(inventory->currentItem.get(), nullptr) << "nothing enters the inventory";
}

TEST_F(CollectableVariants, TheToolPlacerShowsItsToolAndInTheFirstLevelTurnsTheViewAway) {
    // Set before the press: the turn of the view belongs to the first level of the first episode.
    Constant::currentEpisode = 1;
    Constant::CurrLevel = 1;
    GameObject* o = Box("PlacerVolume", Vector3{-30, 1, 0}, Vector3{2, 2, 2}, true);
    auto* placer = o->AddComponent<ToolPlacer>();
    GameObject* tool = Marker("PlacedTool", false);
    // Five units from the eye along +Z, so turning away from the tool means ending up facing
    // roughly -Z.
    tool->transform().SetPosition(look->transform().position() + Vector3{0, 0, 5});
    placer->mObject = tool;
    Frames(1);
    placer->OnInteraction();
    EXPECT_TRUE(tool->activeSelf());
    Frames(65);
    const Vector3 facing = Pivot().forward();
    // The facing direction has length 1, so a z below -0.9 means within about 26 degrees of
    // straight away. The tool itself is shown at the press, but the turn gets 65 frames to finish.
    EXPECT_LT(facing.z, -0.9f) << "facing away from the tool";
}

}  // namespace
