#pragma once

#include "platform/ComponentBase.h"
#include "player/items/InteractableItem.h"

namespace Pranklore_5 {

/// A fixed prop of the house. A level-template copy of a prop that enters its trigger volume
/// hands it its settings and is switched off.
class EnvironmentInteractable : public InteractableItem {
    PL_COMPONENT(EnvironmentInteractable, InteractableItem)

    /// The template merge: only a level copy hands over, and only to a scene object.
    void OnTriggerEnter(platform::Collider& other) override;
    /// A prop that ignores the crosshair for now (a padlocked closet): the scanner offers it no
    /// interact button, as though it had found nothing to use.
    virtual bool IgnoresCrosshair() const { return false; }
};

}  // namespace Pranklore_5
