#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A set of drawers that slide out along their parent's local y axis.
class InteractableDrawer : public EnvironmentInteractable {
    PL_COMPONENT(InteractableDrawer, EnvironmentInteractable)
    PL_FIELDS(openDrawerSound, closeDrawerSound, drawer, drawerOpenValue, drawerCloseValue, isDrawerOpen, Sound)
    PL_METHODS(OpenCloseDrawer)

    AudioClip openDrawerSound, closeDrawerSound;
    std::vector<Ref<GameObject>> drawer;
    /// Each drawer's open position; only its y is used.
    std::vector<Vector3> drawerOpenValue;
    /// Each drawer's local position when the component starts.
    std::vector<Vector3> drawerCloseValue;
    bool isDrawerOpen = false;
    /// Played on every use; optional.
    Ref<AudioSource> Sound;

    /// The base start-up, then each drawer's current local position becomes its closed position.
    void Start() override;
    void OnInteraction() override;
    /// Flips the drawers with their sound and a 1 s slide.
    void OpenCloseDrawer();
};

}  // namespace Pranklore_5
