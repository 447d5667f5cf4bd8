/*
 * Passes its own object's name to a Paging found in the world, or does nothing without one.
 */
#include "menus/story/ButtonAction.h"

#include "menus/story/Paging.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ButtonAction)

void ButtonAction::CallParentFunction() {
    if (Paging* paging = world().FindObjectOfType<Paging>()) paging->SetButtons(gameObject().name());
}
