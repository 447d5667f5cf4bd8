/*
 * Lets a pressed item put itself onto its target placer. OnInteraction either takes the ordinary
 * collect path or moves the item, triggers the placer and retires the item from further presses.
 * OnTriggerEnter lets a non-level item take target and settings from a touching item of the same
 * kind through TakeItemValuesFrom.
 */
#include "player/variants/AutomaticTargetCollectors.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "player/placers/NotificationBasedItemPlacer.h"

namespace Pranklore_5 {

PL_REGISTER(AutomaticTargetCollectors)

void AutomaticTargetCollectors::OnInteraction() {
    if (isNormalObject) {
        ItemCollection::OnInteraction();
        return;
    }
    // Without a target, or while the placer refuses objects, the press changes nothing here, so
    // the item can be pressed again later.
    if (!_targetItemPlacer || !_targetItemPlacer->canPlaceObjects) return;
    ApplyObjectOnPoint(_targetItemPlacer->transform().position() + offsetVectorForPlacement, 0.4f, Vector3{0.0f},
                       false);
    if (Constant::canLog) platform::Log::Error("Level Event Is:Place Object:" + name());
    // The qualified call runs InteractableItem's own version and bypasses any override in the
    // placer's class.
    _targetItemPlacer->InteractableItem::OnInteraction();
    for (const Ref<platform::Renderer>& renderer : _targetItemPlacer->meshObjects)
        if (renderer) renderer->SetEnabled(!isPlacerVisibilityBlocker);
    isInteractable = false;
    SetEnabled(false);
    ManipulateActivationObjects();
}

void AutomaticTargetCollectors::TakeItemValuesFrom(AutomaticTargetCollectors* item) {
    if (!item) return;
    isNormalObject = item->isNormalObject;
    _targetItemPlacer = item->_targetItemPlacer;
    Take_ItemValuesFrom(item);
}

void AutomaticTargetCollectors::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    GameObject& otherObject = other.gameObject();
    auto* copy = otherObject.GetComponent<AutomaticTargetCollectors>();
    // As with every collectable, any item of the kind that touches it hands its settings over.
    if (!copy || copy == this || copy->itemName != itemName) return;
    TakeItemValuesFrom(copy);
    // The giver is switched off only after its values have been copied.
    otherObject.SetActive(false);
}

void AutomaticTargetCollectors::CheckAuthoredValues(const platform::Component& component,
                                                    std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const AutomaticTargetCollectors&>(component);
    // A normal object is exempt because its press goes to the base before the target is read.
    if (!p.isNormalObject && !p.isLevelObject && !p._targetItemPlacer)
        findings.push_back({std::string(p.GetType().name) + "._targetItemPlacer",
                            "no target placer: pressing the item would never do anything"});
}

}  // namespace Pranklore_5
