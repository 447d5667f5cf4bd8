/*
 * Ties a sphere volume to the fridge door: Start finds both and switches the volume off if the
 * door is shut, then Update polls the door and switches the volume on.
 */
#include "game_core/triggers/EnableCakeObject.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/SphereCollider.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(EnableCakeObject)

void EnableCakeObject::Start() {
    volume_ = GetComponent<platform::SphereCollider>();
    GameObject* fridge = world().FindWithTag(Constant::TAG::FRIDGE);
    fridge_ = fridge ? fridge->GetComponent<DoorManual>() : nullptr;
    if (!fridge_) {
        platform::Log::Error("EnableCakeObject on " + name() + ": no door on an object tagged \"Fridge\"");
        return;
    }
    if (!fridge_->isOpen && volume_) volume_->SetEnabled(false);
}

void EnableCakeObject::Update() {
    // Nothing here switches the volume off again, so closing the fridge later leaves it on.
    if (fridge_ && fridge_->isOpen && volume_ && !volume_->enabled()) volume_->SetEnabled(true);
}
