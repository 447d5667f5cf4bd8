/*
 * Exercises interactable props in a player scene, driving them by direct calls in place of the
 * crosshair scanner. One group of tests covers detection, where a found prop puts a listener on
 * the shared interact button and gives it up when lost or used. Another covers what an interaction
 * sets off: sounds, instructions and timed switching of objects. The rest covers the handover, in
 * which a prop takes another's settings and the giver keeps a reference to the taker. Time moves
 * only when a test steps the world, so the delays are checked just before and just after they fall
 * due.
 */
#include <string>
#include <vector>

#include "game_core/hud/InstructionsManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "player/PlayerScene.h"
#include "player/items/ItemCollection.h"
#include "player/placers/ItemPlacer.h"
#include "player/props/EnvironmentInteractable.h"
#include "player/props/FixedItemsInteractable.h"

namespace {

using Pranklore_5::EnvironmentInteractable;
using Pranklore_5::FixedItemsInteractable;
using Pranklore_5::InteractableItem;
using Pranklore_5::ItemCollection;
using Pranklore_5::ItemPlacer;
using platform::AudioOperation;

/// Props far from the player, with the crosshair scanner switched off so that only the test
/// tells them they are found or lost.
class ItemModel : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        // The base SetUp has to run first, because it supplies the scanner. Left on, the scanner
        // could report props on its own and disturb the listener counts.
        scanner->Toggle_CheckingWith_View(false);
    }

    // Builds a one metre box and wires its collider by hand into objectCollider, which the item
    // switches off when it is used up. Pass trigger as true for a prop that should notice others
    // touching it; the handover tests do so for the receiving side.
    template <typename T = EnvironmentInteractable>
    T* Prop(const std::string& name, Vector3 at = {-40, 0, 0}, bool trigger = false) {
        GameObject* o = Box(name, at, Vector3{1, 1, 1}, trigger);
        auto* item = o->AddComponent<T>();
        item->objectCollider = o->GetComponent<platform::Collider>();
        return item;
    }
    // Markers start inactive unless asked otherwise, so a test that expects one to be switched on
    // cannot pass by default.
    GameObject* Marker(const std::string& name, bool active = false) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    // Gives the item its audio source directly. With playOnAwake cleared, a playing source means
    // that PlaySound started it.
    AudioSource* SourceOn(InteractableItem& item) {
        auto* source = item.gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
        item._audioSource = source;
        return source;
    }
};

TEST_F(ItemModel, AFoundItemHoldsOneListenerUntilItIsLostOrUsed) {
    auto* vase = Prop("Vase");
    // Not iterative, so the click further down uses the vase up.
    vase->isIterative = false;
    vase->OnDetected(true);
    vase->OnDetected(true);
    EXPECT_EQ(TargetListeners(), 1u) << "a repeated report adds no second listener";
    EXPECT_TRUE(InteractButton().interactable);

    auto* cup = Prop("Cup", {-40, 0, 3});
    // The cup was never found. Its release must not take away the listener that the vase still
    // holds, so the count has to stay at 1 and not drop to 0.
    cup->ToggleDetectionFalse();
    EXPECT_EQ(TargetListeners(), 1u) << "releasing an item that holds nothing changes nothing";

    InteractButton().Click();
    EXPECT_FALSE(vase->isDetected) << "using the item releases the button";
    EXPECT_EQ(TargetListeners(), 0u);
    EXPECT_FALSE(InteractButton().interactable);

    cup->OnDetected(true);
    cup->OnDetected(false);
    EXPECT_EQ(TargetListeners(), 0u);
    EXPECT_FALSE(cup->isDetected);
}

TEST_F(ItemModel, WithAMatchedPlacerUnderTheCrosshairTheItemLeavesTheButtonToThePlacer) {
    auto* tray = Prop("Tray");
    tray->OnDetected(true);
    ASSERT_EQ(TargetListeners(), 1u);
    // Once a placer is matched, the next report makes the tray drop its own listener. The button
    // is set interactable by hand to stand for the placer's claim, which the tray must leave alone
    // while letting go.
    scanner->IsPlacerMatched = true;
    InteractButton().interactable = true;
    tray->OnDetected(true);
    EXPECT_FALSE(tray->isDetected);
    EXPECT_EQ(TargetListeners(), 0u);
    EXPECT_TRUE(InteractButton().interactable) << "the button's state is the placer's";
    // After the release a further report must not bind the tray again, as long as the match lasts.
    tray->OnDetected(true);
    EXPECT_EQ(TargetListeners(), 0u);
}

TEST_F(ItemModel, AnItemIsUsedOnceUnlessItIsIterative) {
    for (bool iterative : {false, true}) {
        SCOPED_TRACE(iterative ? "iterative" : "used once");
        auto* switchBox = Prop("Switch");
        switchBox->isIterative = iterative;
        switchBox->OnInteraction();
        // Both flags follow isIterative: a prop used once ends with isInteractable false and its
        // collider off, while an iterative one keeps both.
        EXPECT_EQ(switchBox->isInteractable, iterative);
        EXPECT_EQ(switchBox->objectCollider->enabled(), iterative);
    }
}

TEST_F(ItemModel, TheTooltipShowsWhileTheItemIsFoundAndOnlyWhenItHasText) {
    GameObject* box = Object("HUD/DescriptionBox");
    auto* text = Object("HUD/DescriptionBox/DescriptionText")->GetComponent<platform::Text>();
    auto* silent = Prop("Plain");
    // The flag alone is not enough. With an empty text the description box has to stay hidden.
    silent->hasToolTip = true;  // but no text
    silent->OnDetected(true);
    Frames(2);
    EXPECT_FALSE(box->activeSelf());
    silent->OnDetected(false);

    auto* radio = Prop("Radio");
    radio->hasToolTip = true;
    radio->toolTipTex = "Turn it up";
    radio->OnDetected(true);
    // The tooltip is given 1.2 s to appear, but losing the item must hide it at once, with no step
    // in between.
    world().Step(1.2);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(text->text, "Turn it up");
    radio->OnDetected(false);
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(ItemModel, AnInteractionShowsItsInstructionAndMayStopTheContextUpdates) {
    // The index counts from zero into this list, so hintIndex 2 picks "two" and leaves 2 in
    // InstructionsCount.
    hud->instructionManager->SetInstructions({"zero", "one", "two", "three"});
    auto* note = Prop("Note");
    note->hintIndex = 2;
    note->alterContextUpdation = true;
    note->OnInteraction();
    EXPECT_EQ(Constant::InstructionsCount, 2);
    EXPECT_FALSE(hub->canUpdateContext);

    auto* quiet = Prop("Quiet");
    // Zero is a valid place in the list but means no instruction, so the count left by the first
    // prop must survive this interaction.
    quiet->hintIndex = 0;
    quiet->OnInteraction();
    EXPECT_EQ(Constant::InstructionsCount, 2) << "an index of 0 or below shows nothing";
}

TEST_F(ItemModel, EveryEntryOfTheKindPlaysAndTheFirstScheduledStopSilencesThemAll) {
    auto* bell = Prop("Bell");
    AudioSource* source = SourceOn(*bell);
    // The range collider starts disabled, so the checks can show that PlaySound turns it on and
    // that the stop turns it off again.
    auto* range = bell->gameObject().AddComponent<platform::SphereCollider>();
    range->SetIsTrigger(true);
    range->SetEnabled(false);
    bell->soundRangeCollider = range;
    // Four entries separate the cases: two of the requested kind that play together, one of
    // another kind that must stay silent, and one of the requested kind without a clip, which must
    // not disturb the others.
    bell->audioClips = {
        {"short", AudioClip{"Drop"}, SoundType::ON_INTERACT, AudioPlayType::PLAY_ONE_SHOT, 0},
        {"other kind", AudioClip{"Scream"}, SoundType::THROW_NOISE, AudioPlayType::PLAY_ONE_SHOT, 0},
        {"long", AudioClip{"Fire"}, SoundType::ON_INTERACT, AudioPlayType::PLAY_ONE_SHOT, 0},
        {"no clip", AudioClip{}, SoundType::ON_INTERACT, AudioPlayType::LOOP_SOUND, 5},
    };
    // The log is cleared just before the call, so the counts below belong to this PlaySound alone.
    audio->log().Clear();
    bell->PlaySound(SoundType::ON_INTERACT);
    EXPECT_EQ(audio->log().Count(AudioOperation::PlayOneShot, "Drop"), 1u);
    EXPECT_EQ(audio->log().Count(AudioOperation::PlayOneShot, "Fire"), 1u);
    EXPECT_EQ(audio->log().Count(AudioOperation::PlayOneShot, "Scream"), 0u);
    EXPECT_TRUE(range->enabled());
    EXPECT_TRUE(source->enabled());

    // Each played entry schedules a stop of the one shared source. The stop for "Drop" falls due
    // first and ends "Fire" as well, so after 0.5 s the source and the range collider are both
    // off.
    world().Step(0.5);  // the short clip's stop, long before the long clip ends
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(range->enabled());
}

TEST_F(ItemModel, ALoopingEntryPlaysForItsLoopTimeAndADelayedSoundWaitsOnScaledTime) {
    auto* tap = Prop("Tap");
    AudioSource* source = SourceOn(*tap);
    tap->audioClips = {{"water", AudioClip{"Running"}, SoundType::ON_INTERACT, AudioPlayType::LOOP_SOUND, 1.0f}};
    // This overload is a coroutine and does nothing until it is started. The steps run to 0.4 s,
    // still silent, then 0.6 s, past the 0.5 s delay, and then 1.65 s, past the end of the 1 s
    // loop that began at about 0.5 s.
    tap->StartCoroutine(tap->PlaySound(SoundType::ON_INTERACT, 0.5f));
    EXPECT_TRUE(platform::Log::Contains("Sound Routine"));
    world().Step(0.4);
    EXPECT_FALSE(source->isPlaying());
    world().Step(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->clip.name, "Running");
    world().Step(1.05);
    EXPECT_FALSE(source->isPlaying());
    // The loop flag has to be cleared along with the stop, or a later one-shot entry would inherit
    // it.
    EXPECT_FALSE(source->loop);
}

TEST_F(ItemModel, TimedListsSwitchEachEntryAfterItsOwnDelayAndHoldWhilePaused) {
    GameObject* a = Marker("A");
    GameObject* b = Marker("B");
    GameObject* c = Marker("C", true);
    auto* lever = Prop("Lever");
    auto* drawer = Prop("Drawer", {-40, 0, 5});
    // Each list is matched by index with its list of times. A is due at 0 s, B and the drawer at 1
    // s, and C at 2 s, all counted from the interaction.
    lever->objectsToEnable = {a, b};
    lever->objectsEnableTime = {0, 1};
    lever->objectsToDisable = {c};
    lever->objectsDisableTime = {2};
    lever->interactableItemsToDisable = {drawer};
    lever->interactableObjectsDisableTime = {1};
    lever->OnInteraction();
    Frames(1);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    world().Step(0.5);
    // With the time scale at 0 the 3 s step adds nothing to the delays. The clock stands near 0.5
    // s, reaches about 1.05 s after the next step, which brings B and the drawer, and about 2.05 s
    // after the last, which brings C.
    Time::SetTimeScale(0);
    world().Step(3.0);
    EXPECT_FALSE(b->activeSelf()) << "a paused game holds the clock";
    Time::SetTimeScale(1);
    world().Step(0.55);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(drawer->isInteractable);
    // A timed item is switched off as a component and also marked not interactable, whereas C is
    // deactivated as a whole object.
    EXPECT_FALSE(drawer->enabled());
    EXPECT_TRUE(c->activeSelf());
    world().Step(1.0);
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(ItemModel, ALevelCopyHandsItsSettingsToTheSceneObjectItOverlapsAndIsSwitchedOff) {
    GameObject* lamp = Marker("Lamp");
    GameObject* revealed = Marker("Revealed");
    // The scene prop is the trigger and the copy a plain box. Their centres are 0.2 apart with
    // sides of 1, so they overlap and the handover runs within the two frames below.
    auto* sceneTap = Prop("SceneTap", {-40, 0, 0}, true);
    sceneTap->isInteractable = false;  // not copied
    auto* copy = Prop("TapCopy", {-40, 0.2f, 0});
    // Marks this prop as the giving side. A prop with this flag does not take settings from
    // others.
    copy->isLevelObject = true;
    copy->itemName = ItemName::WATERSHOWER;
    copy->itemType = ItemType::UTILITY;
    copy->objectsToEnable = {lamp};
    copy->objectsEnableTime = {0};
    copy->isIterative = false;
    copy->hintIndex = 3;
    copy->hasToolTip = true;
    copy->toolTipTex = "not copied";
    copy->audioClips = {{"drip", AudioClip{"Drop"}, SoundType::ON_INTERACT, AudioPlayType::PLAY_ONE_SHOT, 0}};
    // These objects are switched on by the handover itself, without an interaction.
    copy->objectsToEnableByLevelCollider = {revealed};
    Frames(2);

    EXPECT_EQ(sceneTap->itemName, ItemName::WATERSHOWER);
    EXPECT_EQ(sceneTap->itemType, ItemType::UTILITY);
    EXPECT_EQ(sceneTap->objectsToEnable.size(), 1u);
    EXPECT_FALSE(sceneTap->isIterative);
    EXPECT_EQ(sceneTap->hintIndex, 3);
    EXPECT_EQ(sceneTap->audioClips.size(), 1u);
    EXPECT_FALSE(sceneTap->isInteractable);
    EXPECT_FALSE(sceneTap->hasToolTip);
    EXPECT_TRUE(revealed->activeSelf());
    ASSERT_TRUE(copy->IsAlive()) << "switched off, not destroyed";
    EXPECT_FALSE(copy->gameObject().activeSelf());
    // The copy stays alive because it holds this link. GetActualObject follows it, so references
    // made to the copy end at the scene object.
    EXPECT_EQ(copy->referringGameObject.get(), &sceneTap->transform());
    EXPECT_EQ(Pranklore_5::UtilityMethods::GetActualObject(&copy->gameObject()), &sceneTap->gameObject());

    // A list that names the copy reaches the scene object; one naming a copy that never
    // handed over switches the copy itself.
    auto* stray = Prop("StrayCopy", {-60, 0, 0});
    stray->isLevelObject = true;
    auto* breaker = Prop("Breaker", {-40, 0, 8});
    // Both names stand for level copies. The first resolves through its link and switches SceneTap
    // off; the second never touched a scene prop, has no link, and is switched off itself.
    breaker->objectsToDisable = {&copy->gameObject(), &stray->gameObject()};
    breaker->objectsDisableTime = {0, 0};
    breaker->OnInteraction();
    Frames(2);
    EXPECT_FALSE(sceneTap->gameObject().activeSelf());
    EXPECT_FALSE(stray->gameObject().activeSelf());
}

// Not only a template copy hands over: a scene prop touched by another scene prop takes its
// settings and switches it off too (the restriction to template copies guarded against no
// overlap the shipped levels have). A template copy itself never takes any.
TEST_F(ItemModel, AScenePropTakesTheSettingsOfAnyPropThatTouchesItButALevelCopyTakesNone) {
    auto* lower = Prop("Lower", {-40, 0, 0}, true);
    // The two kinds differ on purpose. Between plain props the handover does not compare kinds,
    // unlike the collectables and placers tested next.
    lower->itemName = ItemName::EGG;
    auto* upper = Prop("Upper", {-40, 0.3f, 0});
    upper->itemName = ItemName::EGGS;
    upper->hintIndex = 5;
    // A level copy whose own trigger a scene prop touches.
    auto* copy = Prop("Copy", {-40, 0, 20}, true);
    // The same overlap as above, 20 m away so that the pairs cannot touch each other. Here the
    // receiving trigger is itself a level copy, so nothing may change on either side.
    copy->isLevelObject = true;
    copy->itemName = ItemName::VASE;
    auto* otherCopy = Prop("OtherCopy", {-40, 0.3f, 20});
    otherCopy->isLevelObject = true;
    otherCopy->itemName = ItemName::PLATE;
    Frames(2);
    EXPECT_EQ(lower->itemName, ItemName::EGGS) << "the kind is taken over too";
    EXPECT_EQ(lower->hintIndex, 5);
    EXPECT_FALSE(upper->gameObject().activeSelf());
    EXPECT_EQ(upper->referringGameObject.get(), &lower->transform());
    EXPECT_EQ(copy->itemName, ItemName::VASE);
    EXPECT_TRUE(otherCopy->gameObject().activeSelf());
}

TEST_F(ItemModel, AMergeFromACollectableOrAPlacerNeedsTheSameKind) {
    auto* egg = Prop<ItemCollection>("Egg");
    egg->itemName = ItemName::EGG;
    auto* tomato = Prop<ItemCollection>("Tomato", {-40, 0, 4});
    tomato->itemName = ItemName::TOMATO;
    tomato->hintIndex = 9;
    // Called directly, without any overlap. The kinds differ, so the merge returns early, and -100
    // is the hintIndex the egg had before the call.
    egg->TakeItemValuesFrom(tomato);
    EXPECT_TRUE(platform::Log::Contains("Return for EGG : TOMATO"));
    EXPECT_EQ(egg->hintIndex, -100);

    auto* eggCopy = Prop<ItemCollection>("EggCopy", {-40, 0, 8});
    eggCopy->itemName = ItemName::EGG;
    eggCopy->hintIndex = 4;
    // With the same kind on both sides the values go across, and the giver gets its link to the
    // egg just as in an overlap.
    egg->TakeItemValuesFrom(eggCopy);
    EXPECT_EQ(egg->hintIndex, 4);
    EXPECT_EQ(eggCopy->referringGameObject.get(), &egg->transform());

    auto* table = Prop<ItemPlacer>("Table", {-40, 0, 12});
    table->itemName = ItemName::TABLE;
    auto* sofa = Prop<ItemPlacer>("Sofa", {-40, 0, 16});
    sofa->itemName = ItemName::SOFA;
    table->TakePlacerValuesFrom(sofa);
    EXPECT_TRUE(platform::Log::Contains("Return for TABLE : SOFA"));
    EXPECT_EQ(table->itemName, ItemName::TABLE);
    // A null source is not refused like a wrong kind: it resets the placer's itemName to NONE.
    table->TakePlacerValuesFrom(nullptr);
    EXPECT_EQ(table->itemName, ItemName::NONE);
}

TEST_F(ItemModel, AFixedPropSwitchesItsObjectWithEachUse) {
    GameObject* water = Marker("Water");
    auto* tap = Prop<FixedItemsInteractable>("Tap");
    tap->EnabledObject = water;
    // Each use flips the object and isTapEnabled together. The collider must stay on after the
    // second use, or the tap could not be used again.
    tap->OnInteraction();
    EXPECT_TRUE(water->activeSelf());
    EXPECT_TRUE(tap->isTapEnabled);
    tap->OnInteraction();
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FALSE(tap->isTapEnabled);
    EXPECT_TRUE(tap->objectCollider->enabled());
}

}  // namespace
