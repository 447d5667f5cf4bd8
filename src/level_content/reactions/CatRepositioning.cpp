/*
 * Detaches an object from its parent 1 s after Awake; the flag is read only in Awake, so setting
 * it later does nothing.
 */
#include "level_content/reactions/CatRepositioning.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/doors/InteractableDoor.h"

PL_REGISTER(CatRepositioning)

void CatRepositioning::Awake() {
    if (ShouldUnParentObject) Invoke("UnparentObject", 1);
}

void CatRepositioning::UnparentObject() {
    if (ObjectToUnParent) ObjectToUnParent->transform().SetParent(nullptr);
}
