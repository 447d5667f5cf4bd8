#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "player/items/Item.h"
#include "player/items/ItemRecords.h"

namespace platform {
class Button;
class Collider;
class SphereCollider;
}  // namespace platform

namespace Pranklore_5 {

class ItemPlacer;
class ItemCollection;

/// What every newer interactable shares: whether it can be used now, the binding of its
/// interaction to the HUD's interact button while the crosshair rests on it, a tooltip, a sound
/// table, timed lists of objects and interactables it switches when used, and the template
/// merge by which a level-template copy hands its settings to the scene object it overlaps.
class InteractableItem : public Item {
    PL_COMPONENT(InteractableItem, Item)
    PL_FIELDS(isInteractable, isIterative, alterContextUpdation, hasToolTip, reportPresence, hintIndex, isDetected,
              objectCollider, objectsToEnable, objectsToDisable, interactableItemsToEnable, interactableItemsToDisable,
              objectsEnableTime, objectsDisableTime, interactableObjectsEnableTime, interactableObjectsDisableTime,
              toolTipTex, parentPlacer, _audioSource, soundRangeCollider, audioClips, isLevelObject,
              objectsToEnableByLevelCollider, timeForObjectsToEnableByLevelCollider, referringGameObject,
              rigidBodyDeactivationTime, explicitWeight)
    PL_METHODS(StopSound, GiveItemInfo, HideItemInfo, ToggleDetectionFalse, SimpleManipulateActivationObjects,
               SimpleManipulateDeActivationObjects, ManipulateActivationObjects, LevelColliderObjectsManipulation,
               ManipulateDeActivationObjects, ManipulateInteracableActivation, ManipualteInteractableDeActivation,
               Hide, Select)

    /// The item can be used now; the crosshair marks only interactable items.
    bool isInteractable = true;
    /// The item stays usable after an interaction.
    bool isIterative = true;
    /// An interaction stops the level's context updates.
    bool alterContextUpdation = false;
    /// The tooltip `toolTipTex` shows while the item is the crosshair's target.
    bool hasToolTip = false;
    /// The item registers with ItemRefs when it starts.
    bool reportPresence = false;
    /// When above 0, the level instruction an interaction shows.
    int hintIndex = -100;
    /// The interact button carries this item's interaction.
    bool isDetected = false;
    /// The collider the crosshair ray hits.
    Ref<platform::Collider> objectCollider;
    /// Objects an interaction switches on and off, each after its delay.
    std::vector<Ref<GameObject>> objectsToEnable, objectsToDisable;
    /// Interactables an interaction enables and disables, each after its delay.
    std::vector<Ref<InteractableItem>> interactableItemsToEnable, interactableItemsToDisable;
    /// Delays in seconds, entry i for object i of the list of the same name.
    std::vector<float> objectsEnableTime, objectsDisableTime, interactableObjectsEnableTime,
        interactableObjectsDisableTime;
    /// The tooltip's text.
    std::string toolTipTex;
    /// The placer this item sits on, or none.
    Ref<ItemPlacer> parentPlacer;
    /// The item's sound source; the one on its own object when not authored.
    Ref<AudioSource> _audioSource;
    /// The audible range, enabled only while one of the item's sounds plays.
    Ref<platform::SphereCollider> soundRangeCollider;
    /// The sound table.
    std::vector<AudioClipType> audioClips;
    /// A copy placed by the level template over the scene object it configures.
    bool isLevelObject = false;
    /// Switched on when this level copy hands its settings over.
    std::vector<Ref<GameObject>> objectsToEnableByLevelCollider;
    /// Not read.
    std::vector<float> timeForObjectsToEnableByLevelCollider;
    /// On a level copy that has handed its settings over: the scene object that took them.
    Ref<Transform> referringGameObject;
    /// Seconds after a release or placement before a physics body is removed. [Limit: >= 0]
    float rigidBodyDeactivationTime = 2;
    /// When above 0, the mass of a physics body made for the item.
    float explicitWeight = -100;

    // --- sounds ---
    /// Writes "Sound Routine", waits `wait` seconds of scaled time, then plays the sound.
    virtual Routine PlaySound(SoundType clipType, float wait);
    /// Plays every table entry of that kind, in table order.
    virtual void PlaySound(SoundType clipType);
    /// Silences the source and closes the sound range; scheduled after each sound.
    void StopSound();

    // --- template merge ---
    /// Takes a level copy's settings when it is a placer of the same kind.
    virtual void TakePlacerValuesFrom(ItemPlacer* placer);
    /// Takes a level copy's settings when it is a collectable of the same kind.
    virtual void TakeItemValuesFrom(ItemCollection* item);
    /// The shared copy of a level copy's settings into this scene object.
    void _TakeValuesFrom(InteractableItem& item);

    // --- tooltip and interaction ---
    /// Shows the tooltip in the HUD's description box.
    virtual void GiveItemInfo();
    /// Hides the tooltip.
    virtual void HideItemInfo();
    /// Run when the interact button is pressed while it carries this item.
    virtual void OnInteraction();
    /// The crosshair finds (true) or loses (false) the item.
    virtual void OnDetected(bool b);
    /// Releases the interact button and hides the tooltip, when the item holds them.
    void ToggleDetectionFalse();

    // --- timed object lists ---
    /// Switches every object of `objectsToEnable` on at once.
    virtual void SimpleManipulateActivationObjects();
    /// Switches every object of `objectsToDisable` off at once.
    virtual void SimpleManipulateDeActivationObjects();
    /// Starts one timed switch-on per object of `objectsToEnable`.
    virtual void ManipulateActivationObjects();
    /// Switches every object of `objectsToEnableByLevelCollider` on at once.
    virtual void LevelColliderObjectsManipulation();
    /// Starts one timed switch-off per object of `objectsToDisable`.
    virtual void ManipulateDeActivationObjects();
    /// Starts one timed enabling per item of `interactableItemsToEnable`.
    virtual void ManipulateInteracableActivation();
    /// Starts one timed disabling per item of `interactableItemsToDisable`.
    virtual void ManipualteInteractableDeActivation();
    /// Resolves a level copy to the scene object it now stands for, waits, then switches it.
    virtual Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);
    /// Waits, then makes the item usable or not and enables or disables it.
    virtual Routine InteractableObjectsManipulation(Ref<InteractableItem> item, float time, bool b);

    // --- the collectable's operations; the base does (almost) nothing ---
    /// Writes "Drop Item".
    virtual void DropItem(bool isOnlyExcluding);
    /// Ends on the next frame without effect.
    virtual Routine Toggle_Kinmatic(bool b, float wait);
    /// Pushes a released item; the base does nothing.
    virtual void AddDropForce(Vector3 direction, float force);
    /// Moves the item onto a placement point; the base does nothing.
    virtual void ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation);
    /// Writes "Hide Item".
    virtual void Hide();
    /// Shows the item in the hands; the base does nothing.
    virtual void Select();

    /// Reports the item when asked to and finds its audio source.
    void Start() override;

private:
    /// The delay of entry `index`; a list shorter than its objects reads 0 past its end.
    static float DelayAt(const std::vector<float>& delays, std::size_t index, const char* list);

    Ref<platform::Button> boundButton_;
    platform::ListenerId boundListener_ = 0;
};

}  // namespace Pranklore_5
