/*
 * Waits for a flag, then swaps all children for one template instance and removes this component.
 */
#include "level_content/devtest/ObjectC.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ObjectC)

void ObjectC::Update() {
    if (!exec) return;
    // A local list, so removing children cannot disturb the loop.
    const std::vector<Transform*> children = transform().children();
    for (Transform* child : children) world().Destroy(&child->gameObject());
    // The copy takes this object's name; a failed instantiation leaves it childless.
    if (GameObject* made = world().Instantiate(objToCre.path, &transform())) made->SetName(gameObject().name());
    exec = false;
    world().Destroy(this);
}
