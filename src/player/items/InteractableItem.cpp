/*
 * Carries a usable object from crosshair to effect. A detection binds OnInteraction to the HUD's
 * shared interact button and shows the tooltip; losing the crosshair or using the item releases
 * them. An interaction plays the matching sounds, may show a hint, and starts one coroutine per
 * listed object or interactable, each with its own delay. Level copies pass their settings to a
 * scene object through the two Take methods, which accept only the same item kind and share one
 * copying step. The detected flag, the bound button and its listener id together record the item's
 * hold on the button, so they must change together.
 */
#include "player/items/InteractableItem.h"

#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Selectable.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemRefs.h"
#include "player/placers/ItemPlacer.h"
#include "player/pupil/PlayerController.h"

namespace Pranklore_5 {

PL_REGISTER(InteractableItem)

namespace {
using level_hub::Hud;

/// The scanner's verdict that the held item fits the placer under the crosshair.
bool PlacerMatched() {
    // With no hub, player or view the answer is no match, so items keep their ordinary button
    // handling.
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->playerController) return false;
    const InteractionWithView* view = hub->playerController->interactionWithView();
    return view && view->IsPlacerMatched;
}
}  // namespace

void InteractableItem::Start() {
    if (reportPresence && ItemRefs::instance) ItemRefs::instance->Report(this);
    if (!_audioSource) _audioSource = GetComponent<AudioSource>();
}

// --- sounds ----------------------------------------------------------------------------

Routine InteractableItem::PlaySound(SoundType clipType, float wait) {
    platform::Log::Debug("Sound Routine");
    // The wait comes before the table is read, so the sound uses whatever source and entries the
    // item has by then.
    co_await WaitForSeconds{wait};
    PlaySound(clipType);
}

void InteractableItem::PlaySound(SoundType clipType) {
    AudioSource* source = _audioSource.get();
    if (!source) return;
    // StopSound disables the source when a sound ends, so it has to be enabled again before
    // anything can play.
    source->SetEnabled(true);
    for (const AudioClipType& entry : audioClips) {
        // The search goes on after a hit, so two entries of the same kind that both have clips are
        // both started, and each schedules its own stop.
        if (entry._clipType != clipType) continue;
        if (!entry._audioClip.empty()) {
            if (entry._audioPlayType == AudioPlayType::LOOP_SOUND) {
                // A looping clip never ends by itself, so loopTime decides when StopSound runs. A
                // one-shot is given the length of its clip instead.
                source->clip = entry._audioClip;
                source->loop = true;
                source->Play();
                Invoke("StopSound", entry.loopTime);
            } else {
                source->PlayOneShot(entry._audioClip);
                Invoke("StopSound", platform::ClipLength(entry._audioClip));
            }
        }
        if (soundRangeCollider) soundRangeCollider->SetEnabled(true);
    }
}

void InteractableItem::StopSound() {
    if (AudioSource* source = _audioSource.get()) {
        // The loop flag is cleared so that a later one-shot does not inherit it from a looping
        // sound.
        source->loop = false;
        source->Stop();
        source->SetEnabled(false);
    }
    if (soundRangeCollider) soundRangeCollider->SetEnabled(false);
}

// --- template merge ----------------------------------------------------------------------

void InteractableItem::TakePlacerValuesFrom(ItemPlacer* placer) {
    if (!placer) {
        // A null copy turns this object into no item at all, whereas a copy of another kind leaves
        // it unchanged. An object named LOCKPICK therefore takes settings only from a LOCKPICK
        // placer.
        itemName = ItemName::NONE;
        return;
    }
    if (placer->itemName != itemName) {
        platform::Log::Error("Return for " + platform::EnumName(itemName) + " : " + platform::EnumName(placer->itemName));
        return;
    }
    _TakeValuesFrom(*placer);
}

void InteractableItem::TakeItemValuesFrom(ItemCollection* item) {
    if (!item) {
        itemName = ItemName::NONE;
        return;
    }
    // The same guard as for placers: a kind mismatch is logged and nothing is copied.
    if (item->itemName != itemName) {
        platform::Log::Error("Return for " + platform::EnumName(itemName) + " : " + platform::EnumName(item->itemName));
        return;
    }
    _TakeValuesFrom(*item);
}

void InteractableItem::_TakeValuesFrom(InteractableItem& item) {
    itemName = item.itemName;
    itemType = item.itemType;
    // Runs on the level copy, not on this object: the copy's own level list is switched on here
    // and is not among the settings copied below.
    item.LevelColliderObjectsManipulation();
    // Object lists and their delay lists are paired by index, so both must be taken from the same
    // copy. The tooltip, the colliders and isInteractable are not taken and stay as this scene
    // object has them.
    objectsToEnable = item.objectsToEnable;
    objectsToDisable = item.objectsToDisable;
    interactableItemsToEnable = item.interactableItemsToEnable;
    interactableItemsToDisable = item.interactableItemsToDisable;
    interactableObjectsEnableTime = item.interactableObjectsEnableTime;
    interactableObjectsDisableTime = item.interactableObjectsDisableTime;
    hintIndex = item.hintIndex;
    alterContextUpdation = item.alterContextUpdation;
    // The one assignment that writes to the copy. It records which scene object took the settings,
    // so that a timed list naming the copy can be led to that object.
    item.referringGameObject = &transform();
    objectsEnableTime = item.objectsEnableTime;
    objectsDisableTime = item.objectsDisableTime;
    isIterative = item.isIterative;
    audioClips = item.audioClips;
}

// --- tooltip and interaction -------------------------------------------------------------

void InteractableItem::GiveItemInfo() {
    if (!hasToolTip || toolTipTex.empty()) return;
    if (HUD* hud = Hud()) hud->ShowObjectInstruction(toolTipTex, 0.2f);
}

void InteractableItem::HideItemInfo() {
    if (!hasToolTip || toolTipTex.empty()) return;
    if (HUD* hud = Hud()) hud->HideObjectInstruction();
}

void InteractableItem::OnInteraction() {
    // An item that is not iterative is used up here: its collider goes off, so the crosshair ray
    // no longer hits it, and isInteractable turns false.
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    isInteractable = isIterative;
    if (_audioSource) PlaySound(SoundType::ON_INTERACT);
    // Releases the button after every use. An iterative item still under the crosshair is bound
    // again by the next scan, which sees that isDetected is false.
    OnDetected(false);
    // The default of -100 means no hint, and so does 0; the first index that shows anything is 1.
    if (hintIndex > 0) {
        HUD* hud = Hud();
        if (hud && hud->instructionManager) hud->instructionManager->ShowNextInstruction(hintIndex);
        else platform::Log::Error("Exception at instructions");
    }
    if (alterContextUpdation)
        if (GameManager* hub = GameManager::Instance.get()) hub->canUpdateContext = false;
    // These four calls only start coroutines, so the switches take effect after their own delays
    // and do not wait for one another.
    ManipulateActivationObjects();
    ManipulateDeActivationObjects();
    ManipulateInteracableActivation();
    ManipualteInteractableDeActivation();
}

void InteractableItem::OnDetected(bool b) {
    // While the held item fits the placer, a new detection gives up this item's hold instead of
    // taking the button, and a loss changes nothing.
    if (PlacerMatched()) {
        // The placer's apply path owns the button.
        if (b) ToggleDetectionFalse();
        return;
    }
    HUD* hud = Hud();
    // The button is shared: only the item it carries may switch it off. An item let go of
    // elsewhere (collected and put away, destroyed, switched off by a list) leaves the button of
    // the item now under the crosshair pressable.
    if (hud && (b || isDetected)) hud->Toggle_Interact_Btn(b);
    // Binding happens only on the change from undetected to detected. Scans repeat while the
    // crosshair rests on the item, and a listener added each time would run OnInteraction several
    // times per press.
    if (!isDetected && b) {
        if (hud && hud->interactButton) {
            // The button is remembered so that the listener is later removed from the same one it
            // was added to, even if the HUD's reference has changed. The listener checks its own
            // reference to the item and does nothing once that is empty.
            boundButton_ = hud->interactButton;
            boundListener_ = boundButton_->onClick.AddListener([self = Ref<InteractableItem>(this)] {
                if (self) self->OnInteraction();
            });
        }
        GiveItemInfo();
        isDetected = true;
    } else if (isDetected && !b) {
        ToggleDetectionFalse();
    }
}

void InteractableItem::ToggleDetectionFalse() {
    // Makes repeated releases harmless: without a hold there is no listener to remove, and the
    // tooltip on screen may belong to another item.
    if (!isDetected) return;
    HideItemInfo();
    if (boundButton_) boundButton_->onClick.RemoveListener(boundListener_);
    boundButton_.Reset();
    boundListener_ = 0;
    isDetected = false;
}

// --- timed object lists ------------------------------------------------------------------

float InteractableItem::DelayAt(const std::vector<float>& delays, std::size_t index, const char* list) {
    // With three objects and two delays, indexes 0 and 1 read their entries, while index 2 logs an
    // error and gets 0, so the third object switches without a wait.
    if (index < delays.size()) return delays[index];
    platform::Log::Error(std::string("No delay for entry ") + std::to_string(index) + " of " + list);
    return 0;
}

void InteractableItem::SimpleManipulateActivationObjects() {
    // Acts on the listed objects themselves, without delays and without leading a level copy to
    // its scene object as ObjectManipulation does.
    for (const Ref<GameObject>& object : objectsToEnable)
        if (object) object->SetActive(true);
}

void InteractableItem::SimpleManipulateDeActivationObjects() {
    for (const Ref<GameObject>& object : objectsToDisable)
        if (object) object->SetActive(false);
}

void InteractableItem::ManipulateActivationObjects() {
    // Each object gets its own coroutine, so delays count from the same moment: 1 and 3 seconds
    // finish after 3, not after 4.
    for (std::size_t i = 0; i < objectsToEnable.size(); ++i)
        StartCoroutine(ObjectManipulation(objectsToEnable[i], DelayAt(objectsEnableTime, i, "objectsEnableTime"), true));
}

void InteractableItem::LevelColliderObjectsManipulation() {
    platform::Log::Debug("Level collider objects: " + std::to_string(objectsToEnableByLevelCollider.size()));
    for (const Ref<GameObject>& object : objectsToEnableByLevelCollider) {
        if (!object) continue;
        platform::Log::Debug("Level collider object on: " + object->name());
        object->SetActive(true);
    }
}

void InteractableItem::ManipulateDeActivationObjects() {
    for (std::size_t i = 0; i < objectsToDisable.size(); ++i)
        StartCoroutine(
            ObjectManipulation(objectsToDisable[i], DelayAt(objectsDisableTime, i, "objectsDisableTime"), false));
}

void InteractableItem::ManipulateInteracableActivation() {
    for (std::size_t i = 0; i < interactableItemsToEnable.size(); ++i)
        StartCoroutine(InteractableObjectsManipulation(
            interactableItemsToEnable[i], DelayAt(interactableObjectsEnableTime, i, "interactableObjectsEnableTime"),
            true));
}

void InteractableItem::ManipualteInteractableDeActivation() {
    for (std::size_t i = 0; i < interactableItemsToDisable.size(); ++i)
        StartCoroutine(InteractableObjectsManipulation(
            interactableItemsToDisable[i],
            DelayAt(interactableObjectsDisableTime, i, "interactableObjectsDisableTime"), false));
}

Routine InteractableItem::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    // Resolved when the switch is scheduled, so a list on a level copy reaches its scene object.
    Ref<GameObject> actual(obj ? UtilityMethods::GetActualObject(obj.get()) : nullptr);
    co_await WaitForSeconds{time};
    // Checked after the wait because the object may have gone in the meantime.
    if (actual) actual->SetActive(enableStatus);
}

Routine InteractableItem::InteractableObjectsManipulation(Ref<InteractableItem> item, float time, bool b) {
    co_await WaitForSeconds{time};
    if (!item) co_return;
    // Both are switched: the flag tells the crosshair scan whether the item can be used, and the
    // second call enables or disables the component itself.
    item->isInteractable = b;
    item->SetEnabled(b);
}

// --- the collectable's operations ------------------------------------------------------------

void InteractableItem::DropItem(bool isOnlyExcluding) {
    (void)isOnlyExcluding;
    platform::Log::Debug("Drop Item");
}

Routine InteractableItem::Toggle_Kinmatic(bool b, float wait) {
    (void)b;
    (void)wait;
    // The body needs a co_await to be a coroutine at all; waiting one frame is the smallest one
    // that has no effect.
    co_await NextFrame{};
}

void InteractableItem::AddDropForce(Vector3 direction, float force) {
    (void)direction;
    (void)force;
}

void InteractableItem::ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) {
    (void)point;
    (void)time;
    (void)eulerAngles;
    (void)FollowRotation;
}

void InteractableItem::Hide() { platform::Log::Debug("Hide Item"); }

void InteractableItem::Select() {}

}  // namespace Pranklore_5
