/*
 * Copies a tagged object's position once at start; it does not follow that object afterwards.
 */
#include "level_content/props/AssignPosition.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(AssignPosition)

void AssignPosition::Start() {
    GameObject* found = ObjectToFollow.empty() ? nullptr : world().FindWithTag(ObjectToFollow);
    // An empty tag counts as not found, and the object keeps its place.
    if (!found) {
        platform::Log::Warning("AssignPosition on " + gameObject().name() + ": nothing tagged \"" + ObjectToFollow + "\"");
        return;
    }
    transform().SetPosition(found->transform().position());
}
