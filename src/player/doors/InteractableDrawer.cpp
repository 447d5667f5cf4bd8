/*
 * Moves a set of drawers together between their start positions and an open height, with one sound
 * for the whole set. OnInteraction leads to OpenCloseDrawer, which relies on the closed positions
 * that Start recorded.
 */
#include "player/doors/InteractableDrawer.h"

#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/doors/OpeningPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(InteractableDrawer)

void InteractableDrawer::Start() {
    EnvironmentInteractable::Start();
    // Rebuilt with one entry per drawer; an empty reference gets a zero vector so that later
    // indexes still match.
    drawerCloseValue.clear();
    for (const Ref<GameObject>& d : drawer) drawerCloseValue.push_back(d ? d->transform().localPosition() : Vector3{});
}

void InteractableDrawer::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    OpenCloseDrawer();
}

void InteractableDrawer::OpenCloseDrawer() {
    Logger::LogError("OPen Drawer");
    for (std::size_t i = 0; i < drawer.size() && i < drawerCloseValue.size(); ++i) {
        if (!drawer[i]) continue;
        // Starts from the closed position and changes y only when opening: closed (2, 1, 0) with
        // open y 3 gives (2, 3, 0). A drawer without an open value stays where it was.
        Vector3 to = drawerCloseValue[i];
        // Drawers slide along their parent's y axis only.
        if (!isDrawerOpen) to.y = i < drawerOpenValue.size() ? drawerOpenValue[i].y : to.y;
        platform::Tween::LocalMoveTo(drawer[i]->transform(), to, 1.0f);
    }
    opening_props::PlayClip(isDrawerOpen ? closeDrawerSound : openDrawerSound);
    isDrawerOpen = !isDrawerOpen;
}

}  // namespace Pranklore_5
