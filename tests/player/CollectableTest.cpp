/*
 * Plays out what happens to an item from being collected to being dropped, thrown, placed, used up
 * or spoiled, stepping time to just before and just after the deadlines. OnInteraction starts the
 * collection, which offline ends after 1 s in the inventory and the hand model; the hands then
 * drop or place the current item, and timers that run from the release take away its body, play
 * its noise or spoil it. So an item has to be collected in full before the hands can release it.
 * Loops share one world and remove their items where a leftover would matter.
 */
#include <string>

#include "game_core/state/CentralVariables.h"
#include "platform/core/Register.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Selectable.h"
#include "player/HandsScene.h"
#include "player/items/FixedPointItem.h"
#include "player/items/GiftCollection.h"
#include "player/items/ItemHitReaction.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/senses/EnemyObserveableItem.h"

PL_REGISTER(RecordingPlacer)

namespace {

using Pranklore_5::EnemyObserveableItem;
using Pranklore_5::ItemCollection;

using Collectable = HandsScene;

// At 60 frames a second the rise fills about the first 30 frames and the flight the next 30. The
// item doesn't cover the second half of the way: at 1 s it is switched off, parented to the camera
// and stored. Halfway is measured from the start, not from the top of the rise.
TEST_F(Collectable, CollectingRisesThenFliesHalfwayToTheCameraThenGoesIntoSlotZeroSelected) {
    auto* cake = Item(ItemName::CAKE, Eye() + Vector3{1.0f, -0.4f, 1.5f});
    GameObject* noticed = world().CreateGameObject("Noticed", &cake->transform());
    noticed->AddComponent<EnemyObserveableItem>();
    const Vector3 start = cake->transform().position();
    const Vector3 camera = hub->playerCam->transform().position();
    const Vector3 halfway = start + (camera - start) * 0.5f;

    cake->OnInteraction();
    EXPECT_FALSE(noticed->activeSelf()) << "the teacher no longer notices a collected item";
    EXPECT_EQ(cake->rb.get(), nullptr);

    Frames(30);  // 0.5 s: the rise has ended and the second move has taken its first step
    EXPECT_NEAR(cake->transform().position().y, start.y + 0.5f, 0.05f);
    Frames(29);  // just short of 1 s: at the halfway point, still in the world
    EXPECT_LT(platform::Distance(cake->transform().position(), halfway), 0.01f);
    EXPECT_TRUE(cake->gameObject().activeSelf());
    EXPECT_EQ(Played("card"), 0u);

    Frames(1);  // 1 s
    EXPECT_FALSE(cake->gameObject().activeSelf());
    EXPECT_EQ(cake->transform().parent(), &hub->playerCam->transform());
    EXPECT_EQ(inventory->GetItemAtIndex(0), cake);
    EXPECT_EQ(inventory->currentItem.get(), cake);
    EXPECT_EQ(inventory->selectedItemIndex, 0);
    EXPECT_EQ(inventory->currentIndex, 1);
    EXPECT_TRUE(HandModel(ItemName::CAKE).IsObjectEquipped);
    EXPECT_TRUE(HandModel(ItemName::CAKE).itemObjects[0]->activeSelf());
    EXPECT_TRUE(hud->inventoryTrayButtons[0]->interactable);
    EXPECT_TRUE(hud->dropItemBtn->interactable);
    EXPECT_EQ(Played("card"), 1u) << "CARD_COLLECTION";
}

// No frame runs between the interaction and the checks, so the hand-over has to happen inside the
// call. The item started about 1.85 from the eye.
TEST_F(Collectable, InTheOnlineMatchTheItemGoesToTheHandsAtOnce) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    auto* cake = Item(ItemName::CAKE, Eye() + Vector3{1.0f, -0.4f, 1.5f});
    const Vector3 start = cake->transform().position();
    cake->OnInteraction();
    EXPECT_FALSE(cake->gameObject().activeSelf());
    EXPECT_EQ(inventory->currentItem.get(), cake);
    EXPECT_EQ(inventory->GetItemAtIndex(0), cake);
    EXPECT_TRUE(HandModel(ItemName::CAKE).IsObjectEquipped);
    cake->transform().SetParent(nullptr, true);
    EXPECT_LT(platform::Distance(cake->transform().position(), Eye()), platform::Distance(start, Eye()))
        << "no flight: it went straight to the camera";
}

// An item held without a slot can't be put away, so choosing the next one releases it instead: it
// is active and parentless again, and its hand model is unequipped.
TEST_F(Collectable, AHandHeldItemWithoutSlotIsHeldUntilTheNextSelectionDropsIt) {
    auto* ladder = Collected(ItemName::CUSHION, false);
    EXPECT_EQ(inventory->currentItem.get(), ladder);
    EXPECT_FALSE(inventory->IsItemInInventory(ladder));

    auto* cake = Collected(ItemName::CAKE);
    EXPECT_EQ(inventory->currentItem.get(), cake);
    EXPECT_TRUE(ladder->gameObject().activeSelf()) << "dropped back into the world";
    EXPECT_EQ(ladder->transform().parent(), nullptr);
    EXPECT_FALSE(HandModel(ItemName::CUSHION).IsObjectEquipped);
}

TEST_F(Collectable, CollectingAnItemOffAPlacerGivesItBackAsCollected) {
    auto* cake = Item(ItemName::CAKE, Eye() + Vector3{1.0f, -0.4f, 1.5f});
    auto* table = world().CreateGameObject("Table")->AddComponent<RecordingPlacer>();
    // Set by hand, as if the item had been placed here. The placer records the item and a flag for
    // a removal; exactly one is expected, made within the call.
    cake->parentPlacer = table;
    cake->OnInteraction();
    ASSERT_EQ(table->removed.size(), 1u);
    EXPECT_EQ(table->removed[0].first, cake);
    EXPECT_TRUE(table->removed[0].second) << "collected, so no physics settle";
}

// --- release, physics and throw ----------------------------------------------------------------

TEST_F(Collectable, AReleasedItemLosesItsBodyTwoSecondsAfterItsLastRelease) {
    auto* cake = Item(ItemName::CAKE, Eye() + Vector3{0, 0, 1.5f});
    cake->Toggle_RB(true);
    cake->DropItem(true);
    world().Step(1.0);
    cake->DropItem(true);  // released again: the first timer no longer counts
    // The first timer would run out at 2.0 s, inside this step. The second is due at 3.0 s, so the
    // body is still there at 2.5 and gone at 3.1.
    world().Step(1.5);
    EXPECT_NE(cake->rb.get(), nullptr) << "2.5 s after the first release, 1.5 s after the second";
    world().Step(0.6);
    EXPECT_EQ(cake->rb.get(), nullptr);
    EXPECT_EQ(cake->GetComponent<platform::Rigidbody>(), nullptr);
}

TEST_F(Collectable, AStaleTimerNeverRemovesTheBodyOfAnItemThrownAgain) {
    auto* cake = Collected(ItemName::CAKE);
    hands->DropCurrentItem(false, 0);
    world().Step(1.5);
    cake->OnInteraction();  // caught again before its body went
    // Collecting takes 1 s; the margin makes sure it has ended, as DropCurrentItem works on the
    // item in the hands. The first throw's timer would run out meanwhile, at 2.0 s.
    world().Step(1.05);
    ASSERT_EQ(inventory->currentItem.get(), cake);
    hands->DropCurrentItem(false, 0);
    world().Step(1.0);  // 3.5 s after the first throw
    EXPECT_NE(cake->rb.get(), nullptr) << "only the second throw's timer counts";
    // The second throw came at about 2.55 s, so its timer ends at about 4.55; the checks fall
    // about 1 s before that and 0.1 s after.
    world().Step(1.1);
    EXPECT_EQ(cake->rb.get(), nullptr);
}

TEST_F(Collectable, ReleasedTasersAndStinkBombsGetTheirScaleBack) {
    const struct {
        ItemName kind;
        float scale;
    } cases[] = {{ItemName::TASER, 1.0f}, {ItemName::STINKBOMB, 1.0f}, {ItemName::CAKE, 0.5f}};
    // The cake is the control: it keeps 0.5, so a release by itself doesn't reset the scale.
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::EnumName(c.kind));
        auto* item = Item(c.kind, Eye() + Vector3{0, 0, 1.5f});
        item->transform().SetLocalScale(Vector3{0.5f});
        item->DropItem(true);
        EXPECT_FLOAT_EQ(item->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(item->transform().localScale().y, c.scale);
    }
}

TEST_F(Collectable, AThrowFliesAtTheSameSpeedAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        world().settings().frameDelta = 1.0f / fps;
        auto* ball = Collected(ItemName::PAPERBALL);
        hands->DropCurrentItem(false, 0);
        ASSERT_NE(ball->rb.get(), nullptr);
        // 400 / 60 is about 6.67 units a second, the same at all three rates. A push proportional
        // to the frame length would give twice as much at 30 frames as at 60, and half at 120. The
        // speed is read before a step, so gravity has added nothing.
        EXPECT_NEAR(platform::Magnitude(ball->rb->velocity()), 400.0f / 60.0f, 0.01f);
        EXPECT_EQ(inventory->currentItem.get(), nullptr);
        platform::Destroy(&ball->gameObject());
        Frames(1);
    }
}

TEST_F(Collectable, ALargeObjectGetsABodyButNoForce) {
    auto* box = Collected(ItemName::BOXCARTON);
    box->isLargeObject = true;
    hands->DropCurrentItem(false, 0);
    ASSERT_NE(box->rb.get(), nullptr);
    EXPECT_FALSE(box->rb->isKinematic());
    EXPECT_FLOAT_EQ(platform::Magnitude(box->rb->velocity()), 0.0f);
    Frames(5);
    // Gravity has given it vertical speed by now, so just the horizontal part must still be zero.
    EXPECT_FLOAT_EQ(Horizontal(box->rb->velocity()), 0.0f) << "it falls where it was released";
}

TEST_F(Collectable, AThrowMakesTheThrowNoiseAndAnExcludingReleaseDoesNot) {
    auto* cake = Collected(ItemName::CAKE);
    hands->DropCurrentItem(true, 0);
    // Runs past the 0.3 s at which the noise would come, so the silence isn't a matter of looking
    // too early.
    world().Step(0.5);
    EXPECT_EQ(OneShots("throw"), 0u);
    EXPECT_EQ(Played("drop"), 1u) << "DROPSOUND";

    cake->OnInteraction();
    world().Step(1.05);
    hands->DropCurrentItem(false, 0);
    world().Step(0.25);
    EXPECT_EQ(OneShots("throw"), 0u) << "the noise comes 0.3 s after the release";
    world().Step(0.1);
    EXPECT_EQ(OneShots("throw"), 1u);
}

TEST_F(Collectable, AThrownPerishableSpoilsAfterOneSecondAndIsGoneAfterThree) {
    for (bool thrown : {true, false}) {
        SCOPED_TRACE(thrown ? "thrown" : "placed");
        auto* egg = Item(ItemName::CAKE, Eye() + Vector3{1.0f, -0.4f, 1.5f});
        egg->isPerishable = true;
        GameObject* spoiled = world().CreateGameObject("Spoiled", &egg->transform());
        spoiled->SetActive(false);
        egg->perishedMesh = spoiled;
        egg->meshRenderer = egg->gameObject().AddComponent<platform::MeshRenderer>();
        Ref<GameObject> eggObject(&egg->gameObject());
        egg->OnInteraction();
        world().Step(1.05);
        if (thrown) hands->DropCurrentItem(false, 0);
        else hands->PlaceCurrentItem(egg, PlayerPosition() + Vector3{0, 0, 1.5f}, Vector3{0.0f}, false);
        world().Step(0.95);
        EXPECT_FALSE(spoiled->activeSelf());
        world().Step(0.1);
        EXPECT_EQ(spoiled->activeSelf(), thrown);
        EXPECT_EQ(egg->meshRenderer->enabled(), !thrown);
        EXPECT_EQ(egg->isInteractable, !thrown);
        world().Step(1.9);
        EXPECT_TRUE(eggObject) << "still there just before 3 s";
        world().Step(0.1);
        EXPECT_EQ(static_cast<bool>(eggObject), !thrown);
        if (eggObject) platform::Destroy(eggObject.get());
        Frames(1);
    }
}

// --- use, placement, teacher ----------------------------------------------------------------------

TEST_F(Collectable, AReusableItemServesItsCountOfUses) {
    auto* glue = Item(ItemName::CAKE, Eye() + Vector3{0, 0, 1.5f});
    bool usable = true;
    for (int use = 1; use <= 10; ++use) {
        glue->ReduceUsability(usable);
        EXPECT_EQ(usable, use < 10) << "use " << use;
    }
    EXPECT_EQ(glue->reusabilityCount, 0);
    EXPECT_FALSE(glue->isInteractable);

    auto* match = Item(ItemName::NEEDLE, Eye() + Vector3{0, 0, 1.5f});
    match->isReusable = false;
    match->ReduceUsability(usable);
    EXPECT_FALSE(usable) << "an item that is not reusable is used up at once";
    EXPECT_FALSE(match->isInteractable);
    EXPECT_EQ(match->reusabilityCount, 10);
}

TEST_F(Collectable, APlacementMovesOntoTheOffsetPointSettlesAndLosesItsBody) {
    auto* vase = Item(ItemName::VASE, Eye() + Vector3{0, 0, 1.5f});
    const Vector3 point = Eye() + Vector3{1, 0.5f, 1};
    vase->transform().SetEulerAngles(Vector3{0, 40, 0});
    // The move lasts 0.6 s. Neither the item's own turn of 40 nor the 90 passed in survives: the
    // rotation is zero as soon as the call returns.
    vase->ApplyObjectOnPoint(point, 0.6f, Vector3{0, 90, 0}, true);
    EXPECT_LT(Quat::Angle(vase->transform().rotation(), Quat::identity), 0.1f) << "FollowRotation: rotation zero";
    // Fifteen frames are 0.25 s, short of the 0.3 s at which the body appears (0.6 less 0.3); the
    // next step ends at 0.35 s. The body's 2 s count from the call, not from its appearance.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        EXPECT_EQ(vase->rb.get(), nullptr) << "frame " << i;
    }
    world().Step(0.1);
    ASSERT_NE(vase->rb.get(), nullptr) << "dynamic 0.3 s before the move ends";
    EXPECT_FALSE(vase->rb->isKinematic());
    world().Step(1.55);
    EXPECT_NE(vase->rb.get(), nullptr) << "1.9 s after the call";
    world().Step(0.15);
    EXPECT_EQ(vase->rb.get(), nullptr) << "removed 2 s after the call";
}

TEST_F(Collectable, OnlyAFastDynamicThrownItemThatHasNotHitHerCanImpactTheAwakeTeacher) {
    auto* ball = Item(ItemName::PAPERBALL, Eye() + Vector3{0, 0, 1.5f});
    auto* reaction = ball->gameObject().AddComponent<ItemHitReaction>();
    ASSERT_EQ(reaction->myItem.get(), ball);
    // Stands at z 5 from the eye while the ball is at 1.5, so they don't touch; OnTriggerEnter is
    // called directly.
    auto* teacherTrigger = Box("TeacherTrigger", Eye() + Vector3{0, 0, 5}, Vector3{1, 1, 1}, true)
                               ->GetComponent<platform::BoxCollider>();
    ball->Toggle_RB(true);
    ASSERT_NE(hub->neighbourController->enemyAnimationEvents.get(), nullptr);
    const struct {
        const char* what;
        float speed;
        bool kinematic, alreadyHit, asleep;
        bool expected;
    } cases[] = {
        {"at 3 units/s", 3.0f, false, false, false, true},
        {"at 2.9 units/s", 2.9f, false, false, false, false},
        {"kinematic", 5.0f, true, false, false, false},
        {"after it has hit her", 5.0f, false, true, false, false},
        {"while she sleeps the flag keeps its value", 0.0f, false, false, true, true},
    };
    bool last = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sleep makes the handler leave the flag alone: it stays true at speed 0, which is too
        // slow to set it while she is awake. The speed limit is inclusive: 3.0 passes and 2.9
        // doesn't.
        if (c.asleep) reaction->canImpactTeacher = true;
        else reaction->canImpactTeacher = !last;
        ball->rb->SetIsKinematic(c.kinematic);
        ball->rb->SetVelocity(Vector3{0, 0, c.speed});
        reaction->IsObjectHit = c.alreadyHit;
        hub->neighbourController->enemyAnimationEvents->isSleeping = c.asleep;
        reaction->OnTriggerEnter(*teacherTrigger);
        EXPECT_EQ(reaction->canImpactTeacher, c.expected);
        last = reaction->canImpactTeacher;
    }
}

TEST_F(Collectable, AnAppliedItemLetsTheTeacherNoticeIt) {
    auto* cake = Item(ItemName::CAKE, Eye() + Vector3{0, 0, 1.5f});
    GameObject* noticed = world().CreateGameObject("Noticed", &cake->transform());
    noticed->AddComponent<EnemyObserveableItem>();
    // Starts switched off, the state collecting leaves it in; OnApply has to reach it although it
    // is inactive.
    noticed->SetActive(false);
    auto* table = world().CreateGameObject("Table")->AddComponent<RecordingPlacer>();
    cake->OnApply(table);
    EXPECT_TRUE(noticed->activeSelf());
}

// --- template merge and the gift ------------------------------------------------------------------

// Any item of the same kind hands its settings over, a template copy or another scene item; an
// item of another kind never does.
TEST_F(Collectable, AnItemOfTheSameKindHandsItsSettingsOver) {
    const struct {
        const char* what;
        ItemName copyKind;
        bool copyIsLevelObject;
        bool merged;
    } cases[] = {
        {"level copy of the same kind", ItemName::CAKE, true, true},
        {"scene item of the same kind", ItemName::CAKE, false, true},
        {"level copy of another kind", ItemName::VASE, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* scene = Item(ItemName::CAKE, Eye() + Vector3{0, 0, 1.5f});
        auto* copy = Item(c.copyKind, Eye() + Vector3{0, 0, 1.5f});
        copy->isLevelObject = c.copyIsLevelObject;
        // Set to values a fresh item doesn't have, its count being 10, so a hand-over is visible.
        copy->isPlaceableItem = true;
        copy->reusabilityCount = 3;
        copy->offsetVectorForPlacement = Vector3{0, 0.2f, 0};
        // The receiver is the item whose handler runs; the argument is the giver. After a merge
        // the giver is switched off, not destroyed, and points back to the receiver, so both are
        // destroyed below.
        scene->OnTriggerEnter(*copy->objectCollider);
        EXPECT_EQ(scene->isPlaceableItem, c.merged);
        EXPECT_EQ(scene->reusabilityCount, c.merged ? 3 : 10);
        EXPECT_EQ(copy->gameObject().activeSelf(), !c.merged);
        EXPECT_EQ(copy->referringGameObject.get() == &scene->transform(), c.merged);
        platform::Destroy(&scene->gameObject());
        platform::Destroy(&copy->gameObject());
        Frames(1);
    }
}

TEST_F(Collectable, ACopyCarryingAPlacerGivesTheSceneItemOne) {
    auto* scene = Item(ItemName::PLATE, Eye() + Vector3{0, 0, 1.5f});
    auto* copy = Item(ItemName::PLATE, Eye() + Vector3{0, 0, 1.5f});
    copy->isLevelObject = true;
    // The scene item is given no placer here, so the merge has to add the component, not just copy
    // fields.
    copy->gameObject().AddComponent<Pranklore_5::ItemPlacer>()->itemName = ItemName::PLATE;
    scene->OnTriggerEnter(*copy->objectCollider);
    EXPECT_NE(scene->GetComponent<Pranklore_5::ItemPlacer>(), nullptr);
    EXPECT_FALSE(copy->gameObject().activeSelf());
}

TEST_F(Collectable, AGiftOnlyFliesHalfwayToTheCameraAndStaysThere) {
    GameObject* o = Box("Gift", Eye() + Vector3{1.0f, -0.4f, 1.5f}, Vector3{0.3f, 0.3f, 0.3f});
    auto* gift = o->AddComponent<Pranklore_5::GiftCollection>();
    // Even with this flag the gift isn't stored, hidden or parented, and no card sound plays. The
    // 1.5 s step runs well past the 1 s at which a collected item is taken in.
    gift->isInventoryItem = true;
    Frames(1);
    const Vector3 start = o->transform().position();
    const Vector3 halfway = start + (hub->playerCam->transform().position() - start) * 0.5f;
    gift->OnInteraction();
    world().Step(1.5);
    EXPECT_LT(platform::Distance(o->transform().position(), halfway), 0.01f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->transform().parent(), nullptr);
    EXPECT_EQ(inventory->currentItem.get(), nullptr);
    EXPECT_EQ(Played("card"), 0u);
}

TEST_F(Collectable, AFixedPointItemLiesFlatTurnedToThePlayersHeading) {
    GameObject* o = Box("Letter", Eye() + Vector3{0, 0, 1.5f}, Vector3{0.3f, 0.05f, 0.3f});
    auto* letter = o->AddComponent<Pranklore_5::FixedPointItem>();
    Frames(1);
    Pivot().SetRotation(Quat::Euler(0, 200, 0));
    const Vector3 point = Eye() + Vector3{0, -1, 1};
    // The 0.6 s and the zero rotation given here don't show in the result: the item is on the
    // point before a frame runs, with a heading taken from the pivot.
    letter->ApplyObjectOnPoint(point, 0.6f, Vector3{0.0f}, false);
    EXPECT_LT(platform::Distance(o->transform().position(), point), 1e-4f) << "exactly on the point";
    // A heading of 200 is the same as -160. The pitch of -90 lays the item flat, and the second
    // factor tilts it by 8 about its own x axis.
    const Quaternion expected = Quat::Euler(-90, -160, 0) * Quat::Euler(8, 0, 0);
    EXPECT_LT(Quat::Angle(o->transform().rotation(), expected), 0.1f);
    Frames(1);
    ASSERT_NE(letter->rb.get(), nullptr) << "dynamic from the next frame";
    world().Step(2.05);
    EXPECT_EQ(letter->rb.get(), nullptr);
}

}  // namespace
