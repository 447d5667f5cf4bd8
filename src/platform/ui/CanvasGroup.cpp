/*
 * Registers CanvasGroup and walks from an object up through its parents to find whether an enabled
 * group denies a flag.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(CanvasGroup)

bool CanvasGroup::GroupsAllow(const GameObject& object, bool CanvasGroup::*flag) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!(g->*flag)) return false;
            // Only noted here, so that other groups on the same object can still refuse.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

}  // namespace platform
